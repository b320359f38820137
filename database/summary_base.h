// The summary base: which individuals a report covers (A the whole NAME
// file, B the selection work file's selection, C everyone in the relative
// work file's table), turned into the selection table seltab. The state is
// sbase, slctcnt and filecnt of the run state and db.seltab.
#pragma once

namespace database {

// F3: asks for base A-C (a-c, and F7-F9 through their scan codes, count too)
// and builds the selection table; the new base stays chosen whatever the
// build's outcome. Returns false after Esc, with nothing changed.
bool ChooseSummaryBase();
// Builds seltab, slctcnt and filecnt for the current sbase; on failure has
// shown the failing file's message (slctcnt stays 0).
void InitSelectionTable();
// The base-C walk: opens the relative work file and marks in seltab (sized
// for npersons) everyone its table lists, counting each once in slctcnt; a
// key shows the progress, Esc stops the walk with the marks made so far.
// fileok is false only when the file could not be opened.
void MarkRelatives();
// Writes the letter of base 1-3 at its place in the colour pair in effect.
void PaintBaseLetter(int base);

}  // namespace database
