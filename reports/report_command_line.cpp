// The command line's report: RunSummaryReport with the batch console answering
// each of its questions (base, kind, duplicates, widths yes, all strips, the
// whole print range) and the destination set to a file. The text goes to
// --output, or through a temporary file to standard output; for CSV and HTML
// the text goes nowhere and the CSV or the page is written from the report's
// values (report_values.h, html_page.h).
#include "reports/report_command_line.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "options/option_string.h"
#include "pages/page_engine.h"
#include "reports/html_page.h"
#include "reports/relative_table.h"
#include "reports/report_command.h"
#include "reports/report_values.h"
#include "reports/summary_table.h"
#include "shell/console_batch.h"
#include "shell/cp437.h"
#include "shell/soundex.h"

namespace reports {

namespace {

// F5's questions and the command line's answers.
std::vector<shell::BatchAnswer> Answers(const ReportRequest& req) {
  return {
      {"Enter A-C for Selection BASE", std::string(1, req.base), false},
      {"Select  1)Surname Summary  2)Relationship Summary", req.surname ? "1" : "2", false},
      {"Include Report of Duplicate ", req.duplicates ? "Y" : "N", false},
      {"INDEX File is incomplete...Continue (Y/N)?", "Y", true},
      {"Page Width is", "Y", false},
      {"Forms Width is", "A", false},
      {"Print:   1) Full Report", "1", false},
      {"Start at Beginning of Report? (Y/N)", "Y", false},
      {"Print again with offset=", "A", false},
      {"END of REPORT...", "\r", false},
  };
}

bool Copy(const std::string& path, std::FILE* out) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  char buf[1 << 16];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n && ok;
  ok = !std::ferror(in) && ok;
  std::fclose(in);
  return ok;
}

}  // namespace

int ReportCommand(const ReportRequest& req, std::FILE* out) {
  shell::batch.answers = Answers(req);
  std::string temp;
  report.civilwanted = req.civil ? -1 : 0;
  if (req.csv || req.html) {
    report.outputfile = "/dev/null";
  } else if (req.output.empty()) {
    const char* dir = std::getenv("TMPDIR");
    temp = std::string(dir && *dir ? dir : "/tmp") + "/kintally-report.XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
      std::fprintf(stderr, "kintally: no temporary file for the report in %s\n", temp.c_str());
      return 1;
    }
    close(fd);
    report.outputfile = temp;
  } else {
    report.outputfile = req.output;
  }
  RunSummaryReport();
  report.outputfile.clear();
  bool done = shell::batch.messages == 0 && shell::batch.lastanswered == "END of REPORT...";
  bool written = true;
  if (done && (req.csv || req.html)) {
    const std::string text = req.html ? HtmlPage(HtmlReportOf(values)) : CsvText(values);
    std::FILE* f = req.output.empty() ? out : std::fopen(req.output.c_str(), "wb");
    written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && f != out) written = std::fclose(f) == 0 && written;
  } else if (done && !temp.empty()) {
    written = Copy(temp, out);
  }
  if (!temp.empty()) unlink(temp.c_str());
  if (done && !written) std::fprintf(stderr, "kintally: the report could not be written\n");
  return done && written ? 0 : 1;
}

}  // namespace reports
