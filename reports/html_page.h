// The HTML page of a report: one self-contained UTF-8 HTML5 document, its CSS
// and its charts (SVG) inline, no script, nothing fetched, so it reads
// offline and prints (print CSS). HtmlPage is a pure function of an
// HtmlReport; HtmlReportOf fills one from the values the report bodies hand
// over (report_values.h), and nothing here reads the bodies' state.
//
// The page, top to bottom:
//   header   the title (the root named in it), the date produced, the base
//            and its counts, the counting rule of the relationship codes
//   Surname, Descendant and Ancestor summaries:
//            a chart with one row per group (surname or GENLEVEL): a bar of
//            its individuals (men, women, neither, stacked) and a span bar
//            from its earliest to its latest birth year on one time axis
//            for all groups; the table with every column, each heading
//            explained (title attribute and a legend that prints); the Total
//            line; the duplicate listing with its lineages when present
//   Relative summary:
//            the AGL x RGL table as a heat map, each cell shaded by its count
//            and showing its count and its relationship code; TOT and ACC;
//            the TOTAL line; the notes. The grid scrolls inside its box with
//            the RGL heading row and the AGL column held in view, so even
//            513 columns stay readable; a grid of more than 24 columns has
//            an overview above it, the whole table shrunk to the page.
//
// Texts of the model are CP437 bytes; the page converts them to UTF-8 and
// escapes them, so a name holding "<", "&" or quotes shows as written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/report_values.h"

namespace reports {

// A value column of a summary table: its heading word and what it counts.
struct HtmlColumn {
  std::string word;         // "#M", "TOT#", "LOBY", ...
  std::string explanation;  // plain ASCII; "" when the word is not known
};

// A group line or the Total line of a summary table.
struct HtmlRow {
  bool total;                   // the Total line
  std::string label;            // surname (CP437) or the GENLEVEL as digits; "Total" on the Total line
  std::string sndx;             // Surname summary: the sound code; "" otherwise
  int names;                    // Total line of the Surname summary: the groups counted
  bool unsexed;                 // some individual of the group is of neither sex
  std::vector<int32_t> values;  // values[i] is the value under columns[i]
};

struct HtmlReport {
  std::string kind;      // "Surname", "Descendant", "Ancestor" or "Relative"
  std::string title;     // "Surname Summary Report", ..., "Relative Table"
  std::string rootline;  // CP437: what the title adds after " for ", "" when nothing
  std::string date;      // CP437: the date produced, as the text title shows it
  char base;             // summary base 'A', 'B' or 'C'
  int32_t filecount;     // individuals the base covers
  int32_t selected;      // individuals selected in it
  bool civil;            // the relationship codes are counted under civil law
  // Surname, Descendant and Ancestor summaries.
  std::vector<HtmlColumn> columns;  // the value columns, in heading order
  std::vector<HtmlRow> rows;        // group lines, then the Total line
  // Relative summary.
  int minrgl;                           // the RGL of each row's first cell
  std::vector<TableRowValues> grid;     // rows, then the TOTAL line (texts CP437)
  std::vector<NoteValues> notes;        // the notes under the table
  // The duplicate listing (Descendant and Ancestor summaries).
  int32_t dupcount;                         // individuals listed more than once
  std::vector<DuplicateValues> duplicates;  // each with its listings (texts CP437)
};

// What a summary column's heading word counts ("" for a word not known).
const char* ColumnExplanation(const std::string& word);

// The page model of a report run's values.
HtmlReport HtmlReportOf(const ReportValues& v);

// The whole HTML document of r.
std::string HtmlPage(const HtmlReport& r);

}  // namespace reports
