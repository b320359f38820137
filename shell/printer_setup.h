// The printer set-up table, its diskette prompt, and the hand-over back to the
// suite menu with its program-disk prompt.
#pragma once

namespace shell {

// Loads set-up run.psetup from the set-up table (filespec 1) into prtstr 0-5.
// On any failure prtstr is unchanged: an entry that is missing or not
// initialised has been reported, and a table that cannot be read has been
// asked for on the diskette prompt until it could be read or Esc was pressed.
void LoadPrinterSetup();

// Hands the shared block, with this run's changes, to the suite menu. Returns
// only in tests, whose hand-over recorder stands in for the real start.
void ReturnToMenuProgram();

}  // namespace shell
