// State of the relationship engine, shared by the computation, the names,
// the display forms and the calculator screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace relationship {

struct RelationshipState {
  std::vector<int16_t> RelMark;   // per ID 0..npersons+1: >0 first walk (generation+1), <0 second walk
  std::vector<int16_t> RelQueue;  // breadth-first queue of IDs, same size as RelMark
  int16_t AGL;                    // minus generations from the first individual up to the ancestor
  int16_t RGL;                    // d2 - d1 (during the second walk: d2)
  int16_t SavedD2;                // d2 of the last found ancestor, for renaming under other rules
  int16_t AncestorFound;          // -1 when the last search met a marked individual
  int16_t ancestor;               // ID of the common ancestor found last
  int16_t Gen1;                   // generation counter of the first walk
  int16_t CivilRules;             // 0 common law, -1 civil law
  int16_t relindexok;             // -1 while the relative index matches RelMark
  int16_t lastkeyesc;             // -1 when Esc was polled during the last walk
  std::string RelText;            // 15-character relationship code
  std::string SurnameInUse;       // 20-character surname to display
  std::string DisplayName;        // 60-character display name
  std::string datetext;           // 11-character display date
};
extern RelationshipState rel;

// Tables of three elements, blank texts at their lengths, flags false.
void ResetRelationship();

}  // namespace relationship
