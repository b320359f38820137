// The generated family database of the report benchmarks: 32,767 individuals
// (the most the formats allow) with marriages, places, an INDEX file on
// married surnames and a relative work file of 32,767 entries, written into
// a folder with the writer library, with a shared block for the program.
#pragma once

#include <string>

namespace bench {

constexpr int kReportPersons = 32767;
constexpr int kReportEntries = 32767;

// Writes KINFOLIO.NAM, .MSC, .IDX, .REL and the block KINFOLIO.BLK (report
// options: marriage and place columns, heads of family listed; a printer of
// 255 columns, so a report is one strip) into folder. False on a write error.
bool WriteReportFamily(const std::string& folder);

}  // namespace bench
