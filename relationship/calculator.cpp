// Relationship calculator screen (placeholder until the calculator lands).
#include "relationship/calculator.h"

#include "shell/console.h"

namespace relationship {

void RelationshipCalculator() { shell::Beep(); }

}  // namespace relationship
