// kinbuild over a generated GEDCOM file of 32,767 individuals and 11,997
// families (about 5 MB).
//
// Ten generations of about 3,277 individuals; in each of the first nine, 1,333
// families of a man and a woman of that generation (some marry twice), and
// every individual of the next generation is a child of one of them, so a
// leaf has pedigree collapse from the sixth generation up. Each individual
// has a name (one in twenty with accented letters, one in a hundred in
// Cyrillic, which goes through the transliteration), sex, birth date and
// place, and for seven in ten a death date and place; each family a marriage
// date and place. Fixed seed.
//
// Reported: the whole import from the file's bytes (decoding, lines, family
// model, MISC and INDEX, the bytes of the three files), the same with the
// files written to disk, and the relative table of one individual for each
// kind of table, with the file written; and the whole kinbuild process
// (BM_KinbuildProcess) for an import, two tables and a selection.
//
// "kinbuild_bench --write-gedcom FILE" writes the file and exits.
//
// Two smaller families besides: 2,000 individuals with Latin names, and the
// same with 60 of them in Han script (Chinese and Japanese), each side timed
// on its first import in the process too, when any one-time cost falls; the
// same with 60 in Cyrillic and 60 in Greek against all in ASCII, in process
// and as whole processes; and
// the inputs that once cost quadratic time (a child in many families, a
// couple married many times, many ADOP events), each imported at N and 2N in
// one iteration so that the ratio holds on any machine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_rng.h"
#include "database/writers/relatives.h"
#include "database/writers/writers.h"
#include "tools/kinbuild/database_input.h"
#include "tools/kinbuild/import.h"

extern char** environ;

namespace {

constexpr int kPersons = 32767;
constexpr int kGenerations = 10;
constexpr int kFamiliesPerGeneration = 1333;

using Random = bench::Rng;

const char* const kSurnames[] = {"Ashdown", "Bellamy", "Carrow", "Dunstan", "Elwood", "Fenwick", "Garland", "Hartley",
                                 "Ingram", "Jessop", "Kemble", "Lockwood", "Marlowe", "Newbold", "Ormsby", "Pelham",
                                 "Quarles", "Radley", "Selwyn", "Thorne", "Upton", "Varley", "Whitby", "Yardley"};
const char* const kAccented[] = {"Müller", "Gómez", "Lefèvre", "Åberg", "Nuñez", "Brontë"};
const char* const kCyrillic[] = {"Иванов", "Петрова", "Смирнов", "Кузнецова"};
const char* const kGiven[] = {"John", "William", "Thomas", "George", "James", "Henry", "Mary", "Anne",
                              "Elizabeth", "Sarah", "Margaret", "Jane", "Charles", "Emma", "Alice", "Edward"};
const char* const kPlaces[] = {"York, Yorkshire, England", "Bath, Somerset", "Lübeck", "Ghent, Flanders",
                               "Boston, Lincolnshire", "Kilkenny, Ireland", "Århus, Denmark"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string Date(Random& r, int year) {
  return std::to_string(1 + r.Below(28)) + " " + kMonths[r.Below(12)] + " " + std::to_string(year);
}

std::string MakeGedcom() {
  Random r{0x5EED};
  const int pergen = kPersons / kGenerations;
  std::vector<int> gen(kPersons + 1), famc(kPersons + 1, 0);
  std::vector<char> sex(kPersons + 1);
  std::vector<std::vector<int>> fams(kPersons + 1);
  for (int id = 1; id <= kPersons; id++) {
    gen[id] = std::min((id - 1) / pergen, kGenerations - 1);
    sex[id] = r.Below(2) ? 'M' : 'F';
  }
  struct Fam {
    int husb, wife, year;
    std::vector<int> chil;
  };
  std::vector<Fam> families;
  for (int g = 0; g + 1 < kGenerations; g++) {
    const int first = g * pergen + 1, firstfam = static_cast<int>(families.size());
    for (int k = 0; k < kFamiliesPerGeneration; k++) {
      int h, w;
      do h = first + r.Below(pergen); while (sex[h] != 'M');
      do w = first + r.Below(pergen); while (sex[w] != 'F');
      families.push_back(Fam{h, w, 1600 + 25 * g + 20, {}});
      fams[h].push_back(static_cast<int>(families.size()));
      fams[w].push_back(static_cast<int>(families.size()));
    }
    const int last = g + 2 == kGenerations ? kPersons : first + 2 * pergen - 1;
    for (int c = first + pergen; c <= last; c++) {
      int f = firstfam + r.Below(kFamiliesPerGeneration);
      families[f].chil.push_back(c);
      famc[c] = f + 1;
    }
  }
  std::string t = "0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
  t.reserve(6 << 20);
  for (int id = 1; id <= kPersons; id++) {
    int pick = r.Below(100);
    const char* surname = pick < 1   ? kCyrillic[r.Below(4)]
                          : pick < 6 ? kAccented[r.Below(6)]
                                     : kSurnames[r.Below(static_cast<int>(std::size(kSurnames)))];
    int born = 1600 + 25 * gen[id] + r.Below(20);
    t += "0 @I" + std::to_string(id) + "@ INDI\n1 NAME " + kGiven[r.Below(16)] + " /" + surname + "/\n1 SEX " +
         sex[id] + "\n1 BIRT\n2 DATE " + Date(r, born) + "\n2 PLAC " + kPlaces[r.Below(7)] + "\n";
    if (r.Below(10) < 7)
      t += "1 DEAT\n2 DATE " + Date(r, born + 20 + r.Below(60)) + "\n2 PLAC " + kPlaces[r.Below(7)] + "\n";
    if (famc[id]) t += "1 FAMC @F" + std::to_string(famc[id]) + "@\n";
    for (int f : fams[id]) t += "1 FAMS @F" + std::to_string(f) + "@\n";
  }
  for (size_t f = 0; f < families.size(); f++) {
    const Fam& x = families[f];
    t += "0 @F" + std::to_string(f + 1) + "@ FAM\n1 HUSB @I" + std::to_string(x.husb) + "@\n1 WIFE @I" +
         std::to_string(x.wife) + "@\n";
    for (int c : x.chil) t += "1 CHIL @I" + std::to_string(c) + "@\n";
    t += "1 MARR\n2 DATE " + Date(r, x.year) + "\n2 PLAC " + kPlaces[r.Below(7)] + "\n";
  }
  return t + "0 TRLR\n";
}

const std::vector<uint8_t>& Gedcom() {
  static const std::vector<uint8_t> bytes = [] {
    std::string t = MakeGedcom();
    return std::vector<uint8_t>(t.begin(), t.end());
  }();
  return bytes;
}

const char* const kHanSurnames[] = {"张", "王", "李", "赵", "陈", "刘", "山田", "田中", "佐藤", "鈴木", "高橋", "長谷川"};
const char* const kHanGiven[] = {"伟", "芳", "秀英", "敏", "静", "太郎", "花子", "健", "明", "小龍"};
const char* const kCyrillicSurnames[] = {"Иванов", "Петрова", "Смирнов", "Кузнецова", "Яковлев", "Попова",
                                         "Соколов", "Лебедева", "Жуков", "Щербаков", "Шевченко", "Чернова"};
const char* const kCyrillicGiven[] = {"Мария", "Сергей", "Анна", "Дмитрий", "Юлия", "Фёдор", "Ольга", "Илья", "Наталья", "Пётр"};
const char* const kGreekSurnames[] = {"Παππάς", "Παπαδόπουλος", "Οικονόμου", "Γεωργίου", "Νικολάου", "Αθανασίου",
                                      "Χριστοδούλου", "Ευαγγέλου", "Θεοδωρίδης", "Ψαρρά", "Βλάχος", "Ζαφειρίου"};
const char* const kGreekGiven[] = {"Σωκράτης", "Ελένη", "Γεώργιος", "Μαρία", "Δημήτριος", "Αικατερίνη",
                                   "Ευάγγελος", "Θεόδωρος", "Χρυσούλα", "Φώτιος"};

// The scripts of the smaller families' names besides Latin.
enum class Script { latin, han, cyrillic_greek };

// 2,000 individuals in 500 families of a couple and two children; with han,
// every 33rd individual (60 in all) has a name in Han script; with
// cyrillic_greek, every 33rd a name in Cyrillic and every 33rd from the 17th
// one in Greek (60 each).
std::vector<uint8_t> NamesGedcom(Script script) {
  constexpr int kPeople = 2000;
  Random r{0x4A11};
  std::string t = "0 HEAD\n1 CHAR UTF-8\n";
  for (int id = 1; id <= kPeople; id++) {
    const int fam = (id - 1) / 4 + 1, role = (id - 1) % 4;
    const bool first = id % 33 == 0, second = id % 33 == 17 && id <= 33 * 60;
    std::string surname = kSurnames[r.Below(static_cast<int>(std::size(kSurnames)))];
    std::string given = kGiven[r.Below(16)];
    if (script == Script::han && first) {
      surname = kHanSurnames[r.Below(12)];
      given = kHanGiven[r.Below(10)];
    } else if (script == Script::cyrillic_greek && (first || second)) {
      surname = first ? kCyrillicSurnames[r.Below(12)] : kGreekSurnames[r.Below(12)];
      given = first ? kCyrillicGiven[r.Below(10)] : kGreekGiven[r.Below(10)];
    }
    t += "0 @I" + std::to_string(id) + "@ INDI\n1 NAME " + given + " /" + surname + "/\n1 SEX " +
         (role == 1 ? "F" : "M") + "\n1 BIRT\n2 DATE " + Date(r, 1800 + r.Below(100)) + "\n2 PLAC " +
         kPlaces[r.Below(7)] + "\n" + (role < 2 ? "1 FAMS @F" : "1 FAMC @F") + std::to_string(fam) + "@\n";
  }
  for (int f = 1; f <= kPeople / 4; f++) {
    const int h = 4 * f - 3;
    t += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + std::to_string(h) + "@\n1 WIFE @I" +
         std::to_string(h + 1) + "@\n1 CHIL @I" + std::to_string(h + 2) + "@\n1 CHIL @I" + std::to_string(h + 3) +
         "@\n1 MARR\n2 DATE " + Date(r, 1820 + r.Below(60)) + "\n";
  }
  t += "0 TRLR\n";
  return std::vector<uint8_t>(t.begin(), t.end());
}

double ImportMs(const std::vector<uint8_t>& bytes, std::string& error) {
  kinbuild::ImportResult r;
  kinbuild::Messages msgs;
  const auto t0 = std::chrono::steady_clock::now();
  bool ok = kinbuild::ImportGedcom(bytes, false, r, msgs, error);
  const auto t1 = std::chrono::steady_clock::now();
  return ok ? std::chrono::duration<double, std::milli>(t1 - t0).count() : -1;
}

// Import of the 2,000 individuals: arg 0 Latin names only, 1 with 60 in Han script.
void BM_ImportNames(benchmark::State& state) {
  static const std::vector<uint8_t> latin = NamesGedcom(Script::latin), han = NamesGedcom(Script::han);
  const std::vector<uint8_t>& bytes = state.range(0) ? han : latin;
  static double first[2] = {0, 0};
  std::string error;
  if (first[state.range(0)] == 0) first[state.range(0)] = ImportMs(bytes, error);
  for (auto _ : state)
    if (ImportMs(bytes, error) < 0) state.SkipWithError(error.c_str());
  state.counters["first_ms"] = first[state.range(0)];
}
BENCHMARK(BM_ImportNames)->ArgName("han")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The 2,000 individuals with 60 names in Cyrillic and 60 in Greek against the
// same file with those names in ASCII, each iteration importing both. The
// first import of each in this process (ASCII first) is reported apart, since
// a cost paid once per process falls there.
void BM_ScriptNames(benchmark::State& state) {
  static const std::vector<uint8_t> ascii = NamesGedcom(Script::latin), scripts = NamesGedcom(Script::cyrillic_greek);
  std::string error;
  static const double firstascii = ImportMs(ascii, error), firstscripts = ImportMs(scripts, error);
  double asciims = 0, scriptsms = 0;
  for (auto _ : state) {
    const double a = ImportMs(ascii, error), b = ImportMs(scripts, error);
    if (a < 0 || b < 0) state.SkipWithError(error.c_str());
    asciims += a;
    scriptsms += b;
  }
  state.counters["ascii_ms"] = benchmark::Counter(asciims, benchmark::Counter::kAvgIterations);
  state.counters["scripts_ms"] = benchmark::Counter(scriptsms, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = scriptsms / asciims;
  state.counters["first_ratio"] = firstscripts / firstascii;
}
BENCHMARK(BM_ScriptNames)->Unit(benchmark::kMillisecond);

// Inputs with one individual in many records: 0 a child listed by N families
// (and its FAMC to each), 1 a couple married N times, 2 a child with N FAMC
// links each named by an ADOP event.
std::vector<uint8_t> ManyLinksGedcom(int kind, int n) {
  std::string t = "0 HEAD\n1 CHAR ASCII\n0 @I1@ INDI\n1 NAME Ann /Able/\n1 SEX F\n";
  t.reserve(static_cast<size_t>(n) * 48 + 256);
  for (int k = 1; k <= n; k++) {
    const std::string f = "@F" + std::to_string(k) + "@";
    t += kind == 1 ? "1 FAMS " + f + "\n" : "1 FAMC " + f + "\n";
    if (kind == 2) t += "1 ADOP\n2 FAMC " + f + "\n3 ADOP WIFE\n";
  }
  t += "0 @I2@ INDI\n1 NAME Bob /Brown/\n1 SEX M\n";
  for (int k = 1; k <= n; k++) {
    t += "0 @F" + std::to_string(k) + "@ FAM\n1 HUSB @I2@\n";
    // One partner only where the child is the point, so the families are no marriages.
    t += kind == 1 ? "1 WIFE @I1@\n1 MARR\n2 DATE " + std::to_string(1800 + k % 100) + "\n" : "1 CHIL @I1@\n";
  }
  t += "0 TRLR\n";
  return std::vector<uint8_t>(t.begin(), t.end());
}

// The ratio is of the fastest iteration of each side: a machine shared with
// other work only ever adds time.
void BM_DoublingCost(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
  const std::vector<uint8_t> once = ManyLinksGedcom(kind, n), twice = ManyLinksGedcom(kind, 2 * n);
  double ms1 = 1e30, ms2 = 1e30;
  std::string error;
  for (auto _ : state) {
    double a = ImportMs(once, error), b = ImportMs(twice, error);
    if (a < 0 || b < 0) state.SkipWithError(error.c_str());
    ms1 = std::min(ms1, a);
    ms2 = std::min(ms2, b);
  }
  state.counters["ms_N"] = ms1;
  state.counters["ms_2N"] = ms2;
  state.counters["ratio"] = ms2 / ms1;
}
BENCHMARK(BM_DoublingCost)
    ->ArgNames({"kind", "N"})
    ->Args({0, 160000})
    ->Args({1, 16000})
    ->Args({2, 80000})
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);

// A private folder for the written files, removed at exit.
const std::string& Folder() {
  static const std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "kinbuild_bench.XXXXXX").string();
    if (mkdtemp(t.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return t;
  }();
  return dir;
}

kinbuild::DatabasePaths Paths() {
  const std::string& d = Folder();
  return {.name = d + "/KINFOLIO.NAM", .misc = d + "/KINFOLIO.MSC", .index = d + "/KINFOLIO.IDX",
          .relwork = d + "/KINFOLIO.REL", .select = d + "/KINFOLIO.SEL", .idmap = d + "/KINFOLIO.CSV", .lock = d + "/KINFOLIO.LCK"};
}

void BM_Import(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = Gedcom();
  for (auto _ : state) {
    kinbuild::ImportResult r;
    kinbuild::Messages msgs;
    std::string error;
    if (!kinbuild::ImportGedcom(bytes, false, r, msgs, error)) state.SkipWithError(error.c_str());
    writers::Bytes name = writers::NameFileBytes(r.files.name);
    writers::Bytes misc = writers::MiscFileBytes(r.files.misc);
    writers::Bytes index = writers::IndexFileBytes(r.files.index);
    benchmark::DoNotOptimize(name.data() + misc.size() + index.size());
    state.counters["individuals"] = static_cast<double>(r.model.persons.size());
    state.counters["families"] = r.model.families;
    state.counters["reports"] = static_cast<double>(msgs.lines.size());
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);

void BM_ImportAndWrite(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = Gedcom();
  for (auto _ : state) {
    kinbuild::ImportResult r;
    kinbuild::Messages msgs;
    std::string error;
    if (!kinbuild::ImportGedcom(bytes, false, r, msgs, error) || !kinbuild::WriteDatabase(r.files, Paths(), error))
      state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_ImportAndWrite)->Unit(benchmark::kMillisecond);

// Relative tables: kind, root, generations (0 = all).
void BM_Relatives(benchmark::State& state) {
  static const kinbuild::NameData names = [] {
    kinbuild::ImportResult r;
    kinbuild::Messages msgs;
    std::string error;
    kinbuild::ImportGedcom(Gedcom(), false, r, msgs, error);
    kinbuild::WriteDatabase(r.files, Paths(), error);
    kinbuild::NameData n;
    if (!kinbuild::LoadNameData(Paths().name, n, error)) std::abort();
    return n;
  }();
  const auto kind = static_cast<writers::RelativeKind>(state.range(0));
  const int generations = static_cast<int>(state.range(2));
  // Root 0: a founder with children (the father of generation 1's first individual).
  const int root = state.range(1) > 0 ? static_cast<int>(state.range(1)) : names.persons[kPersons / kGenerations].father;
  for (auto _ : state) {
    writers::RelWorkFile table;
    std::memcpy(table.setstamp, names.setstamp, 6);
    writers::RelativeSummary sum;
    std::string error;
    if (!writers::MakeRelativeTable(names.persons, root, kind, generations, table, sum, error))
      state.SkipWithError(error.c_str());
    if (!writers::WriteBytes(Paths().relwork, writers::RelWorkFileBytes(table))) state.SkipWithError("write");
    state.counters["entries"] = sum.entries;
    state.counters["ancestors"] = sum.ancestors;
  }
}
constexpr int kLeaf = kPersons, kFounder = 0;
BENCHMARK(BM_Relatives)
    ->ArgNames({"kind", "root", "gens"})
    ->Args({static_cast<int>(writers::RelativeKind::ancestors), kLeaf, 0})
    ->Args({static_cast<int>(writers::RelativeKind::descendants), kFounder, 3})
    ->Args({static_cast<int>(writers::RelativeKind::descendants), kFounder, 4})
    ->Args({static_cast<int>(writers::RelativeKind::both), kLeaf, 6})
    ->Args({static_cast<int>(writers::RelativeKind::both), kLeaf, 3})
    ->Unit(benchmark::kMillisecond);

// Runs kinbuild with args in the current folder, its output thrown away;
// false when it cannot start or fails. used gets its processor time.
bool RunKinbuild(const std::vector<std::string>& args, struct rusage& used) {
  static const std::string program =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kinbuild").string();
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const bool started = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  return started && wait4(pid, &status, 0, &used) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The whole kinbuild process, a new one each time, from start to exit, in the
// benchmark's folder: 0 the import of the file, 1 the table of a leaf over 6
// generations, 2 a leaf's ancestors, 3 a selection by surname (the database
// of 1-3 imported once before). Counter: the process's own processor time.
// (Its peak memory is left out: after a spawn the kernel counts the parent's
// pages in it.)
void BM_KinbuildProcess(benchmark::State& state) {
  static const std::string gedcom = [] {
    const std::string path = Folder() + "/bench.ged";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(Gedcom().data(), 1, Gedcom().size(), f) != Gedcom().size() || std::fclose(f) != 0)
      std::abort();
    return path;
  }();
  if (chdir(Folder().c_str()) != 0) std::abort();
  const std::string leaf = std::to_string(kPersons);
  const std::vector<std::string> kRuns[] = {{"import", gedcom},
                                            {"relatives", "--generations", "6", leaf},
                                            {"relatives", "--ancestors", leaf},
                                            {"select", "--surname", "Ashdown"}};
  const std::vector<std::string>& args = kRuns[state.range(0)];
  struct rusage used{};
  if (state.range(0) > 0 && !RunKinbuild(kRuns[0], used)) state.SkipWithError("kinbuild import failed");
  double cpu = 0;
  for (auto _ : state) {
    if (!RunKinbuild(args, used)) {
      state.SkipWithError("kinbuild failed");
      break;
    }
    cpu += used.ru_utime.tv_sec * 1e3 + used.ru_utime.tv_usec / 1e3 + used.ru_stime.tv_sec * 1e3 +
           used.ru_stime.tv_usec / 1e3;
  }
  state.counters["process_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KinbuildProcess)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Milliseconds of wall time of `kinbuild import FILE`, a new process; -1 when it fails.
double ImportProcessMs(const std::string& file) {
  struct rusage used{};
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = RunKinbuild({"import", file}, used);
  return ok ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() : -1;
}

// BM_ScriptNames as whole processes: `kinbuild import` of either file, a new
// process for each, both in every iteration.
void BM_ScriptNamesProcess(benchmark::State& state) {
  const std::string ascii = Folder() + "/ascii.ged", scripts = Folder() + "/scripts.ged";
  for (auto [path, script] : {std::pair{ascii, Script::latin}, std::pair{scripts, Script::cyrillic_greek}}) {
    const std::vector<uint8_t> bytes = NamesGedcom(script);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
      std::abort();
  }
  if (chdir(Folder().c_str()) != 0) std::abort();
  double asciims = 0, scriptsms = 0;
  for (auto _ : state) {
    const double a = ImportProcessMs(ascii), b = ImportProcessMs(scripts);
    if (a < 0 || b < 0) {
      state.SkipWithError("kinbuild import failed");
      break;
    }
    asciims += a;
    scriptsms += b;
  }
  state.counters["ascii_ms"] = benchmark::Counter(asciims, benchmark::Counter::kAvgIterations);
  state.counters["scripts_ms"] = benchmark::Counter(scriptsms, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = scriptsms / asciims;
}
BENCHMARK(BM_ScriptNamesProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-gedcom") == 0) {
    FILE* f = std::fopen(argv[2], "wb");
    if (f == nullptr || std::fwrite(Gedcom().data(), 1, Gedcom().size(), f) != Gedcom().size() || std::fclose(f) != 0)
      return 1;
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
