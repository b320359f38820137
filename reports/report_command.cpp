// The report run: the plan's steps that ask nothing (shared by F5's dialogue
// and the command line), and RunReport, which prints each pass from column
// repoffset + 1: title, heading, the body (per selected individual in
// visiting order, then its finish), and the end of pass, which may ask for
// the next strip.
#include "reports/report_command.h"

#include <algorithm>
#include <string>

#include "database/index_file.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "pages/report_titles.h"
#include "relationship/relative_index.h"
#include "reports/destinations.h"
#include "reports/duplicates.h"
#include "reports/relative_table.h"
#include "reports/report_values.h"
#include "reports/summary_table.h"
#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/files.h"
#include "shell/run_state.h"

namespace reports {

ReportState report;

void ResetReports() {
  report = ReportState{};
  ResetReportValues();
  ResetSummaryTable();
  ResetRelativeTable();
}

static bool FileOk() { return database::db.fileok != 0; }

bool OpenReportBase() {
  shell::SetColor(1);
  if (shell::run.slctcnt == 0) {
    shell::WriteMessage(27, "No Individuals Selected...");
    shell::WaitKey();
    return false;
  }
  database::OpenNameFile();
  return FileOk();
}

bool PlanKind(ReportPlan& plan, bool surname) {
  plan.base = shell::run.sbase;
  plan.fwidth = shell::run.fwidth;
  plan.firstoffset = shell::run.foffset < 0 ? 0 : shell::run.foffset;
  options::DecodeOptions();
  options::OptionState& o = options::opt;
  plan.civilrules = o.civilrules;
  if (surname) {
    plan.kind = "Surname";
    o.showlabels = o.showrelsn;
    plan.civilrules = o.civilsn;
    plan.options = o;
    return true;
  }
  database::OpenRelWorkFile();
  if (!FileOk()) return false;
  const database::RelWorkState& w = database::relwork;
  plan.kind = w.ancgens == 0 ? "Descendant" : w.descgens == 0 ? "Ancestor" : "Relative";
  relationship::BuildRelativeIndex();
  if (!FileOk()) return false;
  const relationship::RelativeIndexState& ri = relationship::relindex;
  plan.order = ri.order;
  plan.count = ri.relcount;
  plan.minrgl = ri.minrgl;
  plan.maxrgl = ri.maxrgl;
  if (plan.kind == "Relative") {
    // The table prints no page numbers and no outside margin.
    o.pagenums = 0;
    o.outmargin = 0;
  }
  plan.options = o;
  return true;
}

bool OffersDuplicates(const ReportPlan& plan) {
  return plan.firstoffset == 0 && relationship::relindex.dupcount != 0 && (plan.kind == "Descendant" || plan.kind == "Ancestor");
}

bool PlanFiles(ReportPlan& plan) {
  const options::OptionState& o = plan.options;
  if (plan.kind == "Relative") {
    const int tablecols = plan.maxrgl - plan.minrgl + 3;
    plan.bodywidth = static_cast<int16_t>(7 * tablecols + 10);
  } else {
    pages::page.reportkind = plan.kind;
    options::opt = o;
    plan.bodywidth = static_cast<int16_t>(SummaryFixedWidth());
    database::OpenMiscFile();
    if (!FileOk()) return false;
  }
  if (plan.kind == "Surname") {
    shell::SetColor(1);
    shell::WriteMessage(31, "Reading INDEX File");
    database::LoadIndexFile();
    if (!FileOk()) return false;
    if (database::indexfile.sortkey != database::kSortKeySurname) {
      shell::WriteMessage(17, "Primary Sort field for INDEX must be Surname...");
      shell::WaitKey();
      return false;
    }
    plan.order = database::indexfile.idxtab;
    plan.count = database::indexfile.nindex;
  }
  if (plan.kind != "Relative") {
    MeasureSummary(plan.order, plan.count);  // a count past 4 digits widens its column
    plan.bodywidth = static_cast<int16_t>(SummaryFixedWidth());
  }
  plan.repwidth = static_cast<int16_t>(plan.bodywidth + (o.inmargin > o.outmargin ? o.inmargin : o.outmargin));
  return true;
}

void WidenPage(ReportPlan& plan) {
  options::OptionState& o = plan.options;
  if (o.pagewidth < plan.repwidth) o.pagewidth = static_cast<int16_t>(o.inmargin + plan.bodywidth + o.outmargin);
}

void PlanHeading(ReportPlan& plan) {
  if (plan.kind == "Relative") return;
  const options::OptionState& o = plan.options;
  options::opt = o;
  pages::page.reportkind = plan.kind;
  pages::page.bodywidth = plan.bodywidth;
  BuildSummaryHeading();
  plan.heading = pages::page.headline;
  plan.bodywidth = static_cast<int16_t>(o.pagewidth - o.inmargin - o.outmargin);
}

// Closing operations of the passes, after the last individual.
static void FinishGenerationSummary() {
  FinishSummary();
  if (pages::page.repoffset == 0 && report.dupreport) PrintDuplicates();
}

static void FinishTable() {
  PrintTableRow();
  PrintTableTotals();
}

static void NoStart() {}

// Text up to its first double blank.
static std::string UpToDoubleBlank(const std::string& s) {
  size_t p = s.find("  ");
  std::string t = s.substr(0, p);
  size_t end = t.find_last_not_of(' ');
  return t.substr(0, end == std::string::npos ? 0 : end + 1);
}

// What the title of the report says (the current NAME record becomes the root's).
static TitleValues Title() {
  TitleValues t;
  t.kind = pages::page.reportkind;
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
  t.civilrules = report.civilrules;
  return t;
}

// The body of each report: what starts a pass after the title, what takes
// each selected individual in visiting order, and what closes the pass.
struct ReportBody {
  const char* kind;     // reportkind
  void (*start)();      // after the title lines
  void (*add)(int id);  // one selected individual
  void (*finish)();     // after the last individual (not after Esc)
};
constexpr ReportBody kBodies[] = {
    {.kind = "Surname", .start = StartSummary, .add = AddToSummary, .finish = FinishSummary},
    {.kind = "Descendant", .start = StartSummary, .add = AddToSummary, .finish = FinishGenerationSummary},
    {.kind = "Ancestor", .start = StartSummary, .add = AddToSummary, .finish = FinishGenerationSummary},
    {.kind = "Relative", .start = NoStart, .add = AddToTable, .finish = FinishTable},
};

static const ReportBody& BodyOf(const std::string& kind) {
  for (const ReportBody& b : kBodies)
    if (kind == b.kind) return b;
  return kBodies[0];
}

constexpr int kPrefetchAhead = 8;  // individuals between a prefetch and its use

// One pass over the selected individuals in visiting order.
static void PrintPass(const ReportPlan& plan) {
  pages::PageState& pg = pages::page;
  const ReportBody& body = BodyOf(plan.kind);
  pg.keytext = " ";
  shell::editor.keycode = 0;
  shell::SetColor(1);
  if (pg.destkind == pages::kDestScreen) shell::Cls();
  pages::ShowPrintingLine();
  pg.pageno = options::opt.firstpage;
  if (pg.destkind == pages::kDestScreen) shell::Locate(1, 1, 0);
  if (report.reltable) {
    BuildTableHeading();
    StartTable();
  } else {
    pg.headline = plan.heading;
    const int end = SummaryStripEnd(pg.repoffset);
    pg.stripend = static_cast<int16_t>(end > pg.repoffset && end < pg.bodywidth ? end : 0);
  }
  pages::StartReport();
  if (shell::editor.keycode == shell::kEsc) return;
  body.start();
  const std::vector<int16_t>& order = plan.order;
  const std::vector<int16_t>& seltab = database::db.seltab;
  const int last = std::min<int>(plan.count, static_cast<int>(order.size()) - 1);
  for (int i = 1; i <= last; i++) {
    // The visiting order jumps over the whole NAME file: ask for a record
    // some places ahead, so that it is in the cache when its turn comes.
    if (i + kPrefetchAhead <= last) database::PrefetchIndividual(order[i + kPrefetchAhead]);
    int id = order[i];
    if (id > 0 && id < static_cast<int>(seltab.size()) && seltab[id] != 0) body.add(id);
    if (!shell::PollKey().empty()) pages::PauseAtPage();
    if (shell::editor.keycode == shell::kEsc) break;
  }
  if (shell::editor.keycode != shell::kEsc) body.finish();
}

// The run's state from the plan: what the bodies, the titles and the page
// engine read while the passes print.
static void Apply(const ReportPlan& plan) {
  pages::PageState& pg = pages::page;
  options::opt = plan.options;
  shell::run.fwidth = plan.fwidth;
  pg.reportkind = plan.kind;
  pg.bodywidth = plan.bodywidth;
  pg.repoffset = plan.firstoffset;
  pg.destkind = plan.destkind;
  pg.destname = plan.destname;
  pg.firstprint = plan.firstprint;
  pg.oddonly = plan.oddonly;
  pg.evenonly = plan.evenonly;
  pg.utf8 = plan.utf8 ? -1 : 0;
  pg.labelcols = 0;  // a first pass shows the columns from its offset as they are
  pg.stripend = 0;
  pg.shown.clear();
  pg.sincestop = 0;
  pg.topwait = 0;
  report.reltable = plan.kind == "Relative" ? -1 : 0;
  report.surnamerep = plan.kind == "Surname" ? -1 : 0;
  report.repwidth = plan.repwidth;
  report.dupreport = plan.duplicates ? -1 : 0;
  report.allstrips = plan.allstrips ? -1 : 0;
  report.dialogue = plan.dialogue ? -1 : 0;
  report.civilrules = plan.civilrules;
  report.printagain = 0;
  table.civilrules = plan.civilrules;
  if (report.reltable) {
    table.minrgl = plan.minrgl;
    table.maxrgl = plan.maxrgl;
    table.tablecols = static_cast<int16_t>(plan.maxrgl - plan.minrgl + 3);
    const int first = (plan.firstoffset - 10) / 7;
    table.firstcol = static_cast<int16_t>(first < 0 ? 0 : first);
    if (pg.repoffset > 0) pg.repoffset = 10;
  }
}

ReportOutcome RunReport(const ReportPlan& plan) {
  Apply(plan);
  values = ReportValues{};
  values.collecting = true;
  values.minrgl = table.minrgl;
  values.title = Title();
  ReportOutcome outcome{true, 0};
  report.whole = -1;
  do {
    PrintPass(plan);
    outcome.passes++;
    if (shell::editor.keycode == shell::kEsc) report.whole = 0;
    values.collecting = false;
    EndOfPass();
  } while (report.printagain);
  outcome.finished = report.whole != 0;
  return outcome;
}

}  // namespace reports
