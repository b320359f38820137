// The Relative summary: a table counting the selected relatives of the root
// by AGL (rows) and RGL (columns), with a row total TOT and a running total
// ACC. A table wider than the forms is printed in strips, one per pass.
//
// Column geometry: the row label takes columns 1-10; the k-th column printed
// in a strip takes columns 7k+4 to 7k+10, its number right-aligned in 7k+5 to
// 7k+9. Table column c is RGL c + minrgl - 1 for c <= tablecols - 2, then
// TOT (tablecols - 1) and ACC (tablecols).
//
// Per pass the report command calls BuildTableHeading and StartTable, then
// AddToTable for every selected individual in visiting order, then
// PrintTableRow for the last row and PrintTableTotals. Above each count line
// an optional label line carries each filled cell's relationship code, taken
// from the first individual counted in it, its last character above the
// cell's last digit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace reports {

struct TableState {
  int16_t tablecols;              // RGL columns, then TOT and ACC
  int16_t firstcol;               // table columns left of the current strip
  int16_t lastcol;                // last table column printed in the current strip
  int16_t minrgl, maxrgl;         // RGL range of the table (from the relative index)
  std::vector<int32_t> rowcount;  // 0..tablecols+1: the current row's counts
  std::vector<int32_t> coltotal;  // 0..tablecols: totals per column
  int16_t rowagl;                 // AGL of the row being counted
  std::vector<std::string> codes; // 1..tablecols-2: the code of each filled cell of the current row
  int32_t acc;                    // ACC: the rows' sums so far
  int16_t civilrules;             // the counting rule of the codes: non-zero for civil law
};
extern TableState table;

void ResetRelativeTable();

// lastcol for the current strip and headline := "AGL\RGL" and the strip's column numbers.
void BuildTableHeading();
// A pass starts: counts zero, row AGL 0.
void StartTable();
// One selected individual, in visiting order.
void AddToTable(int id);
// Writes the current row.
void PrintTableRow();
// Writes the TOTAL line, and on a strip without offset the notes on selected
// individuals outside the table and listed individuals (each counted once,
// however often listed) outside the selection.
void PrintTableTotals();
// The short code of the relationship with levels agl and rgl ("*", "C", "gP",
// "S", "NN", "UA", "1C1R", ...), 15 characters, blank-padded; cousins are
// counted under civil law when civilrules is non-zero.
std::string RelationCode(int agl, int rgl, int civilrules);

}  // namespace reports
