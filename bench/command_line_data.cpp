// Writes a database for timing the command line as a whole process
// (`kintally --relate -`, `kintally --report surname`): NAME, MISC and INDEX
// files of 32,767 individuals, the default shared block naming them, and a
// list of random pairs.
//
//   bench_command_line_data FOLDER PAIRS SHAPE
//
// SHAPE is one of the tree shapes of bench/tree_shapes.h (realistic, full,
// closed), whose pairs are the benchmarks' own, or a number INLAW_PERCENT for
// the family below. Its clans descend from founder couples, 14 generations, oldest first. A child's
// father is a man of the generation above; its mother is a woman of the
// generation above with INLAW_PERCENT chance of being married in (her own
// parents unrecorded), as most wives are in a family tree; otherwise she
// descends from the clans too, and the ancestries of her children branch.
// With 0 every parent is recorded and ancestries fill whole generations (the
// worst case for the walks). IDs are shuffled so that walks read records all
// over the file. A fixed seed gives the same file on every machine.
//
// Surnames: 600, made of two syllables; a child takes its father's, founders
// and married-in wives have one of their own. Two in five individuals have a
// places record (a birth place for four in five of them, a death place for
// those born before the last three generations); each couple with a child
// has one marriage, as far as the MISC file's 32,767 records go. The INDEX
// lists everyone by surname, then given name, then ID.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/bench_rng.h"
#include "bench/tree_shapes.h"
#include "database/writers/writers.h"
#include "shell/shared_block.h"

namespace {

constexpr int kPersons = 32767;
constexpr int kGenerations = 14;
constexpr int kSurnames = 600;


using bench::Rng;

std::vector<writers::Person> Family(int inlaw, Rng& rng) {
  // Generation sizes grow by a fixed factor from 200 founders to the total.
  std::vector<int> sizes;
  double grow = 1.25;
  int used = 0;
  for (int g = 0; g < kGenerations; g++) {
    double size = 200;
    for (int k = 0; k < g; k++) size *= grow;
    sizes.push_back(static_cast<int>(size));
    used += sizes.back();
  }
  sizes.back() += kPersons - used;
  std::vector<writers::Person> persons;  // parents as index + 1, renumbered below
  std::vector<int> men, women;           // of the generation above
  for (int g = 0; g < kGenerations; g++) {
    std::vector<int> nextmen, nextwomen;
    for (int i = 0; i < sizes[g] && static_cast<int>(persons.size()) < kPersons; i++) {
      writers::Person p;
      p.sex = rng.Below(2) ? 'M' : 'F';
      p.given = "PERSON";
      p.birthyr = static_cast<int16_t>(1600 + 25 * g);
      p.surname = bench::Surname(rng.Below(kSurnames));
      if (g > 0) {
        p.father = static_cast<int16_t>(men[rng.Below(static_cast<int>(men.size()))] + 1);
        p.surname = persons[p.father - 1].surname;
        if (rng.Below(100) >= inlaw) p.mother = static_cast<int16_t>(women[rng.Below(static_cast<int>(women.size()))] + 1);
      }
      if (g + 3 < kGenerations) p.deathyr = static_cast<int16_t>(p.birthyr + 40 + rng.Below(40));
      (p.sex == 'M' ? nextmen : nextwomen).push_back(static_cast<int>(persons.size()));
      persons.push_back(p);
    }
    men = nextmen;
    women = nextwomen;
  }
  return bench::ShuffleIds(persons, rng);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: bench_command_line_data FOLDER PAIRS realistic|full|closed|INLAW_PERCENT\n", stderr);
    return 2;
  }
  std::string dir = argv[1];
  int pairs = std::atoi(argv[2]), inlaw = std::atoi(argv[3]);
  bench::TreeShape shape;
  const bool shaped = bench::TreeShapeNamed(argv[3], shape);
  Rng rng{20261222};
  writers::NameFile f;
  f.persons = shaped ? bench::MakeTree(shape) : Family(inlaw, rng);
  writers::MiscFile misc;
  // Places: a record for two in five individuals, in ID order. MISC record
  // numbers are 16-bit, so places and marriages share 32,767 records.
  for (size_t i = 0; i < f.persons.size(); i++) {
    if (rng.Below(5) >= 2) continue;
    writers::MiscRecord places;
    if (rng.Below(5) != 0) places.birthpl = "TOWN " + std::to_string(rng.Below(900));
    if (f.persons[i].deathyr != 0) places.deathpl = "TOWN " + std::to_string(rng.Below(900));
    misc.records.push_back(places);
    f.persons[i].miscrec = static_cast<int16_t>(misc.records.size());
  }
  // Marriages: one per couple with a child, chained per partner in order.
  std::map<std::pair<int, int>, int> couples;
  std::vector<int> lastmarriage(f.persons.size() + 1, 0);  // by ID: its last marriage record so far
  for (const writers::Person& child : f.persons) {
    if (child.father <= 0 || child.mother <= 0 || misc.records.size() >= 32767) continue;
    auto [it, added] = couples.emplace(std::make_pair(child.father, child.mother), 0);
    if (!added) continue;
    writers::MiscRecord m;
    m.marriage = true;
    m.spouse1 = child.father;
    m.spouse2 = child.mother;
    m.maryr = static_cast<int16_t>(child.birthyr - 2);
    m.marplace = static_cast<int16_t>(rng.Below(2));
    misc.records.push_back(m);
    const int k = static_cast<int>(misc.records.size());
    it->second = k;
    for (int side = 0; side < 2; side++) {
      const int id = side == 0 ? child.father : child.mother;
      const int before = lastmarriage[id];
      if (before == 0)
        f.persons[id - 1].marrec = static_cast<int16_t>(k);
      else if (misc.records[before - 1].spouse1 == id)
        misc.records[before - 1].next1 = static_cast<int16_t>(k);
      else
        misc.records[before - 1].next2 = static_cast<int16_t>(k);
      lastmarriage[id] = k;
    }
  }
  writers::IndexFile index;
  for (int id = 1; id <= static_cast<int>(f.persons.size()); id++) index.entries.push_back(static_cast<int16_t>(id));
  std::sort(index.entries.begin(), index.entries.end(), [&f](int16_t a, int16_t b) {
    const writers::Person &pa = f.persons[a - 1], &pb = f.persons[b - 1];
    return std::tie(pa.surname, pa.given, a) < std::tie(pb.surname, pb.given, b);
  });
  std::string list;
  if (shaped) list = bench::PairList(bench::RandomPairs(pairs, kPersons));
  for (int i = 0; i < pairs && !shaped; i++)
    list += std::to_string(rng.Below(kPersons) + 1) + " " + std::to_string(rng.Below(kPersons) + 1) + "\n";
  bool ok = writers::WriteBytes(dir + "/KINFOLIO.NAM", writers::NameFileBytes(f)) &&
            writers::WriteBytes(dir + "/KINFOLIO.MSC", writers::MiscFileBytes(misc)) &&
            writers::WriteBytes(dir + "/KINFOLIO.IDX", writers::IndexFileBytes(index)) &&
            shell::SaveSharedBlock(shell::DefaultSharedBlock(), dir + "/KINFOLIO.BLK") &&
            writers::WriteText(dir + "/pairs.txt", list);
  if (!ok) {
    std::fprintf(stderr, "bench_command_line_data: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
