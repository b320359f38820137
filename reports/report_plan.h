// Planning a report run: the steps that turn a request (F5's answers, or the
// command line's arguments) and the open database into the run, a value that
// holds everything the render reads. The steps ask nothing; F5's dialogue
// asks its questions between them (report_dialogue.cpp), the command line
// takes its arguments instead (report_command_line.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "options/option_string.h"
#include "reports/summary_table.h"

namespace reports {

// A report run as a value: everything the passes need, decided before the
// first one. Nothing of it is copied anywhere to be read back: the render
// (report_render.h) reads the run itself.
struct ReportPlan {
  std::string kind;             // reportkind: "Surname", "Descendant", "Ancestor" or "Relative"
  std::vector<int16_t> order;   // the visiting order, order[1..count]: the INDEX's or the relative index's
  int count;                    // entries of order visited
  options::OptionState options; // the options in force, the page width as accepted
  int16_t civilrules;           // the counting rule of the relationship codes: non-zero for civil law
  int16_t minrgl, maxrgl;       // the Relative table's RGL range (from the relative index)
  // Page geometry.
  int16_t bodywidth;            // the table's width (the page's once the summary heading is built)
  int16_t repwidth;             // bodywidth plus the wider margin
  int16_t fwidth;               // the forms width: the columns a strip may fill
  SummaryCounts widest{};       // a summary's totals as wide as they print (MeasureSummary); 0 fits 4 columns
  // Strips.
  int16_t firstoffset;          // column offset of the first pass
  bool allstrips;               // every strip without asking
  bool duplicates;              // the duplicate listing after the first pass's Total line
  bool utf8;                    // the text lines in UTF-8 (the command line's), not CP437
  std::string heading;          // the summary's column heading (not the Relative table's)
  // The print range.
  int16_t firstprint, oddonly, evenonly;
};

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
// its order. Then the table's widths. With shortindex an INDEX file shorter
// than its header says is taken as far as it goes (the command line's), not
// refused.
bool PlanFiles(ReportPlan& plan, bool shortindex = false);
// The page width widened to the report's (F5's "Continue" to the page width question).
void WidenPage(ReportPlan& plan);
// plan.heading and the page's body width for a summary, once the page width
// is settled.
void PlanHeading(ReportPlan& plan);

}  // namespace reports
