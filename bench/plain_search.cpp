// The plain search (see plain_search.h).
#include "bench/plain_search.h"

#include "database/name_file.h"

namespace bench {

Plain LoadPlain() {
  Plain t;
  const int n = database::db.npersons;
  t.father.assign(n + 2, 0);
  t.mother.assign(n + 2, 0);
  t.queue.assign(n + 2, 0);
  for (int id = 1; id <= n; id++) {
    database::ReadParents(id, t.father[id], t.mother[id]);
    // A parent outside 1 to n becomes 0, so PlainPair can index its marks with any stored parent
    // unchecked.
    if (t.father[id] < 0 || t.father[id] > n) t.father[id] = 0;
    if (t.mother[id] < 0 || t.mother[id] > n) t.mother[id] = 0;
  }
  return t;
}

void PlainPair(Plain& t, int first, int second, std::FILE* out) {
  // A positive mark is the fewest generations above first, plus one (first 1, parents 2,
  // grandparents 3); -1 means reached from second.
  std::vector<int16_t> mark(t.father.size(), 0);
  int16_t* q = t.queue.data();
  int head = 0, tail = 0, gen = 1;
  q[0] = static_cast<int16_t>(first);
  mark[first] = 1;
  while (tail >= head) {
    gen++;
    int last = tail;
    for (int pos = head; pos <= last; pos++)
      for (int p : {t.father[q[pos]], t.mother[q[pos]]})
        if (p > 0 && mark[p] == 0) {
          // Marking on entry queues each individual once, so repeated ancestors cannot overrun the
          // queue.
          q[++tail] = static_cast<int16_t>(p);
          mark[p] = static_cast<int16_t>(gen);
        }
    head = last + 1;
  }
  int agl = 0, rgl = 0, ancestor = 0;
  if (first != second && mark[second] > 0) {
    ancestor = second;
    // Second is an ancestor of first here: a grandparent, marked 3, gives -2 for both.
    agl = rgl = 1 - mark[second];
  } else if (first != second) {
    head = tail = 0;
    q[0] = static_cast<int16_t>(second);
    mark[second] = -1;
    for (int d2 = 1; tail >= head && ancestor == 0; d2++) {
      int last = tail;
      for (int pos = head; pos <= last && ancestor == 0; pos++)
        for (int p : {t.father[q[pos]], t.mother[q[pos]]}) {
          if (p <= 0 || mark[p] < 0) continue;
          if (mark[p] > 0) {
            ancestor = p;
            agl = 1 - mark[p];
            // d2 counts generations from second up to p. Siblings meet at d2 1 and mark 2, so agl
            // is -1 and rgl 0; first's grandchild as second gives 0 and 2.
            rgl = d2 + agl;
            break;
          }
          q[++tail] = static_cast<int16_t>(p);
          mark[p] = -1;
        }
      head = last + 1;
    }
  }
  std::fprintf(out, "%d\t%d\t%d\t%d\t%d\n", first, second, rgl, agl, ancestor);
}

}  // namespace bench
