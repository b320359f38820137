// The CSV written from report values: text cells quoted, converted from CP437
// and kept from being taken for formulas; numbers as numbers, negative ones
// included; the key columns and the empty cells of the Total lines.
#include <gtest/gtest.h>

#include <string>

#include "reports/report_values.h"

namespace {

TEST(CsvCell, QuotesConvertsAndNeutralises) {
  struct Case {
    const char* cp437;
    const char* csv;
  } cases[] = {
      {"ADAMS   ", "ADAMS"},                   // the padding goes
      {"O\"HARA", "\"O\"\"HARA\""},           // a quote is doubled inside quotes
      {"SMITH, JR", "\"SMITH, JR\""},         // a comma
      {"TWO\nLINES", "TWO\xe2\x97\x99LINES"},  // a control byte shows as its glyph: no line end in a cell
      {"\x8eVANS", "\xc3\x84VANS"},           // CP437 to UTF-8
      {"=HYPERLINK(1)", "'=HYPERLINK(1)"},    // what a spreadsheet takes for a formula
      {"+1", "'+1"},
      {"-DASH", "'-DASH"},
      {"@SUM", "'@SUM"},
      {"\tTAB", "'\xe2\x97\x8bTAB"},          // a tab first: neutralised, and shown as its glyph
      {"\rCR", "'\xe2\x99\xaa" "CR"},
      {"=A1,B1", "\"'=A1,B1\""},              // neutralised, then quoted
      {"MID=DLE", "MID=DLE"},                 // only the first character counts
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(reports::CsvCell(c.cp437), c.csv) << c.cp437;
}

TEST(CsvText, RowsFromTheValues) {
  reports::ReportValues v{};
  v.title.kind = "Surname";
  v.summaryrows = {
      {.total = false, .surname = "=CMD", .sndx = "C530", .rgl = 0, .names = 0, .unsexed = false,
       .columns = {{"#M", 1}, {"LOBY", 1850}}},
      {.total = true, .surname = "", .sndx = "", .rgl = 0, .names = 1, .unsexed = false,
       .columns = {{"#M", 1}, {"LOBY", 1850}}},
  };
  EXPECT_EQ(reports::CsvText(v), "Surname,SNDX,#M,LOBY\n'=CMD,C530,1,1850\nTotal,,1,1850\n");
  v.title.kind = "Ancestor";
  v.summaryrows[0].rgl = -2;
  EXPECT_EQ(reports::CsvText(v), "GENLEVEL,#M,LOBY\n-2,1,1850\nTotal,1,1850\n") << "a negative level stays a number";
  reports::ReportValues t{};
  t.title.kind = "Relative";
  t.minrgl = -1;
  t.tablerows = {
      {.total = false, .agl = -1, .cells = {2, 0}, .codes = {"P", ""}, .tot = 2, .acc = 2},
      {.total = true, .agl = 0, .cells = {2, 0}, .codes = {}, .tot = 2, .acc = 2},
  };
  EXPECT_EQ(reports::CsvText(t), "AGL,-1,0,TOT,ACC\n-1,2,0,2,2\nTOTAL,2,0,2,\n");
  EXPECT_EQ(reports::CsvText(reports::ReportValues{}), "") << "no rows, no CSV";
}

}  // namespace
