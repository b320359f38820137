// The printer set-up table, its diskette prompt, and the hand-over back to the
// suite menu with its program-disk prompt.
#pragma once

namespace shell {

// Hands the shared block, with this run's changes, to the suite menu. Returns
// only in tests, whose hand-over recorder stands in for the real start.
void ReturnToMenuProgram();

}  // namespace shell
