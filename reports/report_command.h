// The report command (F5, "Print SUMMARY Report"): which report, the options
// in force, the database files it reads, the width checks against the page
// width and the forms width, the destination, the print range, and then one
// pass per strip of the report. The dialogue (report_dialogue.cpp) asks; the
// run is planned into a value (report_plan.h) and rendered from it
// (report_render.h).
//
// Reports, by the key chosen and the relative work file:
//   1                          "Surname"     INDEX order, one line per surname
//   2, descendants-only table  "Descendant"  relative-index order, per generation
//   2, ancestors-only table    "Ancestor"    relative-index order, per generation
//   2, both                    "Relative"    relative-index order, AGL\RGL table
#pragma once

#include "reports/report_plan.h"
#include "reports/report_render.h"

namespace reports {

// F5: the dialogue plans the run from its answers and renders it. Always
// returns to the main menu loop (which closes every file).
void RunSummaryReport();

}  // namespace reports
