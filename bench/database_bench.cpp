// Database walks at the largest size the formats allow: a NAME file of
// 32,767 individuals, a relative work file of 32,767 entries for it, and an
// INDEX file of 32,767 entries.
//
// The relative table is that of one root with 15 ancestors (parents,
// grandparents, great-grandparents), each followed by six generations of
// descendants; the entries are shared out over the ancestors' blocks with a
// fixed seed, a quarter of them repeat an individual listed before (as
// relatives through two lines do), and the rest are distinct. The files are
// written with the writer library into a temporary folder.
//
// Reported: BuildRelativeIndex (from scratch each time), the base-C marking
// walk (MarkRelatives, including its open of the relative work file), the
// whole base-C InitSelectionTable (which also opens the NAME and MISC files),
// and LoadIndexFile (open, checks and the 32,767 entries).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_rng.h"
#include "database/database_files.h"
#include "database/index_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/summary_base.h"
#include "database/writers/writers.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"


namespace {

using database::db;
using relationship::rel;

constexpr int kPersons = 32767;
constexpr int kEntries = 32767;
constexpr int kAncestors = 15;
constexpr int kGenerations = 6;

using bench::Rng;

writers::RelWorkFile RelativeTable() {
  Rng rng{42};
  writers::RelWorkFile table;
  table.ancgens = 3;
  table.descgens = kGenerations;
  std::vector<int16_t> listed;
  int nextid = 1;
  auto entry = [&](int up) {
    int16_t id = !listed.empty() && rng.Below(4) == 0 ? listed[rng.Below(static_cast<int>(listed.size()))]
                                                      : static_cast<int16_t>(nextid++);
    listed.push_back(id);
    return writers::RelEntry{.entid = id, .up = up};
  };
  const int perblock = (kEntries - kAncestors) / (kAncestors * kGenerations);
  int written = 0;
  for (int a = 0; a < kAncestors; a++) {
    const int d1 = a == 0 ? 0 : a < 3 ? 1 : a < 7 ? 2 : 3;
    writers::RelAncestor anc{.ancval = static_cast<double>(a + 1), .ancid = 0};
    anc.blocks.push_back({.blklev = static_cast<int16_t>(-d1), .entries = {entry(-1)}});
    anc.ancid = anc.blocks[0].entries[0].entid;
    written++;
    for (int g = 1; g <= kGenerations; g++) {
      const bool last = a == kAncestors - 1 && g == kGenerations;
      const int n = last ? kEntries - written : perblock;
      writers::RelBlock b{.blklev = static_cast<int16_t>(g - d1)};
      const int above = static_cast<int>(anc.blocks.back().entries.size());
      for (int j = 0; j < n; j++) b.entries.push_back(entry(rng.Below(above)));
      written += n;
      anc.blocks.push_back(b);
    }
    table.ancestors.push_back(anc);
  }
  return table;
}

void Walked(benchmark::State& state) {
  state.counters["entries"] = database::relwork.lastent + 1;
  state.counters["selected"] = shell::run.slctcnt;
}

void BM_BuildRelativeIndex(benchmark::State& state) {
  database::OpenNameFile();
  db.seltab.assign(static_cast<size_t>(db.npersons) + 2, 1);  // base A: every repeat gets a dupfirst
  database::OpenRelWorkFile();
  for (auto _ : state) {
    rel.relindexok = 0;
    relationship::BuildRelativeIndex();
  }
  if (!db.fileok) std::abort();
  state.counters["relcount"] = relationship::relindex.relcount;
  state.counters["dupcount"] = relationship::relindex.dupcount;
  shell::CloseAllFiles();
}

void BM_BaseCMarkingWalk(benchmark::State& state) {
  database::OpenNameFile();
  for (auto _ : state) {
    state.PauseTiming();
    db.seltab.assign(static_cast<size_t>(db.npersons) + 2, 0);
    database::ResetFileImages();  // each walk a new command's
    state.ResumeTiming();
    database::MarkRelatives();
  }
  if (!db.fileok) std::abort();
  Walked(state);
  shell::CloseAllFiles();
}

void BM_BaseCInitSelectionTable(benchmark::State& state) {
  shell::run.sbase = 3;
  for (auto _ : state) {
    shell::run.slctcnt = 0;
    database::ResetFileImages();  // each a new command's: its opens read the files
    database::InitSelectionTable();
  }
  if (!db.fileok) std::abort();
  Walked(state);
}

void BM_LoadIndexFile(benchmark::State& state) {
  for (auto _ : state) {
    database::ResetFileImages();  // each load a new command's: it reads the file
    database::OpenNameFile();  // the header must be current
    database::LoadIndexFile();
  }
  if (!db.fileok) std::abort();
  state.counters["nindex"] = database::indexfile.nindex;
  shell::CloseAllFiles();
}

// LoadIndexFile alone, the NAME header already current.
void BM_LoadIndexFileOnly(benchmark::State& state) {
  database::OpenNameFile();
  for (auto _ : state) {
    database::ResetFileImages();  // the load reads the file each time
    database::LoadIndexFile();
  }
  if (!db.fileok) std::abort();
  shell::CloseAllFiles();
}

BENCHMARK(BM_BuildRelativeIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaseCMarkingWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaseCInitSelectionTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIndexFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIndexFileOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = bench::MakeBenchFolder();
  if (folder.empty()) return 1;
  writers::NameFile names;
  names.persons.resize(kPersons, {.given = "Given", .surname = "SURNAME"});
  writers::IndexFile index;
  for (int i = kPersons; i >= 1; i--) index.entries.push_back(static_cast<int16_t>(i));
  bool ok = writers::WriteBytes(folder + "/KINFOLIO.NAM", writers::NameFileBytes(names)) &&
            writers::WriteBytes(folder + "/KINFOLIO.MSC", writers::MiscFileBytes({})) &&
            writers::WriteBytes(folder + "/KINFOLIO.REL", writers::RelWorkFileBytes(RelativeTable())) &&
            writers::WriteBytes(folder + "/KINFOLIO.IDX", writers::IndexFileBytes(index));
  if (!ok) return 1;
  // The relative work file's name is used as 14 characters: run in the folder
  // under the default names.
  bench::UseBenchConsole();
  relationship::ResetRelationship();
  return bench::RunBenchmarksIn(folder, true, argc, argv);
}
