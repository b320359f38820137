// The plain search that `kintally --relate -` is measured against: parent
// links in two arrays read once from the open NAME file, then for every pair
// fresh marks (a new zeroed table), the first individual's ancestry marked,
// the second walked up to a mark, the numbers printed. The calculator's walks,
// written without anything shared between pairs. Used in process by
// bench_relationship and as a program of its own (bench_plain_relate).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace bench {

struct Plain {
  std::vector<int16_t> father, mother;
  std::vector<int16_t> queue;
};

// The parent links of the NAME file database::OpenNameFile opened.
Plain LoadPlain();

// Answers one pair: "ID1<TAB>ID2<TAB>RGL<TAB>AGL<TAB>ancestor" on out.
void PlainPair(Plain& t, int first, int second, std::FILE* out);

}  // namespace bench
