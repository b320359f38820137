// Family trees of 32,767 individuals (the most the NAME file holds) in three
// shapes, for timing the relationship walks on each kind of ancestry:
//
// - realistic: 14 generations from 200 founders, each a quarter larger than
//   the one above; three in five individuals past the first generation have
//   both parents recorded, the others none (married in, or unknown);
// - full: the same generations, everyone past the first with both parents;
// - closed: a closed population of 24 equal generations, everyone past the
//   first with both parents (one parent in ten from two generations up), so
//   each individual has thousands of distinct ancestors.
//
// Fathers are men and mothers women of the generation above, drawn at random;
// a child takes its father's surname. IDs are shuffled, so that the walks
// read records all over the file. A fixed seed gives the same tree on every
// machine.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bench/bench_rng.h"
#include "database/writers/writers.h"

namespace bench {

enum class TreeShape { realistic, full, closed };

// The shape named "realistic", "full" or "closed"; false for any other name.
bool TreeShapeNamed(const std::string& name, TreeShape& shape);
const char* TreeShapeName(TreeShape shape);

// Surname number n of 600: two syllables.
std::string Surname(int n);

// persons (parent links as index + 1) with their IDs shuffled, the links kept.
std::vector<writers::Person> ShuffleIds(const std::vector<writers::Person>& persons, Rng& rng);

// The persons by ID - 1, parent links as IDs.
std::vector<writers::Person> MakeTree(TreeShape shape);

// count random pairs of IDs in 1..persons, the same on every machine.
std::vector<std::pair<int, int>> RandomPairs(int count, int persons);

// The pairs as `kintally --relate -` reads them: "ID1 ID2" a line.
std::string PairList(const std::vector<std::pair<int, int>>& pairs);

}  // namespace bench
