// Rendering a report run (report_render.h): the passes, their bodies, and
// the end of each pass with its strip question.
#include "reports/report_render.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "database/name_file.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "pages/report_titles.h"
#include "reports/destinations.h"
#include "reports/duplicates.h"
#include "reports/relative_table.h"
#include "reports/report_values.h"
#include "reports/summary_table.h"
#include "shell/console.h"
#include "shell/run_state.h"

namespace reports {

ReportState report;

void ResetReports() {
  report = ReportState{};
  ResetReportValues();
  ResetSummaryTable();
  ResetRelativeTable();
}

namespace {

// Closing operations of the passes, after the last individual.
void FinishGenerationSummary(const ReportPlan& run) {
  FinishSummary();
  if (pages::page.repoffset == 0 && run.duplicates) PrintDuplicates();
}

void FinishSurnameSummary(const ReportPlan&) { FinishSummary(); }

void FinishTable(const ReportPlan&) {
  PrintTableRow();
  PrintTableTotals();
}

void NoStart() {}

// Text up to its first double blank.
std::string UpToDoubleBlank(const std::string& s) {
  size_t p = s.find("  ");
  std::string t = s.substr(0, p);
  size_t end = t.find_last_not_of(' ');
  return t.substr(0, end == std::string::npos ? 0 : end + 1);
}

// What the title of the report says (the current NAME record becomes the root's).
TitleValues Title(const ReportPlan& run) {
  TitleValues t;
  t.kind = run.kind;
  const bool surnamerep = t.kind == "Surname";
  const bool reltable = t.kind == "Relative";
  t.title = reltable ? std::string("Relative Table") : t.kind + " Summary Report";
  if (shell::run.sbase == 3 || !surnamerep) {
    const std::string name = pages::RootName();
    t.rootname = UpToDoubleBlank(name);
    if (!reltable) t.rootline = UpToDoubleBlank(pages::RootLineText(surnamerep, name));
  }
  t.base = static_cast<char>('A' + shell::run.sbase - 1);
  t.filecount = shell::run.filecnt;
  t.selected = shell::run.slctcnt;
  t.date = shell::run.today;
  t.civilrules = run.civilrules;
  return t;
}

// The body of each report: what starts a pass after the title, what takes
// each selected individual in visiting order, and what closes the pass.
struct ReportBody {
  const char* kind;                    // reportkind
  void (*start)();                     // after the title lines
  void (*add)(int id);                 // one selected individual
  void (*finish)(const ReportPlan&);   // after the last individual (not after Esc)
};
constexpr ReportBody kBodies[] = {
    {.kind = "Surname", .start = StartSummary, .add = AddToSummary, .finish = FinishSurnameSummary},
    {.kind = "Descendant", .start = StartSummary, .add = AddToSummary, .finish = FinishGenerationSummary},
    {.kind = "Ancestor", .start = StartSummary, .add = AddToSummary, .finish = FinishGenerationSummary},
    {.kind = "Relative", .start = NoStart, .add = AddToTable, .finish = FinishTable},
};

const ReportBody& BodyOf(const std::string& kind) {
  for (const ReportBody& b : kBodies)
    if (kind == b.kind) return b;
  return kBodies[0];
}

constexpr int kPrefetchAhead = 8;  // individuals between a prefetch and its use

// One pass over the selected individuals in visiting order.
void PrintPass(const ReportPlan& run, bool reltable) {
  pages::PageState& pg = pages::page;
  const ReportBody& body = BodyOf(run.kind);
  pg.keytext = " ";
  pg.stopped = false;
  shell::SetColor(1);
  if (pg.destkind == pages::kDestScreen) shell::Cls();
  pages::ShowPrintingLine();
  pg.pageno = options::opt.firstpage;
  if (pg.destkind == pages::kDestScreen) shell::Locate(1, 1, 0);
  if (reltable) {
    BuildTableHeading();
    StartTable();
  } else {
    pg.headline = run.heading;
    const int end = SummaryStripEnd(pg.repoffset);
    pg.stripend = static_cast<int16_t>(end > pg.repoffset && end < pg.bodywidth ? end : 0);
  }
  pages::StartReport();
  if (pg.stopped) return;
  body.start();
  const std::vector<int16_t>& order = run.order;
  const std::vector<int16_t>& seltab = database::db.seltab;
  const int last = std::min<int>(run.count, static_cast<int>(order.size()) - 1);
  for (int i = 1; i <= last; i++) {
    // The visiting order jumps over the whole NAME file: ask for a record
    // some places ahead, so that it is in the cache when its turn comes.
    if (i + kPrefetchAhead <= last) database::PrefetchIndividual(order[i + kPrefetchAhead]);
    int id = order[i];
    if (id > 0 && id < static_cast<int>(seltab.size()) && seltab[id] != 0) body.add(id);
    if (!shell::PollKey().empty()) pages::PauseAtPage();
    if (pg.stopped) break;
  }
  if (!pg.stopped) body.finish(run);
}

// The page engine and the bodies set up for the run's first pass: the
// render's own page state, blank, made the engine's.
void StartRender(const ReportPlan& run, const Destination& dest) {
  pages::ResetPages();
  pages::PageState& pg = pages::page;
  // The options in force and the forms width, as the engine and the bodies read them.
  options::opt = run.options;
  shell::run.fwidth = run.fwidth;
  pg.reportkind = run.kind;
  pg.bodywidth = run.bodywidth;
  pg.repoffset = run.firstoffset;
  pg.destkind = dest.kind;
  pg.destname = dest.name;
  pg.lineendx = dest.lineendx;
  pg.firstprint = run.firstprint;
  pg.oddonly = run.oddonly;
  pg.evenonly = run.evenonly;
  pg.utf8 = run.utf8 ? -1 : 0;
  report.civilrules = run.civilrules;
  table.civilrules = run.civilrules;
  if (run.kind == "Relative") {
    table.minrgl = run.minrgl;
    table.maxrgl = run.maxrgl;
    table.tablecols = static_cast<int16_t>(run.maxrgl - run.minrgl + 3);
    const int first = (run.firstoffset - 10) / 7;
    table.firstcol = static_cast<int16_t>(first < 0 ? 0 : first);
    if (pg.repoffset > 0) pg.repoffset = 10;
  }
}

// Throws away the keys typed ahead.
void DiscardKeys() {
  while (!shell::PollKey().empty()) {
  }
}

}  // namespace

bool EndOfPass(Strips& strips, StripQuestion ask) {
  pages::PageState& pg = pages::page;
  if (pg.pageline > 0) pages::EndPage();
  if (pg.pageno % 2 == 0 && pg.evenonly) pages::EndPage();
  pages::FlushReport();
  // The last lines are written here: a write given up stops the pass too.
  if (pg.stopped) strips.whole = false;
  // The strip's last screenful waits too, so that its end can be read.
  if (pg.destkind == pages::kDestScreen) pages::StopScreen();
  bool again = true;
  if (strips.reltable) {
    // Forms too narrow for a single column would give the same strip forever.
    if (table.tablecols > table.lastcol && table.lastcol > table.firstcol) {
      table.firstcol = table.lastcol;
      pg.repoffset = static_cast<int16_t>(7 * table.firstcol + 10);
    } else {
      again = false;
    }
  } else {
    // The next strip starts where this one ended, at a column boundary.
    const int end = SummaryStripEnd(pg.repoffset);
    if (end <= pg.repoffset || end >= pg.bodywidth)
      again = false;
    else
      pg.repoffset = static_cast<int16_t>(end);
    // Every later strip starts with the row label, so its numbers belong to a row.
    if (again) pg.labelcols = static_cast<int16_t>(SummaryLabelWidth());
  }
  strips.allstrips = strips.allstrips && again && !pg.stopped;
  DiscardKeys();
  shell::SetColor(1);
  // Nobody to ask: every strip, unless the pass was stopped.
  if (ask == kEveryStrip) return again && !pg.stopped;
  if (again && !strips.allstrips) {
    const NextStrip answer = ask(pg.repoffset);
    strips.allstrips = answer == NextStrip::all;
    again = answer != NextStrip::none;
  }
  return again;
}

RenderOutcome RenderReport(const ReportPlan& run, const Destination& dest, StripQuestion ask) {
  // The engine works on pages::page: the render's state takes its place for
  // the render, and the one outside comes back after it, keeping the print
  // range for the next report.
  pages::PageState outside = std::move(pages::page);
  StartRender(run, dest);
  values = ReportValues{};
  values.collecting = true;
  values.minrgl = table.minrgl;
  values.title = Title(run);
  // Values alone need one pass: the first strip hands every row over.
  const bool valuesonly = dest.kind == pages::kDestValues;
  Strips strips{.reltable = run.kind == "Relative", .allstrips = run.allstrips, .whole = true};
  bool again = true;
  while (again) {
    PrintPass(run, strips.reltable);
    values.collecting = false;
    again = EndOfPass(strips, ask) && !valuesonly;
  }
  const bool writefailed = pages::page.writefailed;
  pages::page = std::move(outside);
  pages::page.firstprint = run.firstprint;
  pages::page.oddonly = run.oddonly;
  pages::page.evenonly = run.evenonly;
  if (strips.whole) return {RenderEnd::finished, ""};
  if (writefailed) return {RenderEnd::failed, "Error writing to " + Trimmed(dest.name) + "..."};
  return {RenderEnd::stopped, ""};
}

}  // namespace reports
