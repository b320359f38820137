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
//
// Then, on each tree shape of bench/tree_shapes.h and the same 100,000 random
// pairs: the command line's list (`kintally --relate -`, RelateCommand in this
// process, answers to /dev/null) against a plain search of the same pairs
// compiled in here (fresh marks for every pair, one pair at a time, the
// numbers out), and the list with `--path` against the list without it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_rng.h"
#include "bench/plain_search.h"
#include "bench/tree_shapes.h"
#include "database/name_file.h"
#include "database/writers/writers.h"
#include "relationship/computation.h"
#include "relationship/names.h"
#include "relationship/relate_all.h"
#include "relationship/relate_command.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/shared_block.h"

extern char** environ;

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

// The tree shapes' NAME files, by TreeShape, and the pairs of every shape.
std::string shapefiles[3];
std::string mainfile;
constexpr int kListPairs = 100000;

// RelateCommand on the list; its seconds.
double TimeList(const std::string& list, bool path, std::FILE* out, bool all = false) {
  std::FILE* in = fmemopen(const_cast<char*>(list.data()), list.size(), "r");
  relationship::RelateRequest req{true, 0, 0, 0, path};
  req.all = all;
  auto start = std::chrono::steady_clock::now();
  int status = relationship::RelateCommand(req, in, out, stderr);
  std::fflush(out);
  auto end = std::chrono::steady_clock::now();
  std::fclose(in);
  if (status != 0) std::abort();
  return std::chrono::duration<double>(end - start).count();
}

// The plain search's numbers against the list's for every pair: the same
// search, or the comparison means nothing.
void CheckSameAnswers(const std::vector<std::pair<int, int>>& pairs, const std::string& list) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* answers = open_memstream(&text, &size);
  TimeList(list, false, answers);
  std::fclose(answers);
  bench::Plain t = bench::LoadPlain();
  size_t at = 0;
  for (auto [first, second] : pairs) {
    std::string line(text + at, std::strchr(text + at, '\n') - (text + at));
    at += line.size() + 1;
    std::vector<std::string> f;
    for (size_t a = 0, b; a <= line.size(); a = b + 1) {
      b = line.find('\t', a);
      if (b == std::string::npos) b = line.size();
      f.push_back(line.substr(a, b - a));
    }
    char* plain = nullptr;
    size_t plainsize = 0;
    std::FILE* one = open_memstream(&plain, &plainsize);
    bench::PlainPair(t, first, second, one);
    std::fclose(one);
    std::string want = f[0] + "\t" + f[1] + "\t" + f[3] + "\t" + (f[4].empty() ? "0" : f[4]) + "\t" +
                       (f[5].empty() ? "0" : f[5]) + "\n";
    if (want != plain) {
      std::fprintf(stderr, "plain search differs: %s against %s", plain, want.c_str());
      std::abort();
    }
    std::free(plain);
  }
  std::free(text);
}

// The NAME file of tree shape n opened, and its random pairs.
std::vector<std::pair<int, int>> OpenShape(int n) {
  shell::block.filespec[2] = shapefiles[n];
  database::OpenNameFile();
  if (!database::db.fileok) std::abort();
  return bench::RandomPairs(kListPairs, database::db.npersons);
}

// Each iteration answers the 100,000 pairs four ways: the list, the list with
// paths, and the plain search (twice, before and after, to even out the
// machine's drift). Time is the list's.
void BM_ListAgainstPlain(benchmark::State& state) {
  const auto shape = static_cast<bench::TreeShape>(state.range(0));
  const auto pairs = OpenShape(static_cast<int>(state.range(0)));
  const std::string list = bench::PairList(pairs);
  CheckSameAnswers(pairs, list);
  std::FILE* devnull = std::fopen("/dev/null", "w");
  double listtime = 0, pathtime = 0, plaintime = 0;
  long rounds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bench::Plain t = bench::LoadPlain();
    for (auto [first, second] : pairs) bench::PlainPair(t, first, second, devnull);
    std::fflush(devnull);
    double plain = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double one = TimeList(list, false, devnull);
    double path = TimeList(list, true, devnull);
    start = std::chrono::steady_clock::now();
    t = bench::LoadPlain();
    for (auto [first, second] : pairs) bench::PlainPair(t, first, second, devnull);
    std::fflush(devnull);
    plain = (plain + std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()) / 2;
    state.SetIterationTime(one);
    listtime += one;
    pathtime += path;
    plaintime += plain;
    rounds++;
  }
  std::fclose(devnull);
  state.SetLabel(bench::TreeShapeName(shape));
  state.counters["list_s"] = listtime / rounds;
  state.counters["plain_s"] = plaintime / rounds;
  state.counters["path_s"] = pathtime / rounds;
  state.counters["list_to_plain"] = listtime / plaintime;
  state.counters["path_to_list"] = pathtime / listtime;
  // The other benchmarks' file again.
  shell::block.filespec[2] = mainfile;
  database::OpenNameFile();
}

// `--relate - --all` on the same 100,000 pairs, against the list without
// --all in the same iteration. Afterwards each pair is timed alone, for the
// slowest one (the bound a pair takes), and its relationships counted.
void BM_AllListAgainstList(benchmark::State& state) {
  const auto shape = static_cast<bench::TreeShape>(state.range(0));
  const auto pairs = OpenShape(static_cast<int>(state.range(0)));
  const std::string list = bench::PairList(pairs);
  std::FILE* devnull = std::fopen("/dev/null", "w");
  double alltime = 0, listtime = 0;
  long rounds = 0;
  for (auto _ : state) {
    const double one = TimeList(list, false, devnull);
    const double all = TimeList(list, false, devnull, true);
    state.SetIterationTime(all);
    alltime += all;
    listtime += one;
    rounds++;
  }
  std::fclose(devnull);
  relationship::PairWalks w{};
  relationship::PreparePairWalks(w, false);
  relationship::AllWalks walks;
  relationship::PrepareAllWalks(walks);
  const relationship::RelateRequest req{true, 0, 0, 0, false};
  double worst = 0;
  long lines = 0, related = 0, most = 0;
  std::string out;
  for (auto [first, second] : pairs) {
    out.clear();
    const auto start = std::chrono::steady_clock::now();
    relationship::AppendAllAnswers(out, w, walks, first, second, req);
    worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    const long n = static_cast<long>(std::count(out.begin(), out.end(), '\n'));
    if (out.find("\tNo Relation\t") == std::string::npos && out.find("\tSame Person\t") == std::string::npos) {
      lines += n;
      related++;
      most = std::max(most, n);
    }
  }
  state.SetLabel(bench::TreeShapeName(shape));
  state.counters["all_s"] = alltime / rounds;
  state.counters["list_s"] = listtime / rounds;
  state.counters["all_to_list"] = alltime / listtime;
  state.counters["worst_pair_ms"] = worst * 1000;
  state.counters["ways_per_related_pair"] = related ? static_cast<double>(lines) / related : 0;
  state.counters["most_lines"] = static_cast<double>(most);
  shell::block.filespec[2] = mainfile;
  database::OpenNameFile();
}

// A program built beside this benchmark.
std::string Beside(const char* program) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / program).string();
}

// Runs words (the program first) as a new process in folder, standard input
// from input, standard output to output; false when it cannot start or fails.
// Adds its wall and processor seconds to wall and cpu.
bool RunProcess(const std::vector<std::string>& words, const std::string& folder, const std::string& input,
                const std::string& output, double& wall, double& cpu) {
  std::vector<std::string> w = words;
  std::vector<char*> argv;
  for (std::string& x : w) argv.push_back(x.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addchdir_np(&io, folder.c_str());
  posix_spawn_file_actions_addopen(&io, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&io, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const bool started = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&io);
  int status = 0;
  struct rusage used{};
  const bool ok = started && wait4(pid, &status, 0, &used) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  cpu += static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
         static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
  return ok;
}

// The folder of a shape's database for the whole processes: NAME, MISC and
// INDEX files, the default block and the 100,000 pairs, written by
// bench_command_line_data (the benchmark's own tree and pairs); "" on failure.
std::string ProcessFolder(bench::TreeShape shape) {
  static std::string folders[3];
  std::string& folder = folders[static_cast<int>(shape)];
  if (!folder.empty()) return folder;
  const std::string made = std::filesystem::path(mainfile).parent_path() / (std::string("process_") + bench::TreeShapeName(shape));
  double wall = 0, cpu = 0;
  std::filesystem::create_directory(made);
  if (!RunProcess({Beside("bench_command_line_data"), made, std::to_string(kListPairs), bench::TreeShapeName(shape)},
                  made, "/dev/null", "/dev/null", wall, cpu))
    return "";
  // Both programs answer every pair.
  for (const char* program : {"kintally", "bench_plain_relate"}) {
    std::vector<std::string> words{Beside(program)};
    if (std::strcmp(program, "kintally") == 0)
      words.insert(words.end(), {"--relate", "-"});
    else
      words.push_back("KINFOLIO.NAM");
    if (!RunProcess(words, made, "pairs.txt", "answers.txt", wall, cpu)) return "";
    std::FILE* f = std::fopen((made + "/answers.txt").c_str(), "r");
    long lines = 0;
    for (int c; f != nullptr && (c = std::fgetc(f)) != EOF;) lines += c == '\n';
    if (f != nullptr) std::fclose(f);
    if (lines != kListPairs) return "";
  }
  return folder = made;
}

// BM_ListAgainstPlain as whole processes: `kintally --relate -` (the
// program as a user starts it: its libraries loaded, the block and the NAME
// file read and packed, the answers written) against bench_plain_relate,
// the plain search above as a program of its own, on the same files and
// pairs, answers to /dev/null. Each iteration runs the plain program, kintally
// and the plain program again (to even out the machine's drift). Time is
// kintally's wall time.
void BM_ListAgainstPlainProcess(benchmark::State& state) {
  const auto shape = static_cast<bench::TreeShape>(state.range(0));
  const std::string folder = ProcessFolder(shape);
  if (folder.empty()) {
    state.SkipWithError("the database or a program's answers could not be made");
    return;
  }
  const std::vector<std::string> list{Beside("kintally"), "--relate", "-"};
  const std::vector<std::string> plain{Beside("bench_plain_relate"), "KINFOLIO.NAM"};
  double listwall = 0, listcpu = 0, plainwall = 0, plaincpu = 0;
  long rounds = 0;
  for (auto _ : state) {
    double wall = 0, cpu = 0, before = listwall;
    bool ok = RunProcess(plain, folder, "pairs.txt", "/dev/null", plainwall, plaincpu) &&
              RunProcess(list, folder, "pairs.txt", "/dev/null", listwall, listcpu) &&
              RunProcess(plain, folder, "pairs.txt", "/dev/null", wall, cpu);
    if (!ok) {
      state.SkipWithError("a program failed");
      break;
    }
    plainwall += wall;
    plaincpu += cpu;
    state.SetIterationTime(listwall - before);
    rounds++;
  }
  if (rounds == 0) return;
  state.SetLabel(bench::TreeShapeName(shape));
  // Each plain figure is the mean of its two runs a round.
  state.counters["list_s"] = listwall / rounds;
  state.counters["plain_s"] = plainwall / (2 * rounds);
  state.counters["list_to_plain"] = listwall / (plainwall / 2);
  state.counters["list_cpu_s"] = listcpu / rounds;
  state.counters["plain_cpu_s"] = plaincpu / (2 * rounds);
  state.counters["cpu_list_to_plain"] = listcpu / (plaincpu / 2);
}

BENCHMARK(BM_MarkAncestorsFromLeaf)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SecondSearchRandomPairs)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(kPairs);
BENCHMARK(BM_SecondSearchRelatedPair)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(kPairs);
BENCHMARK(BM_SecondSearchUnrelatedPair)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(kPairs);
BENCHMARK(BM_ListAgainstPlain)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_AllListAgainstList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_ListAgainstPlainProcess)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = bench::MakeBenchFolder();
  if (folder.empty()) return 1;
  pop = Build();
  writers::NameFile file;
  file.persons = pop.persons;
  std::string path = folder + "/KINFOLIO.NAM";
  if (!writers::WriteBytes(path, writers::NameFileBytes(file))) return 1;
  mainfile = path;
  for (auto shape : {bench::TreeShape::realistic, bench::TreeShape::full, bench::TreeShape::closed}) {
    writers::NameFile tree;
    tree.persons = bench::MakeTree(shape);
    shapefiles[static_cast<int>(shape)] = folder + "/" + bench::TreeShapeName(shape) + ".NAM";
    if (!writers::WriteBytes(shapefiles[static_cast<int>(shape)], writers::NameFileBytes(tree))) return 1;
  }
  bench::UseBenchConsole();
  shell::block.filespec[shell::kFileName] = path;
  relationship::ResetRelationship();
  database::OpenNameFile();
  if (!database::db.fileok || database::db.npersons != kPersons) return 1;
  return bench::RunBenchmarksIn(folder, false, argc, argv);
}
