// Lines of descent by a breadth-first walk up the parent links that records,
// for each individual reached, the child it was reached from. The walk stops
// as soon as the ancestor is reached. A damaged file whose ancestor cannot be
// reached by one of the two walks gives no line at all, never a loop, and
// never the two IDs joined as if they were linked.
#include "relationship/descent_path.h"

#include <algorithm>

#include "database/name_file.h"

namespace relationship {

// from, its parent, ... up to `to` (an ancestor of from, or from itself);
// empty when the parent links never reach it.
static std::vector<int> LineUp(int from, int to, std::vector<int16_t>& via) {
  const int limit = std::min<int>(database::db.npersons, static_cast<int>(via.size()) - 2);
  std::vector<int16_t> queue{static_cast<int16_t>(from)};
  via[from] = static_cast<int16_t>(from);
  bool found = from == to;
  for (size_t pos = 0; pos < queue.size() && !found; pos++) {
    const database::NameRecord person = database::ReadIndividual(queue[pos]);
    for (int p : {person.father, person.mother}) {
      if (p <= 0 || p > limit || via[p] != 0) continue;
      via[p] = queue[pos];
      queue.push_back(static_cast<int16_t>(p));
      if (p == to) {
        found = true;
        break;
      }
    }
  }
  std::vector<int> line;
  if (found) {
    for (int id = to; id != from; id = via[id]) line.push_back(id);
    line.push_back(from);
    std::reverse(line.begin(), line.end());
  }
  for (int16_t id : queue) via[id] = 0;
  return line;
}

std::vector<int> DescentPath(int first, int second, const PairResult& r, std::vector<int16_t>& via) {
  if (r.kind == PairKind::unrelated) return {};
  if (r.kind == PairKind::same) return {first};
  std::vector<int> path = LineUp(first, r.ancestor, via);
  std::vector<int> down = LineUp(second, r.ancestor, via);
  if (path.empty() || down.empty()) return {};
  // down runs from second up to the ancestor, which path already ends with.
  down.pop_back();
  path.insert(path.end(), down.rbegin(), down.rend());
  return path;
}

}  // namespace relationship
