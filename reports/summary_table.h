// The Surname, Descendant and Ancestor summaries: one table, one line of
// statistics per group (a surname, or a generation level of the root's
// relatives), closed by a Total line.
//
// The report command calls, per report, BuildSummaryHeading once (while
// bodywidth still holds the table's fixed width); per pass StartSummary, then
// AddToSummary for every selected individual in visiting order, then
// FinishSummary. The group statistics are not counted yet: until they are, a
// pass prints the title, the heading and a Total line of zeros.
#pragma once

#include <cstdint>

namespace reports {

struct SummaryState {
  int16_t spare;   // page columns left over, given to the first column group
  int16_t gap;     // blank columns added after each later column group
  int16_t groups;  // groups printed in this pass (the "#Names=" count)
};
extern SummaryState summary;

void ResetSummaryTable();

// Width of the table without spare and gap columns, for the options in force
// and reportkind.
int SummaryFixedWidth();
// headline := the column heading for the options in force; sets spare and gap.
void BuildSummaryHeading();
// A pass starts: no current group, all totals zero.
void StartSummary();
// One selected individual, in visiting order.
void AddToSummary(int id);
// After the last individual: the last group and the Total line.
void FinishSummary();

}  // namespace reports
