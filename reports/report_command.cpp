// F5: the report command. The questions come on row 25 in this order, each
// able to end the command: the summary base (when none is chosen), the report
// kind, the duplicate listing (Descendant and Ancestor summaries with
// duplicates, no printer offset), the page width, the destination, the forms
// width, and the print range. Then each pass prints the whole report from
// column repoffset + 1: title, heading, the body (per selected individual in
// visiting order, then its finish), and the end of pass, which may ask for
// the next strip.
#include "reports/report_command.h"

#include <algorithm>
#include <string>

#include "database/index_file.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/summary_base.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "pages/report_titles.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "reports/destinations.h"
#include "reports/duplicates.h"
#include "reports/relative_table.h"
#include "reports/report_values.h"
#include "reports/summary_table.h"
#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/files.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"

namespace reports {

ReportState report;

void ResetReports() {
  report = ReportState{};
  ResetReportValues();
  ResetSummaryTable();
  ResetRelativeTable();
}

// Sign position, digits and one trailing blank, as the console writes a number.
static std::string NumberText(int v) { return (v < 0 ? "-" : " ") + shell::NumText(v) + " "; }

static bool FileOk() { return database::db.fileok != 0; }

// A key read whole: an extended key never answers a question as a character.
static char UpperKey() { return shell::UpCase1(shell::WaitKey()); }

static void DiscardKeys() {
  while (!shell::PollKey().empty()) {
  }
}

// Asks for the report kind: false after Esc, else surnamerep is set.
static bool ChooseReportKind() {
  shell::WriteMessage(16, "Select  1)Surname Summary  2)Relationship Summary");
  for (;;) {
    std::string key = shell::WaitKey();
    if (key == "\x1b") return false;
    if (key == "1" || key == "2") {
      report.surnamerep = key == "1" ? -1 : 0;
      return true;
    }
    shell::Beep();
  }
}

// The relationship summary: its kind from the relative work file, the relative
// index, the duplicate question and the table's geometry. False: abandon.
static bool PrepareRelationshipSummary() {
  pages::PageState& pg = pages::page;
  database::OpenRelWorkFile();
  if (!FileOk()) return false;
  const database::RelWorkState& w = database::relwork;
  if (w.ancgens == 0) {
    pg.reportkind = "Descendant";
  } else if (w.descgens == 0) {
    pg.reportkind = "Ancestor";
  } else {
    pg.reportkind = "Relative";
    report.reltable = -1;
  }
  relationship::BuildRelativeIndex();
  if (!FileOk()) return false;
  const relationship::RelativeIndexState& ri = relationship::relindex;
  if (pg.repoffset == 0 && ri.dupcount != 0 && !report.reltable) {
    shell::WriteMessage(17, "Include Report of Duplicate " + pg.reportkind + "s?  (Y/N)");
    std::string key = shell::WaitKey();
    if (key == "\x1b") return false;
    report.dupreport = shell::UpCase1(key) != 'N' ? -1 : 0;
  }
  if (!report.reltable) return true;
  table.minrgl = ri.minrgl;
  table.maxrgl = ri.maxrgl;
  table.tablecols = static_cast<int16_t>(ri.maxrgl - ri.minrgl + 3);
  pg.bodywidth = static_cast<int16_t>(7 * table.tablecols + 10);
  int first = (pg.repoffset - 10) / 7;
  table.firstcol = static_cast<int16_t>(first < 0 ? 0 : first);
  if (pg.repoffset > 0) pg.repoffset = 10;
  options::opt.pagenums = 0;
  options::opt.outmargin = 0;
  return true;
}

// The Surname, Descendant and Ancestor summaries: the table's fixed width and
// the MISC file; for the Surname summary the INDEX file sorted on surname.
static bool PrepareSummaryTable() {
  pages::page.bodywidth = static_cast<int16_t>(SummaryFixedWidth());
  database::OpenMiscFile();
  if (!FileOk()) return false;
  if (!report.surnamerep) return true;
  shell::SetColor(1);
  shell::WriteMessage(31, "Reading INDEX File");
  database::LoadIndexFile();
  if (!FileOk()) return false;
  if (database::indexfile.sortkey != database::kSortKeySurname) {
    shell::WriteMessage(17, "Primary Sort field for INDEX must be Surname...");
    shell::WaitKey();
    return false;
  }
  return true;
}

// "Page Width is 80 but Report Width is 96 ...Continue? (Y/N)": false to abandon.
static bool AcceptPageWidth() {
  options::OptionState& o = options::opt;
  if (o.pagewidth >= report.repwidth) return true;
  shell::WriteMessage(10, "Page Width is" + NumberText(o.pagewidth) + "but Report Width is" +
                              NumberText(report.repwidth) + "...Continue? (Y/N)");
  char key = UpperKey();
  if (key == '\x1b' || key == 'N') return false;
  o.pagewidth = static_cast<int16_t>(o.inmargin + pages::page.bodywidth + o.outmargin);
  return true;
}

// The forms-width question (Y/N/A): false to abandon; A sets allstrips.
static bool AcceptFormsWidth() {
  if (pages::page.repoffset > 0 || shell::run.fwidth >= report.repwidth) return true;
  shell::WriteMessage(8, "Forms Width is" + NumberText(shell::run.fwidth) + "but Required Width is" +
                             NumberText(options::opt.pagewidth) + "...Continue? (Y/N/A)");
  for (;;) {
    char key = UpperKey();
    if (key == '\x1b' || key == 'N') return false;
    if (key == 'A') report.allstrips = -1;
    if (key == 'A' || key == 'Y') return true;
    shell::Beep();
  }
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
static void PrintPass(const std::string& heading) {
  pages::PageState& pg = pages::page;
  const ReportBody& body = BodyOf(pg.reportkind);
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
    pg.headline = heading;
  }
  pages::StartReport();
  if (shell::editor.keycode == shell::kEsc) return;
  body.start();
  const bool relorder = pg.reportkind != "Surname";
  const std::vector<int16_t>& order = relorder ? relationship::relindex.order : database::indexfile.idxtab;
  const std::vector<int16_t>& seltab = database::db.seltab;
  const int count = relorder ? relationship::relindex.relcount : database::indexfile.nindex;
  const int last = std::min<int>(count, static_cast<int>(order.size()) - 1);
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

void RunSummaryReport() {
  pages::PageState& pg = pages::page;
  options::OptionState& o = options::opt;
  report.printagain = report.allstrips = report.dupreport = 0;
  if (shell::run.sbase == 0) {
    database::ChooseSummaryBase();
    if (shell::run.sbase == 0) return;
  }
  shell::SetColor(1);
  if (shell::run.slctcnt == 0) {
    shell::WriteMessage(27, "No Individuals Selected...");
    shell::WaitKey();
    return;
  }
  database::OpenNameFile();
  if (!FileOk()) return;
  if (!ChooseReportKind()) return;
  report.reltable = 0;
  pg.repoffset = shell::run.foffset < 0 ? 0 : shell::run.foffset;
  options::DecodeOptions();
  report.civilrules = report.civilwanted ? -1 : o.civilrules;
  if (report.surnamerep) {
    pg.reportkind = "Surname";
    o.showlabels = o.showrelsn;
    report.civilrules = report.civilwanted ? -1 : o.civilsn;
  } else if (!PrepareRelationshipSummary()) {
    return;
  }
  if (!report.reltable && !PrepareSummaryTable()) return;
  report.repwidth = static_cast<int16_t>(pg.bodywidth + (o.inmargin > o.outmargin ? o.inmargin : o.outmargin));
  if (!AcceptPageWidth()) return;
  ChooseDestination();
  if (!FileOk()) return;
  DiscardKeys();
  if (!AcceptFormsWidth()) return;
  std::string heading;
  if (!report.reltable) {
    BuildSummaryHeading();
    heading = pg.headline;
    pg.bodywidth = static_cast<int16_t>(o.pagewidth - o.inmargin - o.outmargin);
  }
  pages::ChoosePrintRange();
  if (pg.keytext == "\x1b") return;
  table.civilrules = report.civilrules;
  values = ReportValues{};
  values.collecting = true;
  values.minrgl = table.minrgl;
  values.title = Title();
  do {
    PrintPass(heading);
    values.collecting = false;
    EndOfPass();
  } while (report.printagain);
  shell::CloseAllFiles();
  if (pg.destkind == pages::kDestScreen) {
    shell::Cls();
    shell::PaintMainScreen();
  }
}

}  // namespace reports
