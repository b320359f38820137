// Heading and TOTAL line of the Relative summary table (geometry in the header).
#include "reports/relative_table.h"

#include "options/option_string.h"
#include "pages/page_engine.h"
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
  table.rowcount.assign(table.tablecols + 2, 0);
  table.coltotal.assign(table.tablecols + 1, 0);
  table.rowagl = 0;
}

void AddToTable(int) {}

void PrintTableRow() {}

void PrintTableTotals() {
  pages::page.linelen = 0;
  pages::EmitLine();
  pages::PutLineText(5, "TOTAL");
  int k = 1;
  for (int c = 1; c <= table.tablecols - 1; c++) {
    if (table.firstcol < c && c <= table.lastcol) pages::PutLineNumber(CellEnd(k++) - 4, 5, table.coltotal[c]);
    if (c < table.tablecols - 1) table.coltotal[table.tablecols - 1] += table.coltotal[c];
  }
  pages::EmitLine();
  pages::page.linelen = 0;
  pages::EmitLine();
}

}  // namespace reports
