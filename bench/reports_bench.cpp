// The report bodies at the largest size the formats allow (bench/report_family.h):
//
// - BM_SurnameSummaryToFile: F5's Surname summary in-process, from opening
//   the NAME, MISC and INDEX files to the closed report file (one line per
//   surname group and per head of family, the marriage and place columns);
// - BM_RelativeSummaryToFile: the Relative summary of the 32,767-entry
//   relative work file, the relative index built afresh each time;
// - BM_SurnameHtmlPage: the Surname summary's HTML page written to a file
//   from the values the report run handed over (the run itself not timed);
// - BM_WholeProcess/1 and /2: the same reports by the whole program, a new
//   process each time (bench_report_driver), from start to exit: start-up,
//   the shared block, base A, the report, F9.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/report_family.h"
#include "database/database_files.h"
#include "database/name_file.h"
#include "database/summary_base.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "relationship/relationship_state.h"
#include "reports/html_page.h"
#include "reports/report_command.h"
#include "reports/report_values.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "shell/startup.h"

extern char** environ;

namespace {

std::string folder;  // the generated database and the report files

// The program's state as start-up leaves it on the benchmark's block, with
// base A chosen.
void StartUp() {
  shell::UseHeadlessConsole();
  std::string error;
  if (shell::LoadSharedBlock("KINFOLIO.BLK", error) != 1) std::abort();
  shell::PrepareRunState();
  shell::run.sbase = 1;
  database::InitSelectionTable();
  if (shell::run.slctcnt != bench::kReportPersons) std::abort();
}

// One report through F5: kind "1" or "2", to the report file.
void Report(const char* kind) {
  shell::FeedKeys({kind, "3", "\r", "Y", " "});
  reports::RunSummaryReport();
  database::CloseDatabaseFiles();  // as the menu loop does after a command
  if (shell::KeysLeft() != 0) std::abort();
}

void BM_SurnameSummaryToFile(benchmark::State& state) {
  StartUp();
  for (auto _ : state) Report("1");
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("KINTALLY.RPT"));
}

void BM_RelativeSummaryToFile(benchmark::State& state) {
  StartUp();
  for (auto _ : state) {
    relationship::rel.relindexok = 0;
    Report("2");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("KINTALLY.RPT"));
}

void BM_SurnameHtmlPage(benchmark::State& state) {
  StartUp();
  Report("1");
  if (reports::values.summaryrows.empty()) std::abort();
  for (auto _ : state) {
    const std::string page = reports::HtmlPage(reports::HtmlReportOf(reports::values));
    std::FILE* f = std::fopen("KINTALLY.HTM", "wb");
    if (!f || std::fwrite(page.data(), 1, page.size(), f) != page.size() || std::fclose(f) != 0) std::abort();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("KINTALLY.HTM"));
  state.counters["rows"] = static_cast<double>(reports::values.summaryrows.size());
}

void BM_WholeProcess(benchmark::State& state) {
  const std::string driver = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_report_driver").string();
  const std::string kind = std::to_string(state.range(0));
  for (auto _ : state) {
    char* argv[] = {const_cast<char*>(driver.c_str()), folder.data(), const_cast<char*>(kind.c_str()), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, driver.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start bench_report_driver");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("bench_report_driver failed");
      return;
    }
  }
}

BENCHMARK(BM_SurnameSummaryToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelativeSummaryToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurnameHtmlPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeProcess)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  folder = (std::filesystem::temp_directory_path() / "kinbench.XXXXXX").string();
  if (!mkdtemp(folder.data()) || !bench::WriteReportFamily(folder)) return 1;
  std::filesystem::current_path(folder);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder);
  return 0;
}
