// All relationships of a pair.
//
// Three breadth-first walks up the parent links, each reaching an individual
// once: from the first individual, from the second (their distances and the
// child each was reached from), and from the parents of every common
// ancestor, which marks the common ancestors that lie above another. The rest
// are the lowest ones. An individual in a loop of parent links is above
// itself, so a loop adds no relationship of its own; the calculator's answer,
// always first, stays. Walks are told apart by a stamp, so nothing is cleared
// between pairs.
#include "relationship/all_relationships.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "database/name_file.h"

namespace relationship {

namespace {

// Breadth-first up from start: order gets the individuals reached, dist and
// via their distance and the child they were reached from.
void WalkUp(AllWalks& w, int start, std::vector<uint32_t>& seen, std::vector<int16_t>& dist,
            std::vector<int16_t>& via, std::vector<int16_t>& order) {
  order.clear();
  order.push_back(static_cast<int16_t>(start));
  seen[start] = w.stamp;
  dist[start] = 0;
  via[start] = static_cast<int16_t>(start);
  for (size_t pos = 0; pos < order.size(); pos++) {
    const int16_t child = order[pos];
    for (int16_t p : {w.father[child], w.mother[child]}) {
      if (p == 0 || seen[p] == w.stamp) continue;
      seen[p] = w.stamp;
      dist[p] = static_cast<int16_t>(dist[child] + 1);
      via[p] = child;
      order.push_back(p);
    }
  }
}

bool Common(const AllWalks& w, int id) { return w.seen1[id] == w.stamp && w.seen2[id] == w.stamp; }

// Marks in above every individual above a common ancestor. Ancestors of a
// common ancestor are common ones too, so the walk stays among them.
void MarkAbove(AllWalks& w) {
  w.queue.clear();
  for (int16_t id : w.order2)
    if (Common(w, id))
      for (int16_t p : {w.father[id], w.mother[id]})
        if (p != 0 && w.above[p] != w.stamp) {
          w.above[p] = w.stamp;
          w.queue.push_back(p);
        }
  for (size_t pos = 0; pos < w.queue.size(); pos++)
    for (int16_t p : {w.father[w.queue[pos]], w.mother[w.queue[pos]]})
      if (p != 0 && w.above[p] != w.stamp) {
        w.above[p] = w.stamp;
        w.queue.push_back(p);
      }
}

bool SameDistances(const AllWalks& w, int a, int b) { return w.dist1[a] == w.dist1[b] && w.dist2[a] == w.dist2[b]; }

// Couples: the father and mother of one individual either walk reached, both
// lowest and at the same distances; each ancestor in one couple at most.
void PairCouples(AllWalks& w) {
  for (const std::vector<int16_t>* order : {&w.order2, &w.order1})
    for (int16_t id : *order) {
      const int16_t f = w.father[id], m = w.mother[id];
      if (f == 0 || m == 0 || f == m || w.lowest[f] != w.stamp || w.lowest[m] != w.stamp) continue;
      if (w.partner[f] != 0 || w.partner[m] != 0 || !SameDistances(w, f, m)) continue;
      w.partner[f] = m;
      w.partner[m] = static_cast<int16_t>(-f);  // the second of the couple
    }
}

Relationship Of(const AllWalks& w, int16_t ancestor, int16_t partner) {
  return Relationship{ancestor, partner, static_cast<int16_t>(-w.dist1[ancestor]), w.dist2[ancestor]};
}

// ancestor, its child, ... down to from, by the child links via of from's walk.
void LineUp(const std::vector<int16_t>& via, int from, int ancestor, std::vector<int>& line) {
  line.clear();
  for (int id = ancestor; id != from; id = via[id]) line.push_back(id);
  line.push_back(from);
}

}  // namespace

void PrepareAllWalks(AllWalks& w) {
  const int n = std::max<int>(database::db.npersons, 0);
  const size_t size = static_cast<size_t>(n) + 2;
  w.father.assign(size, 0);
  w.mother.assign(size, 0);
  for (int id = 1; id <= n; id++) {
    int16_t father, mother;
    database::ReadParents(id, father, mother);
    w.father[id] = father > 0 && father <= n ? father : 0;
    w.mother[id] = mother > 0 && mother <= n ? mother : 0;
  }
  for (std::vector<uint32_t>* v : {&w.seen1, &w.seen2, &w.above, &w.lowest}) v->assign(size, 0);
  for (std::vector<int16_t>* v : {&w.dist1, &w.dist2, &w.via1, &w.via2, &w.partner}) v->assign(size, 0);
  w.stamp = 0;
}

Relationships AllRelationships(AllWalks& w, int first, int second, const PairResult& today) {
  Relationships all{today.kind, {}, 0};
  if (today.kind != PairKind::found) return all;
  w.stamp++;
  WalkUp(w, first, w.seen1, w.dist1, w.via1, w.order1);
  WalkUp(w, second, w.seen2, w.dist2, w.via2, w.order2);
  MarkAbove(w);
  std::vector<int16_t> lowest;
  for (int16_t id : w.order2)
    if (Common(w, id) && (w.above[id] != w.stamp || id == today.ancestor)) {
      w.lowest[id] = w.stamp;
      w.partner[id] = 0;
      lowest.push_back(id);
    }
  PairCouples(w);
  const int16_t a0 = today.ancestor;
  const int16_t mate0 = static_cast<int16_t>(std::abs(w.partner[a0]));
  // The calculator's answer as it gave it, with its partner if it has one.
  all.list.push_back(Relationship{a0, mate0, today.AGL, today.SavedD2});
  // The others; a couple once, at its father's place (both have the same distances).
  std::vector<int16_t> rest;
  for (int16_t id : lowest)
    if (id != a0 && id != mate0 && w.partner[id] >= 0) rest.push_back(id);
  auto key = [&w](int16_t id) { return std::make_tuple(w.dist1[id] + w.dist2[id], w.dist1[id], id); };
  const size_t listed = std::min(rest.size(), static_cast<size_t>(kMaxRelationships - 1));
  std::partial_sort(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(listed), rest.end(),
                    [&key](int16_t a, int16_t b) { return key(a) < key(b); });
  for (size_t i = 0; i < listed; i++) all.list.push_back(Of(w, rest[i], w.partner[rest[i]]));
  all.more = static_cast<int>(rest.size() - listed);
  return all;
}

}  // namespace relationship

namespace relationship {

void RelationshipLines(const AllWalks& w, int first, int second, const Relationship& r, std::vector<int>& tofirst,
                       std::vector<int>& tosecond) {
  LineUp(w.via1, first, r.ancestor, tofirst);
  LineUp(w.via2, second, r.ancestor, tosecond);
}

std::vector<int> RelationshipLine(const AllWalks& w, int first, int second, const Relationship& r) {
  std::vector<int> up, down;
  RelationshipLines(w, first, second, r, up, down);
  std::vector<int> line(up.rbegin(), up.rend());
  line.insert(line.end(), down.begin() + 1, down.end());
  return line;
}

}  // namespace relationship
