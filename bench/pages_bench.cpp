// The page engine writing a long report to a file.
//
// 100,000 body lines of 124 characters (cut to the forms width of 80) go
// through EmitLine to a text file on the default page layout: form length 66,
// inside margin 8, two top lines, one heading and one footing blank line,
// three bottom lines, page numbers on and a form-feed eject, so about 1,850
// pages with their headings, footings and page numbers. Each iteration opens
// a new file, writes the title, the lines and the last page end, and
// flushes the stream. The keyboard is polled once per line, as in a report.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "options/option_string.h"
#include "pages/page_engine.h"
#include "pages/report_titles.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace {

using pages::page;

constexpr int kLines = 100000;

void SetUpReport() {
  shell::UseHeadlessConsole();
  shell::block = shell::DefaultSharedBlock();
  shell::block.prtstr[3] = "\r\n";
  shell::block.prtstr[4] = "\f";
  shell::run.fwidth = 80;
  shell::run.flength = 66;
  shell::run.sbase = 1;
  shell::run.today = "31 Dec 1999";
  options::opt.optwork = options::kDefaultOptions;
  options::DecodeOptions();
  pages::ResetPages();
  page.reportkind = "Surname";
  page.bodywidth = 124;
  page.destkind = pages::kDestFile;
  page.destname = "BENCH.RPT";
  pages::PutText(page.headline, 1, "   Surname      SNDX       #M   #F  TOT#      BP BY>0 LOBY HIBY");
}

void BM_EmitLineToFile(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "kinbench.XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::filesystem::current_path(dir);
  SetUpReport();
  std::string body(124, ' ');
  for (size_t i = 0; i < body.size(); i++) body[i] = static_cast<char>('A' + i % 26);
  int pages_written = 0;
  for (auto _ : state) {
    state.PauseTiming();  // a report starts a new file
    shell::CloseAllFiles();
    std::filesystem::remove("BENCH.RPT");
    state.ResumeTiming();
    if (shell::OpenTextStream(pages::kReportStream, page.destname) != 0) {
      state.SkipWithError("cannot open the report file");
      break;
    }
    page.pageno = 1;
    pages::StartReport();
    for (int i = 0; i < kLines; i++) {
      page.linebuf.replace(0, body.size(), body);
      pages::EmitLine();
    }
    if (page.pageline > 0) pages::EndPage();
    pages::FlushReport();
    shell::CloseFile(pages::kReportStream);
    pages_written = page.pageno - 1;
  }
  state.counters["pages"] = pages_written;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("BENCH.RPT"));
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EmitLineToFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
