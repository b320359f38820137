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

namespace reports {

struct ReportState {
  int16_t surnamerep;  // -1 for the Surname summary
  int16_t reltable;    // -1 for the Relative summary (the AGL\RGL table)
  int16_t repwidth;    // bodywidth plus the larger of the two page margins
  int16_t printagain;  // -1 when another pass (strip) is to be printed
  int16_t allstrips;   // -1 after "A": further strips without asking
  int16_t dupreport;   // -1 when the duplicate listing is wanted
  int16_t civilrules;  // the counting rule of the report's relationship codes: non-zero for civil law
  int16_t civilwanted;  // set by the command line: civil law, whatever the options say
  std::string outputfile;  // set by the command line: the report goes to this file, no destination asked
};
extern ReportState report;

// Report run values, and those of the report bodies, as before the first report.
void ResetReports();

// F5. Always returns to the main menu loop (which closes every file).
void RunSummaryReport();

}  // namespace reports
