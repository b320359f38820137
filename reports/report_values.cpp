// The report values and the CSV form written from them.
//
// CSV: one header row of the table's column words, one row per group line
// (Surname, Descendant, Ancestor summaries) or table row (Relative summary),
// the Total line last. The Surname summary's Total line leaves SNDX empty,
// the Relative table's TOTAL line leaves ACC empty.
#include "reports/report_values.h"

#include "shell/cp437.h"

namespace reports {

ReportValues values;

void ResetReportValues() { values = ReportValues{}; }

void TakeSummaryRow(const SummaryRowValues& row) {
  if (values.collecting) values.summaryrows.push_back(row);
}

void TakeTableRow(const TableRowValues& row) {
  if (values.collecting) values.tablerows.push_back(row);
}

void TakeDuplicate(const DuplicateValues& entry) {
  if (values.collecting) values.duplicates.push_back(entry);
}

void TakeNote(const NoteValues& note) {
  if (values.collecting) values.notes.push_back(note);
}

std::string CsvCell(std::string_view cp437) {
  size_t end = cp437.find_last_not_of(' ');
  const std::string_view text = cp437.substr(0, end == std::string_view::npos ? 0 : end + 1);
  // Control bytes come out as their glyphs, so no cell holds a tab or a line
  // end; a spreadsheet takes a cell that begins with one of these for a formula.
  std::string s = shell::Cp437ToUtf8(text);
  if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos) s.insert(0, "'");
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

static std::string SummaryCsv(const ReportValues& v) {
  const bool surname = v.title.kind == "Surname";
  std::string text = surname ? "Surname,SNDX" : "GENLEVEL";
  for (const ColumnValue& c : v.summaryrows.front().columns) text += std::string(",") + c.word;
  text += "\n";
  for (const SummaryRowValues& row : v.summaryrows) {
    if (row.total)
      text += surname ? "Total," : "Total";
    else if (surname)
      text += CsvCell(row.surname) + "," + CsvCell(row.sndx);
    else
      text += std::to_string(row.rgl);
    for (const ColumnValue& c : row.columns) text += "," + std::to_string(c.value);
    text += "\n";
  }
  return text;
}

static std::string TableCsv(const ReportValues& v) {
  std::string text = "AGL";
  for (size_t i = 0; i < v.tablerows.front().cells.size(); i++)
    text += "," + std::to_string(v.minrgl + static_cast<int>(i));
  text += ",TOT,ACC\n";
  for (const TableRowValues& row : v.tablerows) {
    text += row.total ? std::string("TOTAL") : std::to_string(row.agl);
    for (int32_t n : row.cells) text += "," + std::to_string(n);
    text += "," + std::to_string(row.tot) + "," + (row.total ? std::string() : std::to_string(row.acc)) + "\n";
  }
  return text;
}

std::string CsvText(const ReportValues& v) {
  if (!v.summaryrows.empty()) return SummaryCsv(v);
  if (!v.tablerows.empty()) return TableCsv(v);
  return std::string();
}

}  // namespace reports
