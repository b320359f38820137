// The command line's report: RunSummaryReport with the batch console answering
// each of its questions (base, kind, duplicates, widths yes, all strips, the
// whole print range) and the destination set to a file. The text goes to
// --output, or through a temporary file to standard output; for CSV the text
// goes nowhere and the bodies hand their rows' values to the writer here.
//
// CSV: one header row of the table's column words, one row per group line
// (Surname, Descendant, Ancestor summaries) or table row (Relative summary),
// the Total line last; later strips repeat the rows and are left out. Texts
// in UTF-8, quoted when they hold a comma, a quote or a line end.
#include "reports/report_command_line.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "options/option_string.h"
#include "pages/page_engine.h"
#include "reports/relative_table.h"
#include "reports/report_command.h"
#include "reports/summary_table.h"
#include "shell/console_batch.h"
#include "shell/cp437.h"
#include "shell/soundex.h"

namespace reports {

namespace {

// The CSV being collected while the report runs (the row hooks take no context).
struct CsvRows {
  std::string text;  // header and rows so far
  bool done;         // the Total line was taken: later strips repeat the rows
  int32_t acc;       // ACC of the Relative table: rows counted so far
};
CsvRows csv;

std::string Quoted(std::string_view cp437) {
  size_t end = cp437.find_last_not_of(' ');
  std::string s = shell::Cp437ToUtf8(cp437.substr(0, end == std::string_view::npos ? 0 : end + 1));
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// The values of a summary row, in the order of its heading words.
struct Column {
  const char* word;                                // heading word
  int32_t SummaryCounts::*value;                   // its value
  bool (*shown)(const options::OptionState& o);    // whether the options show it
};
bool Always(const options::OptionState&) { return true; }
bool Heads(const options::OptionState& o) { return o.countheads != 0; }
bool Places(const options::OptionState& o) { return o.showplaces != 0; }
bool Marriages(const options::OptionState& o) { return o.marstats != 0; }
bool MarriagePlaces(const options::OptionState& o) { return o.marstats && o.showplaces; }
constexpr Column kColumns[] = {
    {"NOP", &SummaryCounts::nop, Heads},       {"#M", &SummaryCounts::nm, Always},
    {"#F", &SummaryCounts::nf, Always},        {"TOT#", &SummaryCounts::tot, Always},
    {"BP", &SummaryCounts::bp, Places},        {"BY>0", &SummaryCounts::by, Always},
    {"LOBY", &SummaryCounts::loby, Always},    {"HIBY", &SummaryCounts::hiby, Always},
    {"MAR", &SummaryCounts::mar, Marriages},   {"#MAR", &SummaryCounts::nmar, Marriages},
    {"MP", &SummaryCounts::mp, MarriagePlaces}, {"MY>0", &SummaryCounts::my, Marriages},
    {"LOMY", &SummaryCounts::lomy, Marriages}, {"HIMY", &SummaryCounts::himy, Marriages},
    {"DY>0", &SummaryCounts::dy, Always},      {"DP", &SummaryCounts::dp, Places},
    {"DY<9", &SummaryCounts::dy9, Always},     {"LODY", &SummaryCounts::lody, Always},
    {"HIDY", &SummaryCounts::hidy, Always},
};

bool SurnameKind() { return pages::page.reportkind == "Surname"; }

void SummaryRow(bool total) {
  if (csv.done) return;
  const options::OptionState& o = options::opt;
  if (csv.text.empty()) {
    csv.text = SurnameKind() ? "Surname,SNDX" : "GENLEVEL";
    for (const Column& c : kColumns)
      if (c.shown(o)) csv.text += std::string(",") + c.word;
    csv.text += "\n";
  }
  if (total)
    csv.text += SurnameKind() ? "Total," : "Total";
  else if (SurnameKind())
    csv.text += Quoted(summary.groupname) + "," + Quoted(shell::SurnameCode(summary.groupname, kSndxLen));
  else
    csv.text += std::to_string(summary.grouprgl);
  for (const Column& c : kColumns)
    if (c.shown(o)) csv.text += "," + std::to_string(summary.group.*c.value);
  csv.text += "\n";
  csv.done = total;
}

void TableRow(int agl, const std::vector<int32_t>& cells, bool total) {
  if (csv.done) return;
  if (csv.text.empty()) {
    csv.text = "AGL";
    for (size_t i = 0; i < cells.size(); i++) csv.text += "," + std::to_string(table.minrgl + static_cast<int>(i));
    csv.text += ",TOT,ACC\n";
  }
  int32_t sum = 0;
  csv.text += total ? std::string("TOTAL") : std::to_string(agl);
  for (int32_t v : cells) {
    csv.text += "," + std::to_string(v);
    sum += v;
  }
  csv.acc += total ? 0 : sum;
  csv.text += "," + std::to_string(sum) + "," + (total ? std::string() : std::to_string(csv.acc)) + "\n";
  csv.done = total;
}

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
  csv = CsvRows{"", false, 0};
  std::string temp;
  if (req.csv) {
    report.outputfile = "/dev/null";
    reportrows = ReportRows{SummaryRow, TableRow};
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
  reportrows = ReportRows{};
  report.outputfile.clear();
  bool done = shell::batch.messages == 0 && shell::batch.lastanswered == "END of REPORT...";
  bool written = true;
  if (done && req.csv) {
    std::FILE* f = req.output.empty() ? out : std::fopen(req.output.c_str(), "wb");
    written = f && std::fwrite(csv.text.data(), 1, csv.text.size(), f) == csv.text.size();
    if (f && f != out) written = std::fclose(f) == 0 && written;
  } else if (done && !temp.empty()) {
    written = Copy(temp, out);
  }
  if (!temp.empty()) unlink(temp.c_str());
  if (done && !written) std::fprintf(stderr, "kintally: the report could not be written\n");
  return done && written ? 0 : 1;
}

}  // namespace reports
