// Rendering a report run: the run (report_plan.h), a destination already open
// as the report stream, and the one place where a question is asked between
// strips go in; how the render ended comes out. Each pass prints from column
// repoffset + 1: the title, the heading, the body (each selected individual
// in visiting order, then its finish), and the end of the pass, which works
// out the next strip and asks for it.
//
// The render owns its passes' state: where the strips are, whether every
// strip is wanted, whether every pass so far ran whole. It asks nothing
// itself and ends nothing of the dialogue's: F5 ends its report file and
// waits at "END of REPORT..." once the render has returned.
#pragma once

#include <cstdint>
#include <string>

#include "reports/report_plan.h"

namespace reports {

// What the report bodies read while a render runs, set by the render: the
// bodies are called once per individual and take no run.
struct ReportState {
  int16_t civilrules;  // the counting rule of the report's relationship codes: non-zero for civil law
};
extern ReportState report;

// Report run values, and those of the report bodies, as before the first report.
void ResetReports();

// What the report stream is open on (destinations.h opens it).
struct Destination {
  int16_t kind;          // pages::kDestScreen, kDestPrinter, kDestFile, or kDestValues (no text at all)
  std::string name;      // the name it was opened with; "SCRN:" for the screen
  std::string lineendx;  // "" or a line feed written after the printer's line end
};

// The answer to the question between strips.
enum class NextStrip { none, next, all };
// Asks whether to print the next strip, which starts at offset. nullptr:
// nobody to ask (the command line): every strip, until a pass is stopped.
using StripQuestion = NextStrip (*)(int16_t offset);
constexpr StripQuestion kEveryStrip = nullptr;

enum class RenderEnd {
  finished,  // every pass ran to its end and was written whole
  stopped,   // Esc during a pass
  failed,    // a write given up at "Error writing to ..."
};
struct RenderOutcome {
  RenderEnd end;
  std::string reason;  // failed: what could not be done, as the screen said it
};

// Renders every pass of run to dest. The page engine's state is the
// render's: set up from run and dest here, and worth nothing after it
// returns but the print range kept for the next report. The first pass's
// rows are handed over as values (report_values.h).
RenderOutcome RenderReport(const ReportPlan& run, const Destination& dest, StripQuestion ask);

// The strips of a render, as the end of a pass leaves them.
struct Strips {
  bool reltable;   // the Relative table: strips by table column
  bool allstrips;  // further strips without asking
  bool whole;      // every pass so far ran to its end, all of it written
};
// The end of a pass: ends its last page and writes what is left, then works
// out where the next strip starts (repoffset, for the table firstcol) and
// whether it is printed: without asking after "A", else by ask. False when
// no pass follows.
bool EndOfPass(Strips& strips, StripQuestion ask);

}  // namespace reports
