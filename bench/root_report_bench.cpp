// The Relative summary of the demo's root, Charles (33), as whole processes
// on the demo database (imported by kinbuild from tools/demo/ashgrove.ged in
// a scratch folder):
//
//   one command  kintally --report relationship --root 33 --base C
//   two steps    kinbuild relatives 33, then kintally --report relationship --base C
//
// Each iteration runs both, by turns (which one goes first alternates), each
// process timed from its start to its exit, output thrown away; the counters
// are each side's mean and their ratio, so that the ratio is taken in one run
// on any machine. Before timing, both sides' reports are checked to be the
// same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "shell/shared_block.h"

extern char** environ;

namespace {

std::string folder;  // the demo database

const std::string& BinDir() {
  static const std::string dir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  return dir;
}

// Runs BinDir()/program with args in the folder, standard output to out
// ("/dev/null" to throw it away); false when it cannot start or fails.
bool Run(const std::string& program, const std::vector<std::string>& args, const char* out = "/dev/null") {
  std::vector<std::string> words{BinDir() + "/" + program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const bool started = posix_spawn(&pid, words[0].c_str(), &io, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&io);
  int status = 0;
  return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::vector<std::string> kOneCommand{"--report", "relationship", "--root", "33", "--base", "C"};
const std::vector<std::string> kRelatives{"relatives", "33"};
const std::vector<std::string> kReport{"--report", "relationship", "--base", "C"};

bool OneCommand(const char* out = "/dev/null") { return Run("kintally", kOneCommand, out); }
bool TwoSteps(const char* out = "/dev/null") { return Run("kinbuild", kRelatives) && Run("kintally", kReport, out); }

std::string Read(const std::string& path) {
  std::string s;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
  }
  return s;
}

void BM_RelativeSummaryOfTheDemoRoot(benchmark::State& state) {
  if (!OneCommand("ONE.RPT") || !TwoSteps("TWO.RPT") || Read("ONE.RPT").empty() ||
      Read("ONE.RPT") != Read("TWO.RPT")) {
    state.SkipWithError("the two sides do not give the same report");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double one = 0, two = 0;  // seconds
  bool onefirst = true;
  for (auto _ : state) {
    for (int side = 0; side < 2; side++) {
      const bool runone = (side == 0) == onefirst;
      const Clock::time_point t0 = Clock::now();
      if (!(runone ? OneCommand() : TwoSteps())) {
        state.SkipWithError("a process failed");
        return;
      }
      (runone ? one : two) += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    onefirst = !onefirst;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["one_command_ms"] = one / n * 1e3;
  state.counters["two_steps_ms"] = two / n * 1e3;
  state.counters["ratio"] = one / two;
}
BENCHMARK(BM_RelativeSummaryOfTheDemoRoot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  folder = bench::MakeBenchFolder();
  if (folder.empty()) return 1;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const bool made =
      shell::SaveSharedBlock(shell::DefaultSharedBlock(), "KINFOLIO.BLK") && Run("kinbuild", {"import", KIN_DEMO_GED});
  std::filesystem::current_path(previous);
  if (!made) {
    std::fprintf(stderr, "bench_root_report: no demo database in %s\n", folder.c_str());
    return 1;
  }
  return bench::RunBenchmarksIn(folder, true, argc, argv);
}
