// The three tree shapes of the relationship benchmarks.
#include "bench/tree_shapes.h"

#include <string>

#include "bench/bench_rng.h"

namespace bench {

namespace {

constexpr int kPersons = 32767;
constexpr int kSurnames = 600;


// Truncation leaves the generations short of kPersons, so the last one takes the remainder. For
// closed, 24 generations of 1365 make 32760, so the last has 1372. The growing shapes add up to
// 17384, so their last one rises from 3637 to 19020.
std::vector<int> GenerationSizes(TreeShape shape) {
  std::vector<int> sizes;
  if (shape == TreeShape::closed) {
    sizes.assign(24, kPersons / 24);
  } else {
    double size = 200;
    for (int g = 0; g < 14; g++, size *= 1.25) sizes.push_back(static_cast<int>(size));
  }
  int used = 0;
  for (int s : sizes) used += s;
  sizes.back() += kPersons - used;
  return sizes;
}

}  // namespace

// The remainder picks the first syllable and the quotient the second, so n from 0 to 599 covers
// each of the 24 x 25 combinations once; n = 25 gives BAR + DALE.
std::string Surname(int n) {
  static const char* const first[] = {"AL", "BAR", "COR", "DUN", "EL", "FAR", "GOR", "HAL", "IV", "JOR",
                                      "KEN", "LAN", "MOR", "NOR", "OAK", "PEN", "QUIN", "ROW", "STAN", "TOR",
                                      "UL", "VAN", "WAR", "YAR"};
  static const char* const second[] = {"BY", "DALE", "FORD", "HAM", "LEY", "MAN", "NELL", "RIDGE", "SON",
                                       "TON", "WELL", "WICK", "WOOD", "WORTH", "STEAD", "MORE", "LOW",
                                       "GATE", "FIELD", "BROOK", "COTT", "HURST", "LAKE", "MERE", "SHAW"};
  return std::string(first[n % 24]) + second[n / 24 % 25];
}

// Here id[i] is the new zero-based place of old index i. Links are one-based with 0 for none,
// hence the - 1 and + 1: if id[4] is 99, a father link of 5 becomes 100, and that father lands in
// out[99].
std::vector<writers::Person> ShuffleIds(const std::vector<writers::Person>& persons, Rng& rng) {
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

// Leaves shape untouched when it returns false. A new shape has to be added to this list as well
// as to the switch in TreeShapeName.
bool TreeShapeNamed(const std::string& name, TreeShape& shape) {
  for (TreeShape s : {TreeShape::realistic, TreeShape::full, TreeShape::closed})
    if (name == TreeShapeName(s)) {
      shape = s;
      return true;
    }
  return false;
}

const char* TreeShapeName(TreeShape shape) {
  switch (shape) {
    case TreeShape::realistic: return "realistic";
    case TreeShape::full: return "full";
    case TreeShape::closed: return "closed";
  }
  return "";
}

std::vector<writers::Person> MakeTree(TreeShape shape) {
  // The enumerator's value is part of the seed, so reordering TreeShape changes the trees.
  Rng rng{20261225 + static_cast<uint64_t>(shape)};
  const std::vector<int> sizes = GenerationSizes(shape);
  const int gens = static_cast<int>(sizes.size());
  std::vector<writers::Person> persons;  // parents as index + 1, renumbered below
  // Zero-based indices into persons, by generation and sex; parents are drawn from these pools.
  std::vector<std::vector<int>> men(gens), women(gens);
  for (int g = 0; g < gens; g++) {
    for (int i = 0; i < sizes[g]; i++) {
      writers::Person p;
      p.sex = rng.Below(2) ? 'M' : 'F';
      p.given = "PERSON";
      p.surname = Surname(rng.Below(kSurnames));
      p.birthyr = static_cast<int16_t>(1400 + 25 * g);
      p.birthmd = static_cast<int16_t>(100 * (1 + rng.Below(12)) + 1 + rng.Below(28));
      // The last three generations get no death year.
      if (g + 3 < gens) p.deathyr = static_cast<int16_t>(p.birthyr + 40 + rng.Below(40));
      // One draw decides for both parents, so they are recorded together or not at all.
      const bool recorded = g > 0 && (shape != TreeShape::realistic || rng.Below(5) < 3);
      for (int side = 0; side < 2 && recorded; side++) {
        // Drawn separately for each side, so the two parents may come from different generations;
        // g >= 2 keeps the index from going negative.
        const int from = shape == TreeShape::closed && g >= 2 && rng.Below(10) == 0 ? g - 2 : g - 1;
        const std::vector<int>& pool = side == 0 ? men[from] : women[from];
        if (pool.empty()) continue;
        const int parent = pool[rng.Below(static_cast<int>(pool.size()))] + 1;
        (side == 0 ? p.father : p.mother) = static_cast<int16_t>(parent);
        // The father's generation is already finished, so his surname is final and passes down the
        // male line.
        if (side == 0) p.surname = persons[parent - 1].surname;
      }
      (p.sex == 'M' ? men[g] : women[g]).push_back(static_cast<int>(persons.size()));
      persons.push_back(p);
    }
  }
  return ShuffleIds(persons, rng);
}

// Both members are drawn independently, so a pair can repeat or name the same individual twice.
std::vector<std::pair<int, int>> RandomPairs(int count, int persons) {
  Rng rng{20261226};
  std::vector<std::pair<int, int>> pairs;
  pairs.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; i++) pairs.emplace_back(1 + rng.Below(persons), 1 + rng.Below(persons));
  return pairs;
}

std::string PairList(const std::vector<std::pair<int, int>>& pairs) {
  std::string list;
  for (const auto& [a, b] : pairs) list += std::to_string(a) + " " + std::to_string(b) + "\n";
  return list;
}

}  // namespace bench
