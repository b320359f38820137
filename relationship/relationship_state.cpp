// Relationship engine state.
#include "relationship/relationship_state.h"

namespace relationship {

RelationshipState rel;

void ResetRelationship() {
  // Also zeroes every scalar: with relindexok 0, the next BuildRelativeIndex rebuilds the marks
  // dropped here instead of returning at once.
  rel = RelationshipState{};
  rel.RelMark.assign(3, 0);
  rel.RelQueue.assign(3, 0);
  rel.RelText.assign(15, ' ');
  rel.SurnameInUse.assign(20, ' ');
  rel.DisplayName.assign(60, ' ');
  rel.datetext.assign(11, ' ');
}

}  // namespace relationship
