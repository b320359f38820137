// The relative index: one pass over the relative work file gives every
// individual listed a mark in RelMark packing its generation levels relative
// to the root, the order of first listing (the relationship summaries'
// visiting order), the range of RGL, and the selected individuals listed more
// than once.
#pragma once

#include <cstdint>
#include <vector>

namespace relationship {

struct RelativeIndexState {
  int16_t relcount;              // distinct individuals listed (order 1..relcount)
  std::vector<int16_t> order;    // 1..relcount: the IDs in the order of their first listing
  int16_t minrgl;                // lowest RGL among the first listings (from 0)
  int16_t maxrgl;                // highest RGL among the first listings (from 0)
  std::vector<int16_t> dupfirst; // by ID 0..npersons+1: record of the first of several listings; 0 = none
  int16_t dupcount;              // IDs given a dupfirst
  std::vector<int16_t> linpos;   // lineage positions, descgens + 2 elements (1-based use)
  std::vector<int16_t> linkind;  // lineage mark codes, same size
};
extern RelativeIndexState relindex;

// Nothing built: counts 0, tables empty.
void ResetRelativeIndex();

// True while the index built last still describes the relative work file:
// relindexok is set (a new relative work file or the calculator's marks clear it).
bool RelativeIndexValid();
// Builds the index over the relative work file just opened (fileok true);
// returns at once when the index is valid. Afterwards fileok is false when
// Esc stopped the build (the partial index is not valid), true otherwise.
void BuildRelativeIndex();
// The two generation levels packed in ID's mark, without naming them: AGL is
// minus |mark| div 256, RGL is |mark| mod 256, negated for a positive mark.
// An unmarked ID, or one beyond RelMark, gives 0 and 0.
struct RelativeLevels {
  int16_t agl;
  int16_t rgl;
};
RelativeLevels UnpackRelativeMark(int id);
// Blanks RelText; for a marked ID sets AGL and RGL from its mark and names
// the relationship under civilrules (the ID's NAME record must be current for
// its sex).
void DecodeRelativeMark(int id, int civilrules);

}  // namespace relationship
