// The benchmarks' scratch folder: made under the temporary folder, the
// benchmarks run on the headless console with the default block, the folder
// removed after them.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/shared_block.h"

namespace bench {

// A new empty folder; empty text when none could be made.
inline std::string MakeBenchFolder() {
  std::string folder = (std::filesystem::temp_directory_path() / "kinbench.XXXXXX").string();
  return mkdtemp(folder.data()) ? folder : std::string();
}

// The headless console and the default block, for the set-up before RunBenchmarksIn.
inline void UseBenchConsole() {
  shell::UseHeadlessConsole();
  shell::block = shell::DefaultSharedBlock();
}

// Runs the benchmarks of the command line (in folder when inside is set, so
// the default file names are its files), then closes every file and removes
// folder. Returns main's status.
inline int RunBenchmarksIn(const std::string& folder, bool inside, int argc, char** argv) {
  const std::filesystem::path previous = std::filesystem::current_path();
  if (inside) std::filesystem::current_path(folder);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  shell::ResetFiles();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace bench
