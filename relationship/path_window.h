// The lines of descent of a calculator answer, in a window over the
// calculator panel: F7 after an answer in F6.
#pragma once

#include "relationship/pair_result.h"

namespace relationship {

// Shows every relationship of first and second (today: the calculator's
// answer for them, the first one) with its words and the two lines of descent
// from the common ancestor, PgDn and PgUp from one relationship to the next,
// Up and Down through a line too long for the window, until Esc. The screen
// is then as it was, cell for cell. The NAME file must be open.
void PathWindow(int first, int second, const PairResult& today, int civilrules);

}  // namespace relationship
