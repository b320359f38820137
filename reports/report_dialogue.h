// The F5 dialogue: every question the report command asks on row 25, in
// report_dialogue.cpp alone. The dialogue builds a report plan from the
// answers (report_command.h); the command line builds the same plan from its
// arguments and asks nothing.
//
// The questions, in the order F5 asks them, each able to end the command: the
// summary base (when none is chosen, database::ChooseSummaryBase), the report
// kind, the duplicate listing (Descendant and Ancestor summaries with
// duplicates, no printer offset), the page width, the destination, the forms
// width, and the print range; after each pass the next strip, and at the end
// the "END of REPORT..." wait.
#pragma once

namespace reports {

// Asks for the destination (unless pdest is "SCRN:") and opens it. fileok is
// true when the stream is open; false after Esc, or when the screen could not
// be opened. A printer or file that cannot be opened shows "Unable to open
// file ..." and asks again.
void ChooseDestination();

// Row 25 dialogue: odd/even pages (only with an outside margin), start at the
// beginning or at a first page. Sets the page engine's oddonly, evenonly and
// firstprint; keytext is Esc when the user cancelled.
void ChoosePrintRange();

// "Print again with offset=" for the next strip at repoffset: sets allstrips
// and printagain from the key.
void AskNextStrip();

// "END of REPORT...": waits for a key and clears the message line.
void WaitEndOfReport();

}  // namespace reports
