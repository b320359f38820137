// The relative index over the relative work file.
//
// Mark of an individual's first listing, with d1 = generations from the root
// up to the ancestor and d2 = from the individual up to that ancestor:
// |mark| = d1 * 256 + |d1 - d2|, negative exactly when d2 > d1. The root's
// own 0 is held as 255 during the build (so that it counts as listed) and set
// back to 0 at the end. An entry whose ID is outside 1..npersons is skipped.
#include "relationship/relative_index.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "database/name_file.h"
#include "database/relwork_file.h"
#include "relationship/names.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"

namespace relationship {

using database::db;
using database::relwork;

RelativeIndexState relindex;

void ResetRelativeIndex() { relindex = RelativeIndexState{}; }

bool RelativeIndexValid() { return rel.relindexok != 0; }

constexpr int kMaxMarkRgl = 255;  // the largest |RGL| a mark holds (its low byte)

// The walk's own state: the count so far and whether Esc stopped it.
struct BuildWalk {
  int k;     // individuals recorded
  bool esc;  // Esc was polled
};

static bool RecordEntry(const database::RelTableStep& step, void* context) {
  BuildWalk& w = *static_cast<BuildWalk*>(context);
  const int x = step.entry.entid;
  if (x >= 1 && x <= db.npersons && rel.RelMark[x] == 0) {
    const int a = -step.firstlev;
    const int r = a - step.block;  // one generation lower with each block
    int16_t mark = static_cast<int16_t>(a * 256 + std::abs(r));
    if (r < 0) mark = static_cast<int16_t>(-mark);
    rel.RelMark[x] = mark == 0 ? 255 : mark;
    if (x < static_cast<int>(db.seltab.size()) && db.seltab[x] > 0 && step.entry.entnext > 0 &&
        relindex.dupfirst[x] == 0) {
      relindex.dupfirst[x] = static_cast<int16_t>(step.entry.entblk + step.j);
      relindex.dupcount++;
    }
    w.k++;
    std::vector<int16_t>& order = relindex.order;
    if (w.k >= static_cast<int>(order.size())) order.resize(w.k + 2, 0);  // more than lastent claims
    order[w.k] = static_cast<int16_t>(x);
    // The mark holds |RGL| up to 255: a level beyond that (a damaged table)
    // could never be decoded, and would make the Relative table wider than
    // any width can count, so it stays out of the range.
    const int rgl = -r;
    if (std::abs(rgl) <= kMaxMarkRgl) {
      if (rgl > relindex.maxrgl)
        relindex.maxrgl = static_cast<int16_t>(rgl);
      else if (rgl < relindex.minrgl)
        relindex.minrgl = static_cast<int16_t>(rgl);
    }
  }
  std::string key = shell::PollKey();
  if (key.empty()) return true;
  if (key.back() == shell::kEsc) {
    w.esc = true;
    return false;
  }
  shell::WriteMessage(29, "Processed #" + shell::NumberText(w.k) + " of" + shell::NumberText(relwork.lastent + 1));
  return true;
}

void BuildRelativeIndex() {
  if (!RelativeIndexValid()) {
    db.fileok = 0;
    shell::SetColor(1);
    shell::WriteMessage(28, "Creating RELATIVE Index");
    const size_t persons = static_cast<size_t>(std::max<int>(db.npersons, 0)) + 2;
    relindex.dupcount = 0;
    rel.RelMark.assign(persons, 0);
    relindex.dupfirst.assign(persons, 0);
    const size_t steps = static_cast<size_t>(std::max<int>(relwork.descgens, 0)) + 2;
    relindex.linpos.assign(steps, 0);
    relindex.linkind.assign(steps, 0);
    relindex.order.assign(static_cast<size_t>(std::max(relwork.lastent + 4, 2)), 0);
    relindex.maxrgl = relindex.minrgl = 0;
    rel.relindexok = 0;
    BuildWalk w{.k = 0, .esc = false};
    database::WalkRelTable(RecordEntry, &w);
    const int root = database::ReadRelWorkRecord(database::kRelAncestorRecord).ancid;
    if (root >= 1 && root <= db.npersons) rel.RelMark[root] = 0;
    db.fileok = w.esc ? 0 : -1;
    rel.relindexok = db.fileok;
    relindex.relcount = static_cast<int16_t>(w.k);
  }
  shell::SetColor(1);
  shell::ClearMessage();
}

RelativeLevels UnpackRelativeMark(int id) {
  if (id < 0 || id >= static_cast<int>(rel.RelMark.size())) return {.agl = 0, .rgl = 0};
  const int m = rel.RelMark[id];
  const int am = std::abs(m);
  return {.agl = static_cast<int16_t>(-(am / 256)), .rgl = static_cast<int16_t>(m > 0 ? -(am % 256) : am % 256)};
}

void DecodeRelativeMark(int id, int civilrules) {
  rel.RelText.assign(15, ' ');
  if (id < 0 || id >= static_cast<int>(rel.RelMark.size()) || rel.RelMark[id] == 0) return;
  const RelativeLevels l = UnpackRelativeMark(id);
  rel.AGL = l.agl;
  rel.RGL = l.rgl;
  rel.RelText = NameRelationship(rel.AGL, rel.RGL, db.name.sex, civilrules);
}

}  // namespace relationship
