// Relative table construction.
//
// Ancestors are visited breadth first from the root, father before mother, so
// their records come in Ahnentafel order (1, 2, 3, 4, ...); an ancestor
// reached through several lines gets one record per line. Under the ancestor
// numbered n the descendants are listed without those through the ancestor
// numbered n / 2 (the child on the root's line): they are listed under that
// ancestor. Under a mother (n odd) the children she had with the father on
// the line (n - 1) are left to him as well. So an individual occurs more than
// once only when it really is reached through several lines. Children come in order of birth (unknown
// dates last), then by ID, grouped under their parent's entry in the order of
// the parents' entries; entseq makes their ordinals count from 1.
#include "database/writers/relatives.h"

#include <algorithm>
#include <cstring>

#include "database/database_files.h"
#include "database/relwork_file.h"

namespace writers {

namespace {

__extension__ typedef unsigned __int128 Number;

struct Children {
  std::vector<int> start;  // by ID: first index into list; start[n + 1] ends it
  std::vector<int16_t> list;
};

Children ChildrenOf(const std::vector<database::NameRecord>& persons) {
  const int n = static_cast<int>(persons.size());
  Children c;
  c.start.assign(static_cast<size_t>(n) + 2, 0);
  auto valid = [n](int id) { return id > 0 && id <= n; };
  for (const database::NameRecord& r : persons) {
    if (valid(r.father)) c.start[r.father + 1]++;
    if (valid(r.mother) && r.mother != r.father) c.start[r.mother + 1]++;
  }
  for (int i = 1; i <= n + 1; i++) c.start[i] += c.start[i - 1];
  c.list.assign(static_cast<size_t>(c.start[n + 1]), 0);
  std::vector<int> fill(c.start.begin(), c.start.end());
  for (int id = 1; id <= n; id++) {
    const database::NameRecord& r = persons[id - 1];
    if (valid(r.father)) c.list[fill[r.father]++] = static_cast<int16_t>(id);
    if (valid(r.mother) && r.mother != r.father) c.list[fill[r.mother]++] = static_cast<int16_t>(id);
  }
  auto born = [&](int16_t id) {
    const database::NameRecord& r = persons[id - 1];
    int y = r.birthyr > 0 && r.birthyr < 9999 ? r.birthyr : 99999;
    return static_cast<long>(y) * 10000 + (r.birthyr > 0 && r.birthyr < 9999 ? r.birthmd : 0);
  };
  for (int id = 1; id <= n; id++)
    std::sort(c.list.begin() + c.start[id], c.list.begin() + c.start[id + 1], [&](int16_t a, int16_t b) {
      long x = born(a), y = born(b);
      return x != y ? x < y : a < b;
    });
  return c;
}

}  // namespace

bool MakeRelativeTable(const std::vector<database::NameRecord>& persons, int root, RelativeKind kind, int generations,
                       RelWorkFile& out, RelativeSummary& sum, std::string& error) {
  const int n = static_cast<int>(persons.size());
  out.ancestors.clear();
  sum = RelativeSummary{};
  const int limit = generations > 0 ? generations : kMaxWorkRecords;
  const Children kids = ChildrenOf(persons);
  long records = 2;  // header and totals
  auto toobig = [&] {
    error = "the table needs more than " + std::to_string(kMaxWorkRecords) +
            " records, more than the relative work file can number";
    return false;
  };

  // The ancestor lines, breadth first: ID, number, and the ID of the child on the root's line.
  struct Line {
    int16_t id;
    Number number;
    int depth;
    int16_t via;
  };
  std::vector<Line> lines{{static_cast<int16_t>(root), 1, 0, 0}};
  if (kind != RelativeKind::descendants)
    for (size_t i = 0; i < lines.size(); i++) {
      const Line l = lines[i];
      if (l.depth >= limit) continue;
      if (l.depth >= kMaxAncestorDepth) {
        sum.cutdeep = true;
        continue;
      }
      const database::NameRecord& r = persons[l.id - 1];
      const int16_t parent[2] = {r.father, r.mother};
      for (int k = 0; k < 2; k++) {
        if (parent[k] <= 0 || parent[k] > n) continue;
        lines.push_back(Line{parent[k], l.number * 2 + static_cast<Number>(k), l.depth + 1, l.id});
        // Each line takes an ancestor record, a block header and an entry.
        if (records + 3 * static_cast<long>(lines.size()) > kMaxWorkRecords) return toobig();
      }
    }
  records += 3 * static_cast<long>(lines.size());
  if (records > kMaxWorkRecords) return toobig();

  int ancgens = 0, descgens = 0, entries = 0;
  for (const Line& l : lines) {
    RelAncestor a;
    a.ancid = l.id;
    a.ancval = static_cast<long double>(l.number);
    ancgens = std::max(ancgens, l.depth);
    RelBlock self;
    self.blklev = static_cast<int16_t>(-l.depth);
    self.entries.push_back(RelEntry{.entid = l.id, .up = -1, .entkind = 0});
    entries++;
    a.blocks.push_back(std::move(self));
    // A mother on the root's line leaves the children she had with the
    // father on that line to him (number n - 1): full siblings occur once.
    int16_t shared = 0;
    if (l.via > 0 && (l.number & 1) != 0) shared = persons[l.via - 1].father;
    if (shared > n) shared = 0;  // a link outside the file is no father on the line
    // Descendants down to the table's lowest generation (limit below the root).
    const bool down = kind != RelativeKind::ancestors;
    for (int gen = 1; down && gen - l.depth <= limit; gen++) {
      const RelBlock& prev = a.blocks.back();
      RelBlock next;
      next.blklev = static_cast<int16_t>(gen - l.depth);
      for (size_t e = 0; e < prev.entries.size(); e++) {
        const int16_t pid = prev.entries[e].entid;
        for (int c = kids.start[pid]; c < kids.start[pid + 1]; c++) {
          const int16_t child = kids.list[c];
          if (gen == 1 && (child == l.via || (shared > 0 && persons[child - 1].father == shared))) continue;
          next.entries.push_back(RelEntry{.entid = child, .up = static_cast<int>(e), .entkind = 0});
          if (records + 1 + static_cast<long>(next.entries.size()) > kMaxWorkRecords) return toobig();
        }
      }
      if (next.entries.empty()) break;
      records += 1 + static_cast<long>(next.entries.size());
      entries += static_cast<int>(next.entries.size());
      descgens = std::max(descgens, gen);
      a.blocks.push_back(std::move(next));
    }
    out.ancestors.push_back(std::move(a));
  }
  out.ancgens = static_cast<int16_t>(ancgens);
  out.descgens = static_cast<int16_t>(descgens);
  sum.ancestors = static_cast<int>(lines.size());
  sum.entries = entries;
  sum.records = static_cast<int>(records);
  return true;
}

bool HoldRelativeTable(int root, RelativeKind kind, RelativeSummary& sum, std::string& error) {
  const int n = database::db.npersons;
  std::vector<database::NameRecord> persons(static_cast<size_t>(n > 0 ? n : 0));
  uint8_t spare[database::kNameRecordLength];
  for (int id = 1; id <= n; id++) persons[id - 1] = database::DecodeNameRecord(database::IndividualBytes(id, spare));
  RelWorkFile table;
  std::memcpy(table.setstamp, database::DecodeNameRecord(database::IndividualBytes(0, spare)).setstamp, 6);
  if (!MakeRelativeTable(persons, root, kind, 0, table, sum, error)) return false;
  database::HoldFileImage(database::kRelWorkFileNumber, database::RelWorkFileName(), RelWorkFileBytes(table));
  return true;
}

}  // namespace writers
