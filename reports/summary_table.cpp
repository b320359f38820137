// Column heading and Total line of the Surname, Descendant and Ancestor
// summaries. The heading's column groups and their widths:
//   "   Surname      SNDX " or "GENLEVEL "  then spare
//   "  NOP"                                 countheads
//   "   #M   #F  TOT# "                     then gap
//   "   BP"                                 showplaces
//   " BY>0 LOBY HIBY "                      then gap
//   "  MAR #MAR"                            marstats
//   "   MP"                                 marstats and showplaces
//   " MY>0 LOMY HIMY "                      marstats, then gap
//   " DY>0"
//   "   DP"                                 showplaces
//   " DY<9 LODY HIDY"
// Their lengths add up to the table's fixed width (74 or 62, +5 with
// countheads, +10 with showplaces, +26 with marstats, +5 with both).
#include "reports/summary_table.h"

#include <string>

#include "options/option_string.h"
#include "pages/page_engine.h"
#include "shell/run_state.h"

namespace reports {

SummaryState summary;

void ResetSummaryTable() { summary = SummaryState{}; }

using Shown = bool (*)(const options::OptionState&);
constexpr Shown kAlways = [](const options::OptionState&) { return true; };

struct HeadingPart {
  const char* text;  // column heading text
  Shown shown;       // whether the options in force show it
  bool gapafter;     // gap columns follow it
};
constexpr HeadingPart kHeadingParts[] = {
    {.text = "  NOP", .shown = [](const options::OptionState& o) { return o.countheads != 0; }, .gapafter = false},
    {.text = "   #M   #F  TOT# ", .shown = kAlways, .gapafter = true},
    {.text = "   BP", .shown = [](const options::OptionState& o) { return o.showplaces != 0; }, .gapafter = false},
    {.text = " BY>0 LOBY HIBY ", .shown = kAlways, .gapafter = true},
    {.text = "  MAR #MAR", .shown = [](const options::OptionState& o) { return o.marstats != 0; }, .gapafter = false},
    {.text = "   MP", .shown = [](const options::OptionState& o) { return o.marstats && o.showplaces; }, .gapafter = false},
    {.text = " MY>0 LOMY HIMY ", .shown = [](const options::OptionState& o) { return o.marstats != 0; }, .gapafter = true},
    {.text = " DY>0", .shown = kAlways, .gapafter = false},
    {.text = "   DP", .shown = [](const options::OptionState& o) { return o.showplaces != 0; }, .gapafter = false},
    {.text = " DY<9 LODY HIDY", .shown = kAlways, .gapafter = false},
};

static bool SurnameReport() { return pages::page.reportkind == "Surname"; }

static const char* FirstColumn() { return SurnameReport() ? "   Surname      SNDX " : "GENLEVEL "; }

int SummaryFixedWidth() {
  int width = static_cast<int>(std::string_view(FirstColumn()).size());
  for (const HeadingPart& h : kHeadingParts)
    if (h.shown(options::opt)) width += static_cast<int>(std::string_view(h.text).size());
  return width;
}

void BuildSummaryHeading() {
  const options::OptionState& o = options::opt;
  int spare = o.pagewidth - o.inmargin - o.outmargin - pages::page.bodywidth;
  int g = o.marstats ? 4 : 3;
  int gap = spare / g;
  spare -= (g - 1) * gap;
  if (gap < 0) gap = spare = 0;
  summary.spare = static_cast<int16_t>(spare);
  summary.gap = static_cast<int16_t>(gap);
  std::string& line = pages::page.headline;
  line.assign(pages::kLineLength, ' ');
  int c = 1;
  auto put = [&line, &c](std::string_view text, int extra) {
    pages::PutText(line, c, text);
    c += static_cast<int>(text.size()) + extra;
  };
  put(FirstColumn(), spare);
  for (const HeadingPart& h : kHeadingParts)
    if (h.shown(o)) put(h.text, h.gapafter ? gap : 0);
}

void StartSummary() { summary.groups = 0; }

void AddToSummary(int) {}

void FinishSummary() {
  const options::OptionState& o = options::opt;
  pages::page.linelen = 0;
  pages::EmitLine();
  pages::PutLineText(1, "Total");
  if (SurnameReport()) {
    pages::PutLineText(7, "#Names=");
    std::string count = (summary.groups < 0 ? "-" : " ") + shell::NumText(summary.groups);
    pages::PutLineText(14, count.substr(0, 4));
  }
  int p = 6 + summary.spare + (SurnameReport() ? 12 : 0) + (o.countheads ? 5 : 0);
  pages::PutLineNumber(p + 16, 4, 0);
  pages::EmitLine();
}

}  // namespace reports
