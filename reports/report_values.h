// The values of a report, as its bodies hand them over: the title, one value
// per row of the table (the Surname, Descendant and Ancestor summaries' group
// lines and Total line, or the Relative table's rows and TOTAL line), the
// listing of individuals listed more than once, and the notes under the
// table. They are the one source of every form of a report: the text pages
// format their lines from them, the CSV and the HTML page are written from
// them alone.
//
// How a writer receives them: the bodies pass each row to TakeSummaryRow,
// TakeTableRow, TakeDuplicate and TakeNote as they print it; while
// values.collecting is set (the first strip of a run), each is also appended
// to values, so that after the run values holds the whole report once. A
// writer is then a plain function of a ReportValues (CsvText below; the HTML
// page likewise), and never reads the bodies' state.
//
// Texts are CP437 bytes without the blanks that pad them; numbers are whole
// counts, never cut to a column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

// One value column of a summary row: the heading word that names it ("#M",
// "TOT#", "LOBY", ...) and its value. A count of 0 is 0 (the text pages show
// it blank); a year of a group with no such year is 0.
struct ColumnValue {
  const char* word;
  int32_t value;
};

// A group line or the Total line of the Surname, Descendant or Ancestor
// summary. Its key: surname and sndx for the Surname summary, rgl (the
// GENLEVEL) for the others; the Total line has no key but, on the Surname
// summary, the "#Names=" count in names.
struct SummaryRowValues {
  bool total;                       // the Total line
  std::string surname;              // Surname summary: the group's surname
  std::string sndx;                 // its sound code
  int rgl;                          // Descendant and Ancestor summaries: the group's GENLEVEL
  int names;                        // Total line of the Surname summary: groups counted before it
  bool unsexed;                     // some individual of the group is of neither sex ("*" after TOT#)
  std::vector<ColumnValue> columns; // the columns the options show, in heading order
};

// A row of the Relative table (AGL\RGL), or its TOTAL line.
struct TableRowValues {
  bool total;                      // the TOTAL line
  int agl;                         // the row's AGL (0 on the TOTAL line)
  std::vector<int32_t> cells;      // cells[i]: the count of RGL minrgl + i
  std::vector<std::string> codes;  // codes[i]: the code of cell i's first individual under the rule in force; "" for an empty cell; none on the TOTAL line
  int32_t tot;                     // TOT: the row's sum
  int32_t acc;                     // ACC: the rows' sums so far (the TOTAL line: the sum of all)
};

// One individual of the duplicate listing and each of its listings, in the
// order of its chain.
struct DuplicateListing {
  std::string relation;  // relationship code under the rule in force
  std::string lineage;   // ancestor number and path
};
struct DuplicateValues {
  int id;
  std::string name;  // given names first
  std::vector<DuplicateListing> listings;
};

// A note under the Relative table: count and text ("selected records were
// not related", "related records were not selected").
struct NoteValues {
  int32_t count;
  std::string text;
};

// What the title of the report says.
struct TitleValues {
  std::string kind;      // reportkind: "Surname", "Descendant", "Ancestor" or "Relative"
  std::string title;     // "Surname Summary Report", ..., or "Relative Table"
  std::string rootline;  // the root line as printed ("Descendants of ..." on a Surname summary of base C), "" when none
  std::string rootname;  // the root's name, given names first; "" when the title names no root
  char base;             // summary base 'A', 'B' or 'C'
  int32_t filecount;     // individuals the base covers
  int32_t selected;      // individuals selected in it
  std::string date;      // the date produced, as the title shows it
  int civilrules;        // the counting rule of the codes: non-zero for civil law
};

struct ReportValues {
  bool collecting;  // rows taken are appended (set by the report run for its first strip)
  TitleValues title;
  std::vector<SummaryRowValues> summaryrows;  // group lines, then the Total line
  int minrgl;                                 // the Relative table's first RGL
  std::vector<TableRowValues> tablerows;      // rows, then the TOTAL line
  std::vector<DuplicateValues> duplicates;    // the duplicate listing, in ID order
  int32_t dupcount;                           // individuals listed more than once
  std::vector<NoteValues> notes;              // the notes under the Relative table
};
extern ReportValues values;

void ResetReportValues();

// The bodies hand each row over as they print it.
void TakeSummaryRow(const SummaryRowValues& row);
void TakeSummaryRow(SummaryRowValues&& row);
void TakeTableRow(const TableRowValues& row);
void TakeDuplicate(const DuplicateValues& entry);
void TakeNote(const NoteValues& note);

// The CSV form of v: a header row of the table's column words, one row per
// summary row or table row, the Total line last; texts in UTF-8, quoted when
// they hold a comma, a quote or a line end, and a text cell that a
// spreadsheet would take for a formula gets a leading "'". Empty when v has
// no rows.
std::string CsvText(const ReportValues& v);
// One CSV text cell from CP437 bytes (blanks on the right dropped).
std::string CsvCell(std::string_view cp437);

}  // namespace reports
