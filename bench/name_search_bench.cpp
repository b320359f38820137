// The calculator's name search over a NAME file of 32,767 individuals (the
// most the format holds), written with the writer library into a temporary
// folder and opened with OpenNameFile, so the search reads the file held in
// memory as F3 does.
//
// Names: one to three of 30 given names and one of 40 surnames (a quarter of
// them with accented letters in CP437: u-umlaut, sharp s, e-acute ...), by a
// fixed seed; one individual is "Mabel LANGLEY".
//
// Reported: FindNames for a text one individual holds (mabel), one every
// tenth or so holds (a given name), one about half hold (a letter pair), and
// one nobody holds; and the whole F3 search on the headless console: the text
// typed, Enter, the window painted, Esc and the screen put back, for a
// surname and for the letter pair, whose window measures each of its many
// matches' names for its width.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_rng.h"
#include "database/name_file.h"
#include "database/writers/writers.h"
#include "relationship/name_search.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/shared_block.h"

namespace {

constexpr int kPersons = 32767;

const char* const kGiven[] = {"John",   "Mary",    "William", "Elizabeth", "Thomas", "Sarah",  "James",   "Ann",
                              "George", "Jane",    "Charles", "Margaret",  "Henry",  "Alice",  "Robert",  "Emma",
                              "Edward", "Martha",  "Samuel",  "Hannah",    "Joseph", "Eliza",  "Richard", "Ellen",
                              "Walter", "Florence", "Arthur", "Edith",     "Albert", "Harriet"};
const char* const kSurnames[] = {
    "ASHGROVE", "CALDER",  "BELLWEATHER", "ROWE",   "JARVIS", "SMITH",  "TAYLOR",  "BROWN",   "WILSON",   "WRIGHT",
    "WALKER",   "GREEN",   "HALL",        "WOOD",   "HARRIS", "CLARKE", "COOPER",  "KING",    "BAKER",    "TURNER",
    "HILL",     "MOORE",   "PARKER",      "COOK",   "WARD",   "MORRIS", "BENNETT", "GRIFFIN", "ROBERTS",  "EVANS",
    "M\x81LLER", "STRA\xE1" "E", "REN\x82", "LEF\x8A" "VRE", "J\x94RGENSEN", "P\x82REZ", "S\xA4NCHEZ", "BR\x81" "CKNER",
    "GAR\x87ON", "\x8F" "BERG"};

void BM_FindNames(benchmark::State& state, const char* text) {
  database::OpenNameFile();
  if (!database::db.fileok) std::abort();
  size_t found = 0;
  for (auto _ : state) {
    std::vector<int> ids = relationship::FindNames(text);
    found = ids.size();
    benchmark::DoNotOptimize(ids.data());
  }
  state.counters["matches"] = static_cast<double>(found);
  shell::CloseAllFiles();
}

void BM_SearchWindow(benchmark::State& state, const char* text) {
  database::OpenNameFile();
  if (!database::db.fileok) std::abort();
  std::vector<std::string> keys = shell::TypeText(text);
  keys.push_back("\r");
  keys.push_back("\x1b");
  for (auto _ : state) {
    shell::FeedKeys(keys);
    int id = 0;
    if (relationship::NameSearch(id)) std::abort();
  }
  state.counters["matches"] = static_cast<double>(relationship::FindNames(text).size());
  shell::CloseAllFiles();
}

BENCHMARK_CAPTURE(BM_FindNames, one_match, "mabel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindNames, given_name, "walter")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindNames, letter_pair, "ar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindNames, accents_typed, "m\x81ller")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindNames, no_match, "zzqx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchWindow, smith, "smith")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchWindow, letter_pair, "ar")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = bench::MakeBenchFolder();
  if (folder.empty()) return 1;
  bench::Rng rng{21};
  writers::NameFile names;
  constexpr int kGivenCount = sizeof kGiven / sizeof kGiven[0];
  constexpr int kSurnameCount = sizeof kSurnames / sizeof kSurnames[0];
  for (int i = 0; i < kPersons; i++) {
    std::string given = kGiven[rng.Below(kGivenCount)];
    for (int k = rng.Below(3); k > 0; k--) given += std::string(" ") + kGiven[rng.Below(kGivenCount)];
    names.persons.push_back({.given = given.substr(0, 30), .surname = kSurnames[rng.Below(kSurnameCount)]});
  }
  names.persons[kPersons / 2] = {.given = "Mabel", .surname = "LANGLEY"};
  if (!writers::WriteBytes(folder + "/KINFOLIO.NAM", writers::NameFileBytes(names))) return 1;
  bench::UseBenchConsole();
  return bench::RunBenchmarksIn(folder, true, argc, argv);
}
