// Relationship computation.
//
// Both walks are breadth-first over RelQueue, one generation per pass, the
// father examined before the mother, one NAME record read and one keyboard
// poll per processed individual. Of a record the walks read only its two
// parent links, and they leave the current NAME record as it was. An
// individual is queued only when it is first reached, so each walk reads
// every record at most once and ends even when the parent links of a damaged
// file form a loop. A parent ID outside
// 1..npersons (or beyond the tables) is taken as no parent: following it
// would index outside RelMark.
//
// RelMark(id): 0 unreached; v > 0 ancestor of the first individual at v - 1
// generations above it; v < 0 reached by the second individual's walk.
#include "relationship/computation.h"

#include <algorithm>
#include <cstdint>

#include "database/name_file.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"

namespace relationship {

// Queue entries whose records are fetched ahead of the one being read: the
// walks jump all over the NAME file, so most reads would otherwise wait on memory.
constexpr int kAhead = 8;

// The parents of the individual at queue position pos, fetching ahead among
// those queued up to tail. The walks need only the two links, so they take
// them from the file held in memory rather than decoding the whole record.
static void ReadQueued(const int16_t* queue, int pos, int tail, int16_t& father, int16_t& mother) {
  if (pos + kAhead <= tail) database::PrefetchIndividual(queue[pos + kAhead]);
  database::ReadParents(queue[pos], father, mother);
}

// Highest ID the walks may touch: npersons, unless the tables are smaller.
static int WalkLimit() {
  int sized = static_cast<int>(std::min(rel.RelMark.size(), rel.RelQueue.size())) - 2;
  return std::min<int>(database::db.npersons, sized);
}

// True when the next pending key is Esc; other keys are taken and ignored.
static bool EscPolled() { return shell::PollKey() == "\x1b"; }

void CreateRelMarks() {
  size_t n = static_cast<size_t>(std::max<int>(database::db.npersons, 0)) + 2;
  rel.RelMark.assign(n, 0);
  rel.RelQueue.assign(n, 0);
  rel.relindexok = 0;
}

bool MarkAncestors(int first) {
  rel.lastkeyesc = 0;
  int limit = WalkLimit();
  if (first < 1 || first > limit) return true;
  int16_t* mark = rel.RelMark.data();
  int16_t* queue = rel.RelQueue.data();
  int head = 0, tail = 0;
  queue[0] = static_cast<int16_t>(first);
  mark[first] = 1;
  int gen = 1;
  do {
    gen++;
    rel.Gen1 = static_cast<int16_t>(gen);
    int last = tail;
    for (int pos = head; pos <= last; pos++) {
      int16_t father, mother;
      ReadQueued(queue, pos, tail, father, mother);
      for (int p : {father, mother}) {
        if (p > 0 && p <= limit && mark[p] == 0) {
          queue[++tail] = static_cast<int16_t>(p);
          mark[p] = static_cast<int16_t>(gen);
        }
      }
      if (EscPolled()) {
        rel.lastkeyesc = -1;
        return false;
      }
    }
    head = last + 1;
  } while (tail >= head);
  return true;
}

void FindCommonAncestor(int first, int second) {
  rel.AGL = 0;
  rel.RGL = 0;
  rel.lastkeyesc = 0;
  if (first == second) return;
  int limit = WalkLimit();
  int16_t* mark = rel.RelMark.data();
  int16_t* queue = rel.RelQueue.data();
  int d2 = 0;
  // Queues an unreached parent, or takes a marked one as the common ancestor.
  auto examine = [&](int p, int& tail) {
    if (p <= 0 || p > limit) return false;
    if (mark[p] == 0) {
      queue[++tail] = static_cast<int16_t>(p);
      mark[p] = static_cast<int16_t>(-d2);
      return false;
    }
    if (mark[p] < 0) return false;
    rel.ancestor = static_cast<int16_t>(p);
    rel.AGL = static_cast<int16_t>(1 - mark[p]);
    rel.AncestorFound = -1;
    return true;
  };
  if (second >= 1 && second <= limit && mark[second] > 0) {
    rel.ancestor = static_cast<int16_t>(second);
    rel.AGL = static_cast<int16_t>(1 - mark[second]);
    rel.AncestorFound = -1;
  } else {
    rel.AncestorFound = 0;
    if (second < 1 || second > limit) return;
    int head = 0, tail = 0;
    queue[0] = static_cast<int16_t>(second);
    mark[second] = -1;
    bool esc = false;
    while (true) {
      d2++;
      rel.RGL = static_cast<int16_t>(d2);
      int last = tail;
      for (int pos = head; pos <= last; pos++) {
        int16_t father, mother;
        ReadQueued(queue, pos, tail, father, mother);
        if (examine(father, tail)) break;
        bool found = examine(mother, tail);
        if (EscPolled()) {
          rel.lastkeyesc = -1;
          esc = true;
        }
        if (found || esc) break;
      }
      head = last + 1;
      if (rel.AncestorFound) break;
      if (tail < head || esc) {
        rel.RGL = 0;
        return;
      }
    }
  }
  rel.SavedD2 = static_cast<int16_t>(d2);
  rel.RGL = static_cast<int16_t>(d2 + rel.AGL);
}

void ClearSecondMarks() {
  int limit = WalkLimit();
  int16_t* mark = rel.RelMark.data();
  // Blocks of a fixed length, written unconditionally, let the compiler use
  // vector instructions: the scan covers every ID after each displayed result.
  constexpr int kBlock = 16;
  int id = 1;
  for (; id + kBlock - 1 <= limit; id += kBlock)
    for (int k = 0; k < kBlock; k++) mark[id + k] = std::max<int16_t>(mark[id + k], 0);
  for (; id <= limit; id++) mark[id] = std::max<int16_t>(mark[id], 0);
}

}  // namespace relationship

namespace relationship {

// Entries ahead in the queue whose table slots are fetched before they are read.
constexpr int kPairAhead = 8;

void PreparePairWalks(PairWalks& w, bool paths) {
  const int n = std::max<int>(database::db.npersons, 0);
  w.persons.assign(static_cast<size_t>(n) + 2, PairPerson{});
  int both = 0;
  for (int id = 1; id <= n; id++) {
    int16_t father, mother;
    database::ReadParents(id, father, mother);
    w.persons[id].father = father > 0 && father <= n ? father : 0;
    w.persons[id].mother = mother > 0 && mother <= n ? mother : 0;
    both += w.persons[id].father && w.persons[id].mother;
  }
  w.dense = both >= n - n / 4;
  w.secondstamps.assign(static_cast<size_t>(n) + 2, 0);
  w.queue.assign(static_cast<size_t>(n) + 2, 0);
  w.firstvia.assign(paths ? static_cast<size_t>(n) + 2 : 0, 0);
  w.secondvia.assign(paths ? static_cast<size_t>(n) + 2 : 0, 0);
  w.firststamp = w.secondstamp = 0;
  w.first = 0;
  w.meetchild = 0;
  w.paths = paths;
}

// The next stamp of a walk. Stamps have 16 bits to keep the table small;
// after 65,535 walks they start again from 1, and only then are the old ones
// cleared, in one pass.
static uint16_t NextFirstStamp(PairWalks& w) {
  if (++w.firststamp == 0) {
    for (PairPerson& p : w.persons) p.firststamp = 0;
    w.firststamp = 1;
  }
  return w.firststamp;
}

static uint16_t NextSecondStamp(PairWalks& w) {
  if (++w.secondstamp == 0) {
    std::fill(w.secondstamps.begin(), w.secondstamps.end(), 0);
    w.secondstamp = 1;
  }
  return w.secondstamp;
}

// Queues parent p of child unless its stamp says the walk has reached it
// already, and stamps it; true when it was queued. In a dense file whether a
// parent is new is as likely as not, so there the choice is made without a
// branch: p is written past the tail either way and taken only when new.
template <bool Paths, bool Dense>
static inline bool QueueNew(uint16_t& seen, uint16_t stamp, int16_t p, int16_t child, int16_t* queue, int& tail,
                            int16_t* via) {
  if constexpr (!Dense) {
    if (seen == stamp) return false;
    queue[++tail] = p;
    seen = stamp;
    if constexpr (Paths) via[p] = child;
    return true;
  }
  const bool fresh = seen != stamp;
  queue[tail + 1] = p;
  seen = stamp;
  if constexpr (Paths) via[fresh ? p : 0] = child;  // slot 0 takes the rest
  tail += fresh;
  return fresh;
}

// Breadth-first up from start, which the caller has stamped: for each parent
// link of each queued individual, father first, visit(p, child, level, tail)
// with level 1 for the parents of start, 2 for the grandparents and so on;
// visit queues what it takes (QueueNew) and returns false to end the walk.
template <typename Visit>
static void WalkUp(PairWalks& w, int start, Visit visit) {
  const PairPerson* person = w.persons.data();
  int16_t* queue = w.queue.data();
  int head = 0, tail = 0;
  queue[0] = static_cast<int16_t>(start);
  int level = 0;
  do {
    level++;
    const int last = tail;
    for (int pos = head; pos <= last; pos++) {
      if (pos + kPairAhead <= tail) __builtin_prefetch(&person[queue[pos + kPairAhead]]);
      const PairPerson& child = person[queue[pos]];
      for (int16_t p : {child.father, child.mother})
        if (!visit(p, queue[pos], level, tail)) return;
    }
    head = last + 1;
  } while (tail >= head);
}

template <bool Paths, bool Dense>
static void MarkFirstWalk(PairWalks& w, int first) {
  const uint16_t stamp = NextFirstStamp(w);
  PairPerson* person = w.persons.data();
  int16_t* queue = w.queue.data();
  int16_t* via = w.firstvia.data();
  person[first].firststamp = stamp;
  person[first].gen = 1;
  // ID 0 (no parent) counts as marked, at generation 0, so that the loop
  // needs no test for it.
  person[0].firststamp = stamp;
  person[0].gen = 0;
  if constexpr (Paths) via[first] = static_cast<int16_t>(first);
  WalkUp(w, first, [&](int16_t p, int16_t child, int level, int& tail) {
    PairPerson& parent = person[p];
    const bool fresh = QueueNew<Paths, Dense>(parent.firststamp, stamp, p, child, queue, tail, via);
    parent.gen = fresh ? static_cast<int16_t>(level + 1) : parent.gen;
    return true;
  });
  person[0].firststamp = 0;  // for the second walks ID 0 is reached, not marked
}

void MarkPairFirst(PairWalks& w, int first) {
  if (w.first == first) return;
  if (w.paths)
    w.dense ? MarkFirstWalk<true, true>(w, first) : MarkFirstWalk<true, false>(w, first);
  else
    w.dense ? MarkFirstWalk<false, true>(w, first) : MarkFirstWalk<false, false>(w, first);
  w.first = first;
}

template <bool Paths, bool Dense>
static PairResult SecondWalk(PairWalks& w, int second) {
  const uint16_t marked = w.firststamp;
  const PairPerson* person = w.persons.data();
  PairResult r{PairKind::found, 0, 0, 0, 0, {}};
  w.meetchild = 0;
  if (person[second].firststamp == marked && person[second].gen > 0) {
    r.ancestor = static_cast<int16_t>(second);
    r.AGL = static_cast<int16_t>(1 - person[second].gen);
    r.RGL = r.AGL;
    return r;
  }
  const uint16_t stamp = NextSecondStamp(w);
  uint16_t* reached = w.secondstamps.data();
  int16_t* queue = w.queue.data();
  int16_t* via = w.secondvia.data();
  reached[second] = stamp;
  // ID 0 (no parent) counts as reached. Whether a parent is new is then as
  // likely as not in most files (the missing parents of a sparse one, the
  // shared ones of a dense one), so it is decided without a branch.
  reached[0] = stamp;
  if constexpr (Paths) via[second] = static_cast<int16_t>(second);
  WalkUp(w, second, [&](int16_t p, int16_t child, int level, int& tail) {
    const PairPerson& parent = person[p];
    if (parent.firststamp == marked) {
      // A first-walk mark that is not positive (a generation count past the
      // 16 bits) is taken, as by the screen's walk, as reached.
      if (parent.gen <= 0) return true;
      r.ancestor = p;
      r.AGL = static_cast<int16_t>(1 - parent.gen);
      r.SavedD2 = static_cast<int16_t>(level);
      r.RGL = static_cast<int16_t>(level + r.AGL);
      w.meetchild = child;
      return false;
    }
    QueueNew<Paths, true>(reached[p], stamp, p, child, queue, tail, via);
    return true;
  });
  if (w.meetchild == 0) return PairResult{PairKind::unrelated, 0, 0, 0, 0, "No Relation    "};
  return r;
}

PairResult FindPairAncestor(PairWalks& w, int second) {
  w.meetchild = 0;
  if (second == w.first) return PairResult{PairKind::same, 0, 0, 0, 0, "Same Person    "};
  if (w.paths) return w.dense ? SecondWalk<true, true>(w, second) : SecondWalk<true, false>(w, second);
  return w.dense ? SecondWalk<false, true>(w, second) : SecondWalk<false, false>(w, second);
}

void DescentPathFrom(const PairWalks& w, int second, const PairResult& r, std::vector<int16_t>& line) {
  if (r.kind == PairKind::unrelated) return;
  const size_t at = line.size();
  // Up from the ancestor to the first individual by the first walk's links,
  // turned round to run from the first individual.
  for (int id = r.kind == PairKind::same ? w.first : r.ancestor; id != w.first; id = w.firstvia[id])
    line.push_back(static_cast<int16_t>(id));
  line.push_back(static_cast<int16_t>(w.first));
  std::reverse(line.begin() + static_cast<std::ptrdiff_t>(at), line.end());
  // Down to the second individual by the second walk's links.
  if (w.meetchild == 0) return;
  for (int id = w.meetchild; id != second; id = w.secondvia[id]) line.push_back(static_cast<int16_t>(id));
  line.push_back(static_cast<int16_t>(second));
}

}  // namespace relationship
