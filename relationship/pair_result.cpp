// Evaluation of one pair against the first individual's marks.
#include "relationship/pair_result.h"

#include "relationship/computation.h"
#include "relationship/names.h"
#include "relationship/relationship_state.h"

namespace relationship {

void NamePair(PairResult& r, char secondsex, int civilrules) {
  // AGL is zero or negative, so the sum is d2 - d1: AGL -1 with SavedD2 2 gives RGL 1, named
  // Nephew or Niece.
  r.RGL = static_cast<int16_t>(r.SavedD2 + r.AGL);
  r.RelText = NameRelationship(r.AGL, r.RGL, secondsex, civilrules);
}

PairResult EvaluatePair(int first, int second, char secondsex, int civilrules) {
  FindCommonAncestor(first, second);
  // Tested ahead of AncestorFound, so equal IDs give this answer whatever the walk found.
  if (first == second) return PairResult{PairKind::same, 0, 0, 0, 0, "Same Person    "};
  if (!rel.AncestorFound) return PairResult{PairKind::unrelated, 0, 0, 0, 0, "No Relation    "};
  // The levels are copied out of rel, so NamePair can rename r under the other civilrules without
  // a new walk.
  PairResult r{PairKind::found, rel.AGL, rel.RGL, rel.SavedD2, rel.ancestor, {}};
  NamePair(r, secondsex, civilrules);
  return r;
}

}  // namespace relationship
