// One pair's relationship as the calculator (F6) computes it: the search from
// the second individual against the first one's marks, and the code named
// from the levels found. The calculator screen and the command line's
// --relate both take their answers from here.
#pragma once

#include <cstdint>
#include <string>

namespace relationship {

enum class PairKind { same, found, unrelated };

struct PairResult {
  PairKind kind;        // same person, common ancestor found, or not related
  int16_t AGL;          // minus generations from the first up to the ancestor (found only)
  int16_t RGL;          // d2 - d1 when found; 0 otherwise, as the panel shows it
  int16_t SavedD2;      // generations from the second up to the ancestor (found only)
  int16_t ancestor;     // the nearest common ancestor's ID (found only)
  std::string RelText;  // 15 characters: the code, "Same Person" or "No Relation"
};

// Needs MarkAncestors(first) done and no negative marks left; secondsex is the
// second individual's sex. Runs FindCommonAncestor (which leaves the walk's
// state in rel) and names a found relationship under civilrules.
PairResult EvaluatePair(int first, int second, char secondsex, int civilrules);
// A found result's code and RGL again from its saved levels, under civilrules.
void NamePair(PairResult& r, char secondsex, int civilrules);

}  // namespace relationship
