// The line of descent that links two related individuals: from the first up
// to their nearest common ancestor and down to the second.
#pragma once

#include <cstdint>
#include <vector>

#include "relationship/pair_result.h"

namespace relationship {

// The IDs from first to second through r's ancestor: just first for the same
// person, empty when not related or when the parent links (a damaged file) do
// not lead from both to the ancestor. Each half is a shortest line by parent
// links, father's side first, as the walks meet them. via is scratch of at
// least npersons + 2 zeros, left all zero again.
std::vector<int> DescentPath(int first, int second, const PairResult& r, std::vector<int16_t>& via);

}  // namespace relationship
