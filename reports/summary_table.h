// The Surname, Descendant and Ancestor summaries: one table, one line of
// statistics per group (a surname, or a generation level of the root's
// relatives), with the group's heads of family listed below its name, closed
// by a Total line.
//
// The report's plan measures the totals that may pass 4 digits
// (MeasureSummary) and calls, per report, BuildSummaryHeading once with them
// (while bodywidth still holds the table's fixed width); per pass StartSummary, then
// AddToSummary for every selected individual in visiting order, then
// FinishSummary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/name_file.h"

namespace reports {

// Surnames are coded from their first 20 characters.
constexpr int kSndxLen = 20;

// Statistics of one group, or the totals of the report (whose years are then
// the overall lowest and highest).
struct SummaryCounts {
  int32_t nop;                // NOP: heads of family (with countheads)
  int32_t nm, nf, tot;        // #M, #F, TOT#
  int32_t bp;                 // BP: birth places recorded
  int32_t by, loby, hiby;     // BY>0 and the lowest and highest birth years
  int32_t mar, nmar;          // MAR: married individuals, #MAR: their marriages (with marstats)
  int32_t mp;                 // MP: marriages with a place
  int32_t my, lomy, himy;     // MY>0 and the marriage years
  int32_t dy;                 // DY>0: death years recorded (9999 included)
  int32_t dp;                 // DP: death places recorded
  int32_t dy9, lody, hidy;    // DY<9: death years below 9999, and their range
};

// Where a value column of the group lines stands: the last column of its
// heading word, and the column whose value above 0 shows it (-1: always).
struct ValuePlace {
  int16_t endcol;
  int16_t when;
  bool mark;      // "*" follows the value (TOT#: a group with individuals of neither sex)
  int16_t width;  // 4, or the digits of the column's widest value when it has more
};

struct HeadingWord;  // a value column's heading word and its count (summary_table.cpp)

struct SummaryState {
  int16_t spare;          // page columns left over, given to the first column group
  int16_t gap;            // blank columns added after each later column group
  int16_t groups;         // groups printed in this pass (the "#Names=" count)
  SummaryCounts group;    // the current group
  SummaryCounts total;    // sums of the groups printed, overall years
  std::string groupname;  // Surname summary: the current group's surname (20 characters)
  std::string groupsndx;  // its sound code
  int16_t grouprgl;       // Descendant and Ancestor summaries: the current group's RGL
  int16_t headerpending;  // -1 while the group's label stands in linebuf unprinted
  int16_t totalline;      // -1 while FinishSummary writes the Total line
  std::vector<ValuePlace> places;  // the shown value columns, in heading order (BuildSummaryHeading)
  std::vector<const HeadingWord*> words;  // their words and counts, in the same order
  std::vector<int32_t> walked;  // by MISC record: the marriage walk that met it last
  int32_t walk;                 // number of the current marriage walk
};
extern SummaryState summary;

void ResetSummaryTable();

// Width of the table without spare and gap columns, for the options in force
// and reportkind, and the value columns the totals in widest widen.
int SummaryFixedWidth(const SummaryCounts& widest);
// The report's totals that decide which value columns need more than their 4
// columns: a count of the report wider than that (on a tree of 10,000 or
// more) widens its column by the digits it lacks, so every number is whole;
// where every number fits, the layout stays as it is. Only when some total
// could reach 10,000 does it walk the visiting order, reading just the fields
// the totals need straight from the records, and a count only until the
// visits left cannot change its width; so a count may come back short of its
// total (0 where none can reach 10,000), never of its width. order and count
// as a pass takes them.
SummaryCounts MeasureSummary(const std::vector<int16_t>& order, int count);
// headline := the column heading for the options in force and the columns
// the totals in widest widen; sets spare and gap (both 0 when the page is
// narrower than the table).
void BuildSummaryHeading(const SummaryCounts& widest);
// Columns of the row label (surname and SNDX, or GENLEVEL) that every later
// strip repeats.
int SummaryLabelWidth();
// Where the strip that starts after column start ends: at the last value
// column boundary that the forms width (less the wider margin, and the row
// label on a later strip) reaches, so that no heading or number is cut; at
// the forms width when no boundary is within reach. start itself when the
// forms leave no room.
int SummaryStripEnd(int start);
// A pass starts: no current group, all totals zero.
void StartSummary();
// One selected individual, in visiting order; IDs outside the NAME file are
// passed over.
void AddToSummary(int id);
// Writes the current group's statistics line (its label too while pending)
// and adds the group to the totals.
void PrintGroupLine();
// Writes the line of one head of family (the group's label first while
// pending); person is id's record, the current NAME record.
void PrintHeadLine(int id, const database::NameRecord& person);
// After the last individual: the last group and the Total line.
void FinishSummary();

}  // namespace reports
