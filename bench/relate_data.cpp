// Writes a database for timing `kintally --relate -` as a whole process:
// a NAME file of 32,767 individuals, the default shared block naming it, and
// a list of random pairs.
//
//   bench_relate_data FOLDER PAIRS INLAW_PERCENT
//
// Clans descend from founder couples, 14 generations, oldest first. A child's
// father is a man of the generation above; its mother is a woman of the
// generation above with INLAW_PERCENT chance of being married in (her own
// parents unrecorded), as most wives are in a family tree; otherwise she
// descends from the clans too, and the ancestries of her children branch.
// With 0 every parent is recorded and ancestries fill whole generations (the
// worst case for the walks). IDs are shuffled so that walks read records all
// over the file. A fixed seed gives the same file on every machine.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_rng.h"
#include "database/writers/writers.h"
#include "shell/shared_block.h"

namespace {

constexpr int kPersons = 32767;
constexpr int kGenerations = 14;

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
      p.surname = "CLAN";
      p.birthyr = static_cast<int16_t>(1600 + 25 * g);
      if (g > 0) {
        p.father = static_cast<int16_t>(men[rng.Below(static_cast<int>(men.size()))] + 1);
        if (rng.Below(100) >= inlaw) p.mother = static_cast<int16_t>(women[rng.Below(static_cast<int>(women.size()))] + 1);
      }
      (p.sex == 'M' ? nextmen : nextwomen).push_back(static_cast<int>(persons.size()));
      persons.push_back(p);
    }
    men = nextmen;
    women = nextwomen;
  }
  // Shuffle the IDs, keeping the links.
  std::vector<int> id(persons.size());
  for (size_t i = 0; i < id.size(); i++) id[i] = static_cast<int>(i);
  for (size_t i = id.size() - 1; i > 0; i--) std::swap(id[i], id[rng.Below(static_cast<int>(i + 1))]);
  std::vector<writers::Person> out(persons.size());
  for (size_t i = 0; i < persons.size(); i++) {
    writers::Person p = persons[i];
    if (p.father) p.father = static_cast<int16_t>(id[p.father - 1] + 1);
    if (p.mother) p.mother = static_cast<int16_t>(id[p.mother - 1] + 1);
    out[id[i]] = p;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: bench_relate_data FOLDER PAIRS INLAW_PERCENT\n", stderr);
    return 2;
  }
  std::string dir = argv[1];
  int pairs = std::atoi(argv[2]), inlaw = std::atoi(argv[3]);
  Rng rng{20261222};
  writers::NameFile f;
  f.persons = Family(inlaw, rng);
  std::string list;
  for (int i = 0; i < pairs; i++)
    list += std::to_string(rng.Below(kPersons) + 1) + " " + std::to_string(rng.Below(kPersons) + 1) + "\n";
  bool ok = writers::WriteBytes(dir + "/KINFOLIO.NAM", writers::NameFileBytes(f)) &&
            shell::SaveSharedBlock(shell::DefaultSharedBlock(), dir + "/KINFOLIO.BLK") &&
            writers::WriteText(dir + "/pairs.txt", list);
  if (!ok) {
    std::fprintf(stderr, "bench_relate_data: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
