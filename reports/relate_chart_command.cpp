// The relationship chart from the command line.
#include "reports/relate_chart_command.h"

#include "relationship/relationship_chart.h"
#include "reports/destinations.h"
#include "shell/shared_block.h"
#include "shell/files.h"

namespace reports {

namespace {

// The one place the page is put where it goes: a file replaced whole, as the
// report pages are, or standard output. True when written.
bool WritePage(const std::string& page, const std::string& output, std::FILE* out) {
  if (output.empty()) return std::fwrite(page.data(), 1, page.size(), out) == page.size() && std::fflush(out) == 0;
  return shell::ReplaceFile(output, page) == 0;
}

}  // namespace

int RelateChartCommand(const relationship::RelateRequest& req, const std::string& output,
                       const std::string& blockfile, std::FILE* out, std::FILE* err) {
  if (!output.empty() && shell::IsDeviceName(output)) {
    std::fprintf(err, "kintally: --format html writes a file, not the device %s\n", shell::ShownText(output).c_str());
    return 1;
  }
  if (!output.empty()) {
    const std::string named = RunFileNamed(output, blockfile);
    if (!named.empty()) {
      std::fprintf(err, "kintally: %s is the %s file of this run: a page never replaces it\n",
                   shell::ShownText(output).c_str(), named.c_str());
      return 1;
    }
  }
  relationship::RelationshipChart chart{};
  std::string why;
  if (!relationship::ChartOf(req, chart, why)) {
    if (!why.empty()) std::fprintf(err, "kintally: %s\n", why.c_str());
    return 1;
  }
  if (!WritePage(relationship::ChartPage(chart), output, out)) {
    std::fprintf(err, "kintally: the page could not be written\n");
    return 1;
  }
  return 0;
}

}  // namespace reports
