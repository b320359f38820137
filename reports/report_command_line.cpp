// The command line's report: the plan built from the arguments, without a
// question, and rendered as F5 renders its plan with a file destination:
// every strip, the whole print range, the page widened to the report. The
// text is held in memory and goes to --output or to standard output only when
// the report is whole; for CSV and HTML no text is made at all, and the CSV or
// the page is written from the report's values (report_values.h,
// html_page.h).
#include "reports/report_command_line.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>


#include "database/index_file.h"
#include "database/name_file.h"
#include "database/summary_base.h"
#include "pages/page_engine.h"
#include "reports/destinations.h"
#include "reports/html_page.h"
#include "reports/report_command.h"
#include "reports/report_values.h"
#include "shell/console_batch.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "shell/standard_output.h"

namespace reports {

namespace {

// The plan of the request, up to its destination. False after the message of
// the step that failed.
bool PlanRequest(const ReportRequest& req, ReportPlan& plan) {
  shell::run.sbase = static_cast<int16_t>(req.base - 'A' + 1);
  database::InitSelectionTable();
  // A database that cannot be used has said why: no selection to report on.
  if (!database::db.fileok || !OpenReportBase()) return false;
  if (!PlanKind(plan, req.surname)) return false;
  if (req.civil) plan.civilrules = -1;
  plan.duplicates = req.duplicates && OffersDuplicates(plan);
  if (!PlanFiles(plan, true)) return false;
  if (plan.kind == "Surname" && database::indexfile.incomplete)
    std::fprintf(stderr, "kintally: INDEX File is incomplete: the individuals it leaves out are not counted\n");
  WidenPage(plan);
  plan.fwidth = req.width == kFullWidth ? pages::kLineLength : req.width > 0 ? req.width : shell::run.fwidth;
  plan.allstrips = true;
  plan.utf8 = !req.csv && !req.html && !req.cp437;
  return true;
}

}  // namespace

int ReportCommand(const ReportRequest& req, std::FILE* out) {
  const bool device = !req.output.empty() && shell::IsDeviceName(req.output);
  const bool fromvalues = req.csv || req.html;  // written from the report's values, not its text
  if (fromvalues && device) {
    std::fprintf(stderr, "kintally: --format %s writes a file, not the device %s\n", req.csv ? "csv" : "html",
                 req.output.c_str());
    return 1;
  }
  if (!req.output.empty() && !device) {
    const std::string named = RunFileNamed(req.output, req.blockfile);
    if (!named.empty()) {
      std::fprintf(stderr, "kintally: %s is the %s file of this run: a report never replaces it\n",
                   shell::ShownText(req.output).c_str(), named.c_str());
      return 1;
    }
  }
  ReportPlan plan{};
  if (!PlanRequest(req, plan)) return 1;
  // A regular file (or a new one) is replaced only by a whole report, and
  // standard output gets only a whole one: the text is held in memory until
  // then, so that nothing of it is left anywhere when the program is killed.
  // A device, a pipe or a terminal named by --output is written as it goes;
  // a folder is refused by the open, with F5's message.
  struct stat st;
  const bool exists = !req.output.empty() && stat(req.output.c_str(), &st) == 0;
  const bool direct = device || (exists && !S_ISREG(st.st_mode));
  Destination dest{pages::kDestValues, "", ""};
  if (!fromvalues && direct) {
    if (!OpenReportFile(req.output, dest)) return 1;
  } else if (!fromvalues) {
    dest = Destination{pages::kDestFile, req.output, FileLineEnd()};
    if (shell::OpenMemoryStream(pages::kReportStream) != 0 || StartReportStream(dest) != 0) return 1;
  }
  PlanHeading(plan);
  const RenderOutcome outcome = RenderReport(plan, dest, kEveryStrip);
  std::string text;
  if (!fromvalues && !direct) text = shell::TakeStreamBytes(pages::kReportStream);
  shell::CloseFile(pages::kReportStream);
  const bool done = outcome.end == RenderEnd::finished && shell::batch.messages == 0;
  bool written = true;
  if (done && fromvalues) text = req.html ? HtmlPage(HtmlReportOf(values)) : CsvText(values);
  if (done && (fromvalues || !direct)) {
    if (req.output.empty())
      written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    else
      written = shell::ReplaceFile(req.output, text) == 0;  // its mode, a symlink to it kept
  }
  const int why = req.output.empty() ? errno : shell::LastSystemError();
  if (done && !written)
    shell::SayNotWritten(stderr, "kintally", "the report could not be written", why, req.output.empty());
  return done && written ? 0 : 1;
}

}  // namespace reports
