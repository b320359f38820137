// Planning a report run (report_plan.h): the steps that ask nothing, shared
// by F5's dialogue and the command line.
#include "reports/report_plan.h"

#include <string>

#include "database/index_file.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "relationship/relative_index.h"
#include "reports/summary_table.h"
#include "shell/console.h"
#include "shell/run_state.h"

namespace reports {

// Fills a ReportPlan in stages that must run in order: the base check, the kind with its options
// and visiting order, the files and widths, then the page width and heading. Later stages read
// what earlier ones left, both in the plan and in shared state such as options::opt, pages::page
// and the relative index. A stage that returns false leaves the plan incomplete.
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
  plan.fwidth = shell::run.fwidth;
  // A negative offset counts as 0, the only value for which OffersDuplicates can say yes.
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
  // ancgens is tested first, so a work file with both counts at zero gives "Descendant".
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
  // Copied only after the Relative changes above, so the plan carries the zeroed margin too.
  plan.options = o;
  return true;
}

bool OffersDuplicates(const ReportPlan& plan) {
  // Reads the shared index, not the plan, so PlanKind must have built it first.
  return plan.firstoffset == 0 && relationship::relindex.dupcount != 0 && (plan.kind == "Descendant" || plan.kind == "Ancestor");
}

bool PlanFiles(ReportPlan& plan, bool shortindex) {
  const options::OptionState& o = plan.options;
  if (plan.kind == "Relative") {
    // One column per RGL plus TOT and ACC: RGL -2 to 3 gives 8 columns, hence a body width of 66.
    const int tablecols = plan.maxrgl - plan.minrgl + 3;
    plan.bodywidth = static_cast<int16_t>(7 * tablecols + 10);
  } else {
    // The widths as the summary's heading makes them: from the options in
    // force, which PlanKind left in options::opt.
    pages::page.reportkind = plan.kind;
    plan.bodywidth = static_cast<int16_t>(SummaryFixedWidth(plan.widest));
    database::OpenMiscFile();
    if (!FileOk()) return false;
  }
  if (plan.kind == "Surname") {
    shell::SetColor(1);
    shell::WriteMessage(31, "Reading INDEX File");
    database::LoadIndexFile(shortindex);
    if (!FileOk()) return false;
    // A group is a run of neighbours with one surname, so another order would split a surname over
    // several lines.
    if (database::indexfile.sortkey != database::kSortKeySurname) {
      shell::WriteMessage(17, "Primary Sort field for INDEX must be Surname...");
      shell::WaitKey();
      return false;
    }
    plan.order = database::indexfile.idxtab;
    plan.count = database::indexfile.nindex;
  }
  if (plan.kind != "Relative") {
    // Needs the MISC file opened above, since marriages and places are counted from its records.
    plan.widest = MeasureSummary(plan.order, plan.count);  // a count past 4 digits widens its column
    plan.bodywidth = static_cast<int16_t>(SummaryFixedWidth(plan.widest));
  }
  plan.repwidth = static_cast<int16_t>(plan.bodywidth + (o.inmargin > o.outmargin ? o.inmargin : o.outmargin));
  return true;
}

void WidenPage(ReportPlan& plan) {
  options::OptionState& o = plan.options;
  // The test counts only the wider margin, the new width both: body 74 with margins 5 and 8 turns
  // a page of 80 into 87, but leaves 84 alone.
  if (o.pagewidth < plan.repwidth) o.pagewidth = static_cast<int16_t>(o.inmargin + plan.bodywidth + o.outmargin);
}

void PlanHeading(ReportPlan& plan) {
  if (plan.kind == "Relative") return;
  const options::OptionState& o = plan.options;
  // BuildSummaryHeading reads the shared options and page state, not the plan, so these are set
  // before the call.
  options::opt = o;
  pages::page.reportkind = plan.kind;
  pages::page.bodywidth = plan.bodywidth;
  BuildSummaryHeading(plan.widest);
  plan.heading = pages::page.headline;
  // Replaced last, because the heading spreads the difference between page and table width as
  // gaps.
  plan.bodywidth = static_cast<int16_t>(o.pagewidth - o.inmargin - o.outmargin);
}

}  // namespace reports
