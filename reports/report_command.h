// The report command (F5, "Print SUMMARY Report"): which report, the options
// in force, the database files it reads, the width checks against the page
// width and the forms width, the destination, the print range, and then one
// pass per strip of the report.
//
// Reports, by the key chosen and the relative work file:
//   1                          "Surname"     INDEX order, one line per surname
//   2, descendants-only table  "Descendant"  relative-index order, per generation
//   2, ancestors-only table    "Ancestor"    relative-index order, per generation
//   2, both                    "Relative"    relative-index order, AGL\RGL table
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "options/option_string.h"

namespace reports {

// A report run as a value: everything the passes need, decided before the
// first one. The F5 dialogue builds it from the user's answers, the command
// line from its arguments; RunReport runs it.
struct ReportPlan {
  std::string kind;             // reportkind: "Surname", "Descendant", "Ancestor" or "Relative"
  int16_t base;                 // the summary base: 1 A, 2 B, 3 C
  std::vector<int16_t> order;   // the visiting order, order[1..count]: the INDEX's or the relative index's
  int count;                    // entries of order visited
  options::OptionState options; // the options in force, the page width as accepted
  int16_t civilrules;           // the counting rule of the relationship codes: non-zero for civil law
  int16_t minrgl, maxrgl;       // the Relative table's RGL range (from the relative index)
  // Page geometry.
  int16_t bodywidth;            // the table's width (the page's once the summary heading is built)
  int16_t repwidth;             // bodywidth plus the wider margin
  int16_t fwidth;               // the forms width: the columns a strip may fill
  // Strips.
  int16_t firstoffset;          // column offset of the first pass
  bool allstrips;               // every strip without asking
  // The destination, opened when the plan is run.
  int16_t destkind;             // pages::kDestScreen, kDestPrinter or kDestFile
  std::string destname;
  bool duplicates;              // the duplicate listing after the first pass's Total line
  bool dialogue;                // F5: asks for further strips and waits at "END of REPORT..."
  bool utf8;                    // the text lines in UTF-8 (the command line's), not CP437
  std::string heading;          // the summary's column heading (not the Relative table's)
  // The print range.
  int16_t firstprint, oddonly, evenonly;
};

// How a run ended.
struct ReportOutcome {
  bool finished;  // every pass ran to its end: not stopped with Esc, no write given up
  int passes;     // passes printed
};

struct ReportState {
  int16_t surnamerep;  // -1 for the Surname summary
  int16_t reltable;    // -1 for the Relative summary (the AGL\RGL table)
  int16_t repwidth;    // bodywidth plus the larger of the two page margins
  int16_t dialogue;    // -1 when the run may ask (F5): further strips, the END wait
  int16_t printagain;  // -1 when another pass (strip) is to be printed
  int16_t allstrips;   // -1 after "A": further strips without asking
  int16_t dupreport;   // -1 when the duplicate listing is wanted
  int16_t civilrules;  // the counting rule of the report's relationship codes: non-zero for civil law
  int16_t whole;       // -1 while every pass of the run so far ran to its end, all of it written
};
extern ReportState report;

// Report run values, and those of the report bodies, as before the first report.
void ResetReports();

// F5: the dialogue builds the plan and runs it. Always returns to the main
// menu loop (which closes every file).
void RunSummaryReport();

// The steps that build a plan without a question; each false after the
// failing file's message (the caller abandons the report).
// The base has individuals selected ("No Individuals Selected..." when not)
// and the NAME file opens.
bool OpenReportBase();
// The kind (the Surname summary when surname, else the relationship summary
// the relative work file makes), the options and the counting rule in force,
// and for a relationship summary the relative work file opened and its index
// built: the visiting order and the RGL range.
bool PlanKind(ReportPlan& plan, bool surname);
// Whether F5 asks for the duplicate listing of this plan.
bool OffersDuplicates(const ReportPlan& plan);
// The MISC and, for the Surname summary, the INDEX file (sorted on surname):
// its order. Then the table's widths.
bool PlanFiles(ReportPlan& plan);
// The page width widened to the report's (F5's "Continue" to the page width question).
void WidenPage(ReportPlan& plan);
// plan.heading and the page's body width for a summary, once the page width
// is settled.
void PlanHeading(ReportPlan& plan);

// Runs every pass of the plan on the destination already open (the report
// stream), and returns how it ended.
ReportOutcome RunReport(const ReportPlan& plan);

}  // namespace reports
