// The command line's report: the plan built from the arguments, without a
// question, and run as F5 runs its plan with a file destination: every strip,
// the whole print range, the page widened to the report. The text goes to
// --output or to standard output, always through a temporary file that takes
// its place only when the report is whole; for CSV and HTML the text goes
// nowhere and the CSV or the page is written from the report's values
// (report_values.h, html_page.h).
#include "reports/report_command_line.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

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

// The temporary file of the report being written, removed by a signal that
// ends the program (a fixed buffer: the handler may only unlink).
char pendingtemp[4096];

void RemovePending(int sig) {
  if (pendingtemp[0] != '\0') unlink(pendingtemp);
  signal(sig, SIG_DFL);
  raise(sig);
}

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ, SIGXCPU, SIGALRM,
                                  SIGUSR1, SIGUSR2};

}  // namespace

void WatchReportTemp(const std::string& path) {
  std::snprintf(pendingtemp, sizeof pendingtemp, "%s", path.c_str());
  for (int sig : kEndingSignals) signal(sig, RemovePending);
}

void ForgetReportTemp() {
  if (pendingtemp[0] != '\0') unlink(pendingtemp);
  pendingtemp[0] = '\0';
  for (int sig : kEndingSignals) signal(sig, SIG_DFL);
}

namespace {

// A new empty temporary file in TMPDIR: its name, or "" after a message.
std::string MakeTemp() {
  const char* t = std::getenv("TMPDIR");
  const std::string dir = t && *t ? t : "/tmp";
  std::string temp = dir + "/kintally-report.XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    std::fprintf(stderr, "kintally: no temporary file for the report in %s: %s\n", shell::ShownText(dir).c_str(),
                 std::strerror(errno));
    return "";
  }
  close(fd);
  WatchReportTemp(temp);
  return temp;
}

// The whole file at path; false when it could not be read.
bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = shell::ReadAtMost(fd, SIZE_MAX, bytes) == 0;
  close(fd);
  return ok;
}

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
  database::indexfile.takeshort = -1;
  const bool planned = PlanFiles(plan);
  database::indexfile.takeshort = 0;
  if (!planned) return false;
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
  // A regular file (or a new one) is replaced only by a whole report; a
  // device, a pipe or a terminal named by --output is written as it goes.
  struct stat st;
  const bool exists = !req.output.empty() && stat(req.output.c_str(), &st) == 0;
  const bool direct = device || (exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode));
  std::string temp;
  std::string destination = fromvalues ? "/dev/null" : req.output;
  if (!fromvalues && !direct) {
    if (exists && S_ISDIR(st.st_mode)) {
      destination = req.output;  // refused by the open, with F5's message
    } else {
      temp = MakeTemp();
      if (temp.empty()) return 1;
      destination = temp;
    }
  }
  if (!OpenReportFile(destination)) {
    ForgetReportTemp();
    return 1;
  }
  plan.destkind = pages::kDestFile;
  plan.destname = destination;
  PlanHeading(plan);
  const ReportOutcome outcome = RunReport(plan);
  shell::CloseFile(pages::kReportStream);
  const bool done = outcome.finished && shell::batch.messages == 0;
  bool written = true;
  if (done && fromvalues) {
    const std::string text = req.html ? HtmlPage(HtmlReportOf(values)) : CsvText(values);
    if (req.output.empty())
      written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    else
      written = shell::ReplaceFile(req.output, text) == 0;
  } else if (done && !temp.empty()) {
    std::vector<uint8_t> bytes;
    written = ReadWhole(temp, bytes);
    if (written && req.output.empty()) {
      written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    } else if (written) {
      // The old file (its mode, a symlink to it) is replaced only now.
      const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      written = shell::ReplaceFile(req.output, text) == 0;
    }
  }
  const int why = req.output.empty() ? errno : shell::LastSystemError();
  ForgetReportTemp();
  if (done && !written)
    shell::SayNotWritten(stderr, "kintally", "the report could not be written", why, req.output.empty());
  return done && written ? 0 : 1;
}

}  // namespace reports
