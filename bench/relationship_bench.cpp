// Relationship walks over a synthetic NAME file of 32,767 individuals.
//
// The file holds two clans that never intermarry, built generation by
// generation with a fixed seed: the main clan has 30 generations of about a
// thousand, the small clan 2,767 individuals in 16 generations. Each child's
// father and mother come from the generation above (one in ten from two
// generations above, one in twenty unrecorded), and every individual above
// the youngest generation has children, so a leaf's ancestry branches until it
// fills whole generations and then collapses onto them. IDs are shuffled so
// that the walks read records all over the file.
//
// Reported: MarkAncestors from a leaf of the main clan; one second search plus
// ClearSecondMarks over random pairs (median of per-pair times; the first
// individual's marks are made untimed); the same for one related and one
// unrelated pair. "reads" counts individuals processed (one NAME record read
// and one keyboard poll each).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_rng.h"
#include "database/name_file.h"
#include "relationship/computation.h"
#include "relationship/names.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/shared_block.h"
#include "bench/bench_rng.h"
#include "database/writers/writers.h"


namespace {

using relationship::rel;

constexpr int kPersons = 32767;
constexpr int kMainGenerations = 30;
constexpr int kSmallGenerations = 16;
constexpr int kSmallClan = 2767;
constexpr int kMainFounders = 1000;
constexpr int kPairs = 1000;

using bench::Rng;

struct Population {
  std::vector<writers::Person> persons;  // by ID - 1
  std::vector<int> mainleaves;           // IDs of the main clan's youngest generation
  std::vector<int> smallleaves;          // IDs of the small clan's youngest generation
};

// Generation sizes growing geometrically from first so that they add up to total.
std::vector<int> GenerationSizes(int total, int generations, int first) {
  double lo = 1.0, hi = 2.0;
  for (int k = 0; k < 60; k++) {
    double r = (lo + hi) / 2, sum = 0;
    for (int g = 0; g < generations; g++) sum += first * std::pow(r, g);
    (sum < total ? lo : hi) = r;
  }
  std::vector<int> sizes;
  int used = 0;
  for (int g = 0; g + 1 < generations; g++) {
    sizes.push_back(static_cast<int>(first * std::pow(lo, g)));
    used += sizes.back();
  }
  sizes.push_back(total - used);
  return sizes;
}

// Parents of one sex drawn from a generation: every one of them is drawn once
// before any is drawn again, so that everybody above the youngest generation
// has children and a leaf's ancestry fills the generations above it.
struct Deck {
  std::vector<int> all;   // indices of the generation's men (or women)
  std::vector<int> left;  // not yet drawn in this round
  int Draw(Rng& rng) {
    if (left.empty()) left = all;
    int k = rng.Below(static_cast<int>(left.size()));
    int chosen = left[k];
    left[k] = left.back();
    left.pop_back();
    return chosen;
  }
};

// One clan appended to persons, oldest generation first; the parent links are
// index + 1 into persons until Build renumbers them. Returns each generation's indices.
std::vector<std::vector<int>> AddClan(std::vector<writers::Person>& persons, int total, int generations, int founders,
                                      Rng& rng) {
  std::vector<std::vector<int>> gens;
  std::vector<Deck> fathers, mothers;  // by generation
  for (int size : GenerationSizes(total, generations, founders)) {
    int g = static_cast<int>(gens.size());
    std::vector<int> gen;
    Deck men, women;
    for (int i = 0; i < size; i++) {
      writers::Person p;
      p.sex = rng.Below(2) ? 'M' : 'F';
      p.given = "PERSON";
      p.surname = "CLAN";
      for (int side = 0; side < 2 && g > 0; side++) {
        int roll = rng.Below(20);
        if (roll == 0) continue;  // not recorded
        int from = (roll <= 2 && g >= 2) ? g - 2 : g - 1;
        Deck& deck = side == 0 ? fathers[from] : mothers[from];
        if (deck.all.empty()) continue;
        (side == 0 ? p.father : p.mother) = static_cast<int16_t>(deck.Draw(rng) + 1);
      }
      int index = static_cast<int>(persons.size());
      (p.sex == 'M' ? men : women).all.push_back(index);
      gen.push_back(index);
      persons.push_back(p);
    }
    gens.push_back(gen);
    fathers.push_back(men);
    mothers.push_back(women);
  }
  return gens;
}

Population Build() {
  Rng rng{20240601};
  std::vector<writers::Person> made;
  auto maingens = AddClan(made, kPersons - kSmallClan, kMainGenerations, kMainFounders, rng);
  auto smallgens = AddClan(made, kSmallClan, kSmallGenerations, 20, rng);
  // Shuffled IDs: index i becomes ID id[i].
  std::vector<int> id(made.size());
  for (size_t i = 0; i < id.size(); i++) id[i] = static_cast<int>(i) + 1;
  for (size_t i = id.size() - 1; i > 0; i--) std::swap(id[i], id[rng.Below(static_cast<int>(i) + 1)]);
  Population pop;
  pop.persons.resize(made.size());
  for (size_t i = 0; i < made.size(); i++) {
    writers::Person p = made[i];
    p.father = p.father ? static_cast<int16_t>(id[p.father - 1]) : 0;
    p.mother = p.mother ? static_cast<int16_t>(id[p.mother - 1]) : 0;
    pop.persons[id[i] - 1] = p;
  }
  for (int i : maingens.back()) pop.mainleaves.push_back(id[i]);
  for (int i : smallgens.back()) pop.smallleaves.push_back(id[i]);
  return pop;
}

Population pop;

// Individuals processed so far by the walks (each polls the keyboard once).
int Reads() { return shell::headless.polls; }

void MarkFresh(int first) {
  relationship::CreateRelMarks();
  if (!relationship::MarkAncestors(first)) std::abort();
}

void BM_MarkAncestorsFromLeaf(benchmark::State& state) {
  int leaf = pop.mainleaves.front();
  int reads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    relationship::CreateRelMarks();
    int before = Reads();
    state.ResumeTiming();
    benchmark::DoNotOptimize(relationship::MarkAncestors(leaf));
    reads = Reads() - before;
  }
  int marked = 0, deepest = 0;
  for (int m : rel.RelMark)
    if (m > 0) marked++, deepest = std::max(deepest, m - 1);
  state.counters["reads"] = reads;
  state.counters["ancestors"] = marked - 1;
  state.counters["generations"] = deepest;
}

// Runs one timed search plus clearing per iteration over the given pairs and
// reports the median, 90th percentile and largest per-pair time.
void SearchPairs(benchmark::State& state, const std::vector<std::pair<int, int>>& pairs) {
  std::vector<double> times;
  size_t next = 0;
  int marked = 0;
  long reads = 0, found = 0;
  for (auto _ : state) {
    auto [first, second] = pairs[next++ % pairs.size()];
    if (first != marked) {
      MarkFresh(first);
      marked = first;
    }
    int before = Reads();
    auto start = std::chrono::steady_clock::now();
    relationship::FindCommonAncestor(first, second);
    relationship::ClearSecondMarks();
    auto end = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1e6);
    reads += Reads() - before;
    found += first != second && rel.AncestorFound != 0;
  }
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["p90_us"] = times[times.size() * 9 / 10];
  state.counters["max_us"] = times.back();
  state.counters["reads"] = static_cast<double>(reads) / static_cast<double>(times.size());
  state.counters["related"] = static_cast<double>(found) / static_cast<double>(times.size());
}

void BM_SecondSearchRandomPairs(benchmark::State& state) {
  Rng rng{7};
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < kPairs; i++) pairs.emplace_back(1 + rng.Below(kPersons), 1 + rng.Below(kPersons));
  SearchPairs(state, pairs);
}

// Names the relationship of the pair, for the label.
std::string Code(int first, int second) {
  MarkFresh(first);
  relationship::FindCommonAncestor(first, second);
  relationship::ClearSecondMarks();
  const char sex = database::ReadIndividual(second).sex;
  std::string code = relationship::NameRelationship(rel.AGL, rel.RGL, sex, rel.CivilRules);
  code = code.substr(0, code.find(' '));
  return code.empty() ? "No Relation" : code;
}

void BM_SecondSearchRelatedPair(benchmark::State& state) {
  int first = pop.mainleaves.front(), second = pop.mainleaves.back();
  state.SetLabel(Code(first, second));
  SearchPairs(state, {{first, second}});
}

void BM_SecondSearchUnrelatedPair(benchmark::State& state) {
  int first = pop.mainleaves.front(), second = pop.smallleaves.front();
  state.SetLabel(Code(first, second));
  SearchPairs(state, {{first, second}});
}

BENCHMARK(BM_MarkAncestorsFromLeaf)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SecondSearchRandomPairs)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(kPairs);
BENCHMARK(BM_SecondSearchRelatedPair)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(kPairs);
BENCHMARK(BM_SecondSearchUnrelatedPair)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(kPairs);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "kinbench.XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  pop = Build();
  writers::NameFile file;
  file.persons = pop.persons;
  std::string path = folder + "/KINFOLIO.NAM";
  if (!writers::WriteBytes(path, writers::NameFileBytes(file))) return 1;
  shell::UseHeadlessConsole();
  shell::block = shell::DefaultSharedBlock();
  shell::block.filespec[2] = path;
  relationship::ResetRelationship();
  database::OpenNameFile();
  if (!database::db.fileok || database::db.npersons != kPersons) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  shell::ResetFiles();
  std::filesystem::remove_all(folder);
  return 0;
}
