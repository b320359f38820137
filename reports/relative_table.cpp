// The Relative summary table (geometry in the header).
//
// Counting: an individual's mark gives its AGL (the row) and RGL (the
// column). The visiting order takes the relatives ancestor by ancestor, so
// AGL falls along it; a lower AGL starts a new row, and a higher one is
// counted in the current row. Every cell is counted in every strip, so that
// TOT and ACC are complete whichever columns a strip shows.
#include "reports/relative_table.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "options/option_string.h"
#include "pages/page_engine.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "reports/report_values.h"
#include "shell/run_state.h"

namespace reports {

TableState table;

void ResetRelativeTable() { table = TableState{}; }

// Last column of the number of the k-th column printed in a strip.
static int CellEnd(int k) { return 7 * k + 9; }

void BuildTableHeading() {
  pages::PageState& pg = pages::page;
  if (pg.repoffset > 0) pg.repoffset = 10;
  int w = table.firstcol == 0 ? 10 : 0;
  int last = table.firstcol + (shell::run.fwidth - options::opt.inmargin - w) / 7;
  table.lastcol = static_cast<int16_t>(last > table.tablecols ? table.tablecols : last);
  std::string& head = pg.headline;
  head.assign(pages::kLineLength, ' ');
  pages::PutText(head, 4, "AGL\\RGL");
  int k = 1;
  for (int r = table.minrgl; r <= table.maxrgl; r++) {
    int c = r - table.minrgl + 1;
    if (table.firstcol < c && c <= table.lastcol) pages::PutNumber(head, CellEnd(k++) - 2, 3, r);
  }
  if (table.firstcol < table.tablecols - 1 && table.tablecols - 1 <= table.lastcol)
    pages::PutText(head, CellEnd(k++) - 2, "TOT");
  if (table.lastcol == table.tablecols) pages::PutText(head, CellEnd(k) - 2, "ACC");
}

void StartTable() {
  table.codes.assign(table.tablecols + 1, std::string());
  table.acc = 0;
  table.rowcount.assign(table.tablecols + 2, 0);
  table.coltotal.assign(table.tablecols + 1, 0);
  table.rowagl = 0;
}

// The digits of |v|, for the codes.
static std::string D(int v) { return shell::NumText(v); }

// "g" generation prefixes: "" for n <= 1, "g" for 2, "gg" for 3, "g2g" for 4,
// "g3g" for 5, ... (n counts the generations the word spans).
static std::string Greats(int n) {
  std::string s;
  if (n > 1) s = n > 3 ? "g" + D(n - 2) : "g";
  if (n > 2) s += "g";
  return s;
}

std::string RelationCode(int agl, int rgl, int civilrules) {
  std::string s;
  if (agl == 0) {
    s = rgl == 0 ? "*" : Greats(rgl) + "C";
  } else if (rgl == agl) {
    s = Greats(-agl) + "P";
  } else if (agl == -1) {
    s = rgl <= 0 ? "S" : Greats(rgl) + "NN";
  } else if (rgl - agl <= 1) {
    s = Greats(-agl - 1) + "UA";
  } else {
    int n = agl + 1 + (rgl < 0 ? -rgl : 0);
    if (civilrules) n = 2 * std::abs(n) + std::abs(rgl) - 1;
    s = D(n) + "C";
    if (!civilrules && rgl != 0) s += D(rgl) + "R";
  }
  s.resize(15, ' ');
  return s;
}

void AddToTable(int id) {
  relationship::RelationshipState& rel = relationship::rel;
  const relationship::RelativeLevels l = relationship::UnpackRelativeMark(id);
  rel.AGL = l.agl;
  rel.RGL = l.rgl;
  if (table.rowagl > l.agl) PrintTableRow();
  const int c = l.rgl - table.minrgl + 1;
  if (c < 1 || c > table.tablecols - 2) return;  // a level the relative index did not report
  // A cell's code is that of the first individual counted in it.
  if (table.rowcount[c] == 0) table.codes[c] = RelationCode(l.agl, l.rgl, table.civilrules);
  table.rowcount[c]++;
}

// The values of the current row, or of the totals: the RGL cells, their
// codes, TOT and ACC.
static TableRowValues RowValues(const std::vector<int32_t>& counts, bool total) {
  TableRowValues row;
  row.total = total;
  row.agl = total ? 0 : table.rowagl;
  const int cells = table.tablecols - 2;
  row.cells.assign(counts.begin() + 1, counts.begin() + 1 + cells);
  row.tot = 0;
  for (int32_t v : row.cells) row.tot += v;
  if (!total) {
    row.codes.resize(cells);
    for (int c = 1; c <= cells; c++) {
      if (counts[c] == 0) continue;
      const std::string& code = table.codes[c];
      const size_t end = code.find_last_not_of(' ');
      row.codes[c - 1] = code.substr(0, end == std::string::npos ? 0 : end + 1);
    }
  }
  table.acc = total ? row.tot : table.acc + row.tot;
  row.acc = table.acc;
  return row;
}

// The value of table column c (an RGL cell, TOT or ACC) of a row.
static int32_t ColumnValue(const TableRowValues& row, int c) {
  const int cells = static_cast<int>(row.cells.size());
  return c <= cells ? row.cells[c - 1] : c == cells + 1 ? row.tot : row.acc;
}

void PrintTableRow() {
  pages::PageState& pg = pages::page;
  const TableRowValues row = RowValues(table.rowcount, false);
  TakeTableRow(row);
  const int cols = table.tablecols;
  if (options::opt.showlabels) {
    // Each code's first word, its last character above the cell's last digit.
    std::string& labels = pg.linebuf;
    labels.assign(pages::kLineLength, ' ');
    for (int c = table.firstcol + 1; c <= table.lastcol && c <= cols - 2; c++) {
      const std::string& code = row.codes[c - 1];
      if (code.empty()) continue;
      const size_t blank = code.find(' ');
      const int len = static_cast<int>(blank == std::string::npos ? code.size() : blank);
      pages::PutText(labels, 7 * (c - table.firstcol) + 10 - len, std::string_view(code).substr(0, len));
    }
    pages::EmitLine();
  }
  pages::PutLineNumber(3, 5, row.agl);
  int k = 1;
  for (int c = table.firstcol + 1; c <= table.lastcol; c++, k++) {
    const int32_t v = ColumnValue(row, c);
    if (v == 0)
      pages::PutLineText(CellEnd(k), ".");
    else
      pages::PutLineNumber(CellEnd(k) - 4, 5, v);
  }
  for (int c = 1; c <= cols - 2; c++) {
    table.coltotal[c] += table.rowcount[c];
    table.rowcount[c] = 0;
  }
  pages::EmitLine();
  pg.linelen = 0;
  pages::EmitLine();
  table.rowagl = relationship::rel.AGL;
}

// A note after the table: an empty line, then n right-aligned in columns
// 1..width (wider when n has more digits, so that it stays whole) and the
// text from column width + 2. A table narrower than the note still shows all
// of it.
static void Note(int n, int width, std::string_view text) {
  pages::PageState& pg = pages::page;
  width = std::max(width, static_cast<int>(shell::NumText(n).size()));
  pg.linelen = 0;
  pages::EmitLine();
  TakeNote({n, std::string(text)});
  pages::PutLineNumber(1, width, n);
  pages::PutLineText(width + 2, text);
  const int end = width + 1 + static_cast<int>(text.size());
  if (pg.linelen < end) pg.linelen = static_cast<int16_t>(end);
  pages::EmitLine();
}

void PrintTableTotals() {
  const TableRowValues row = RowValues(table.coltotal, true);
  TakeTableRow(row);
  pages::page.linelen = 0;
  pages::EmitLine();
  pages::PutLineText(5, "TOTAL");
  int k = 1;
  for (int c = table.firstcol + 1; c <= table.lastcol && c <= table.tablecols - 1; c++, k++)
    pages::PutLineNumber(CellEnd(k) - 4, 5, ColumnValue(row, c));
  pages::EmitLine();
  pages::page.linelen = 0;
  pages::EmitLine();
  if (pages::page.repoffset > 0) return;  // the notes belong to a first strip without offset
  const int32_t all = row.tot;
  const int notrelated = shell::run.slctcnt - all;
  if (notrelated > 0) Note(notrelated, 5, "selected records were not related");
  // Individuals listed, not listings: an individual listed twice is one
  // relative, and lastent counts the listings less one.
  const int notselected = relationship::relindex.relcount - all;
  if (notselected > 0) Note(notselected, 4, "related records were not selected");
}

}  // namespace reports
