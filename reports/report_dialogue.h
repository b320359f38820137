// The F5 dialogue: every question the report command asks on row 25, in
// report_dialogue.cpp alone. The dialogue builds a report plan from the
// answers (report_plan.h); the command line builds the same plan from its
// arguments and asks nothing.
//
// The questions, in the order F5 asks them, each able to end the command: the
// summary base (when none is chosen, database::ChooseSummaryBase), the report
// kind, the duplicate listing (Descendant and Ancestor summaries with
// duplicates, no printer offset), the page width, the destination, the forms
// width, and the print range; after each pass the next strip, and at the end
// the "END of REPORT..." wait.
#pragma once

#include <cstdint>

#include "options/option_string.h"
#include "reports/report_render.h"

namespace reports {

// Asks for the destination (unless pdest is "SCRN:") and opens it as the
// report stream: true when it is open, dest then describing it; false after
// Esc, or when the screen could not be opened. A printer or file that cannot
// be opened shows "Unable to open file ..." and asks again.
bool ChooseDestination(Destination& dest);

// The print range: first page to write (0: from the beginning), only odd or
// only even pages.
struct PrintRange {
  int16_t firstprint, oddonly, evenonly;
};
// Row 25 dialogue: odd/even pages (only with an outside margin of o), start
// at the beginning or at a first page (offered from range.firstprint, or the
// options' first page when later). False when the user cancelled.
bool ChoosePrintRange(const options::OptionState& o, PrintRange& range);

// "Print again with offset=" for the next strip at offset: the render's
// question between strips.
NextStrip AskNextStrip(int16_t offset);

// "END of REPORT...": waits for a key and clears the message line.
void WaitEndOfReport();

}  // namespace reports
