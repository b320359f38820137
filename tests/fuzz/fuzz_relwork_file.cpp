// Relative work file: any bytes are opened (or refused with a message), and
// every walk over the table finishes inside the file whatever its links say:
// the table walk (each record met at most once), the relative index (F5's
// relationship summaries), the lineage of every entry (the duplicate
// listing), the base-C marking (F3), and the relationship summary printed
// from it through the whole program (F5). A table made by the
// writer from values taken out of the input opens, and the walk meets
// exactly the written entries, in the written order.
//
// Input: a mode byte; odd: the values of a table for the writer; even: the
// relative work file's bytes.
#include <set>
#include <string>
#include <vector>

#include "database/index_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/summary_base.h"
#include "database/writers/writers.h"
#include "relationship/lineage.h"
#include "relationship/names.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/fuzz/support.h"
#include "tests/support/kintest.h"

namespace {

// One entry as the walk meets it.
struct Met {
  int ancestor, block, j;
  int16_t entid, firstlev;
  uint8_t entkind;
  bool operator==(const Met&) const = default;
};

bool Collect(const database::RelTableStep& step, void* context) {
  auto& met = *static_cast<std::vector<Met>*>(context);
  fuzz::Require(step.entryrec >= 1 && step.entryrec <= database::RelWorkRecordCount(), "an entry read lies in the file");
  met.push_back({step.ancestor, step.block, step.j, step.entry.entid, step.firstlev, step.entry.entkind});
  return true;
}

bool Records(const database::RelTableStep& step, void* context) {
  fuzz::Require(static_cast<std::set<int>*>(context)->insert(step.entryrec).second, "the walk meets no entry twice");
  return true;
}

// Opens KINFOLIO.REL and runs every walk over it; the entries met, in order.
std::vector<Met> Walks() {
  std::vector<Met> met;
  database::OpenRelWorkFile();
  if (!database::db.fileok) return met;
  std::set<int> records;
  database::WalkRelTable(Records, &records);
  database::WalkRelTable(Collect, &met);
  const int n = database::db.npersons;
  database::db.seltab.assign(static_cast<size_t>(n) + 2, 1);
  relationship::BuildRelativeIndex();
  const relationship::RelativeIndexState& ri = relationship::relindex;
  fuzz::Require(database::db.fileok != 0, "the relative index is built");
  fuzz::Require(ri.relcount <= n && ri.relcount <= static_cast<int>(met.size()), "each individual is listed once");
  fuzz::Require(ri.minrgl <= 0 && ri.maxrgl >= 0, "the RGL range holds the root's 0");
  for (int i = 1; i <= ri.relcount; i++) {
    int id = relationship::relindex.order[i];
    fuzz::Require(id >= 1 && id <= n, "the relative index lists IDs of the file");
    database::ReadIndividual(id);
    relationship::DecodeRelativeMark(id, 0);
  }
  for (int e : records) {
    relationship::ReadLineage(e);
    fuzz::Require(relationship::lineage.lindepth >= 0 &&
                      relationship::lineage.lindepth < static_cast<int>(ri.linpos.size()),
                  "a lineage holds no more steps than its arrays");
    fuzz::Require(relationship::BuildLineage(e).size() == relationship::kLineageWidth, "a lineage text keeps its width");
    relationship::NameRelationship(relationship::rel.AGL, relationship::rel.RGL, 'F', 0);
  }
  shell::CloseAllFiles();
  shell::run.sbase = 3;
  database::InitSelectionTable();
  fuzz::Require(database::db.fileok != 0, "base C is built");
  fuzz::Require(shell::run.slctcnt >= 0 && shell::run.slctcnt <= n, "base C selects individuals of the file");
  return met;
}

// The relationship summary of the table (with its duplicate listing when
// asked) printed to a file through the whole program, then F9.
void Report() {
  static const std::string block = [] {
    shell::SharedBlock b = shell::DefaultSharedBlock();
    for (std::string& d : b.device) d = fuzz::Folder() + "/DEVICE.OUT";  // never a spooler
    return shell::FormatSharedBlock(b);
  }();
  fuzz::Put("KINFOLIO.BLK", block);
  fuzz::Reset();
  kintest::RunProgram({shell::FKey(3), "c", shell::FKey(5), "2", "y", "3", "\r", "a", "y", " ", shell::FKey(9)});
}

void Written(fuzz::Taker& in) {
  writers::RelWorkFile f;
  f.ancgens = static_cast<int16_t>(in.Int(0, 3));
  f.descgens = static_cast<int16_t>(in.Int(0, 3));
  std::vector<Met> written;
  const int ancestors = in.Int(1, 6);
  for (int a = 0; a < ancestors; a++) {
    writers::RelAncestor anc;
    anc.ancval = in.Int(1, 4000);
    anc.ancid = static_cast<int16_t>(in.Int(-1, 10));
    const int blocks = in.Int(0, 5);
    for (int b = 0; b < blocks; b++) {
      writers::RelBlock blk;
      blk.blklev = static_cast<int16_t>(in.Int(-4, 4));
      const int entries = in.Int(0, 6);
      const int above = b == 0 ? 0 : static_cast<int>(anc.blocks[b - 1].entries.size());
      for (int e = 0; e < entries; e++) {
        writers::RelEntry en;
        en.entid = static_cast<int16_t>(in.Int(-1, 10));
        en.up = above == 0 ? -1 : in.Int(-1, above - 1);
        en.entkind = in.Byte();
        blk.entries.push_back(en);
      }
      anc.blocks.push_back(blk);
    }
    for (size_t b = 0; b < anc.blocks.size(); b++)
      for (size_t e = 0; e < anc.blocks[b].entries.size(); e++)
        written.push_back({a, static_cast<int>(b), static_cast<int>(e) + 1, anc.blocks[b].entries[e].entid,
                           anc.blocks[0].blklev, anc.blocks[b].entries[e].entkind});
    f.ancestors.push_back(anc);
  }
  fuzz::OpenFamily();
  fuzz::Put("KINFOLIO.REL", fuzz::Text(writers::RelWorkFileBytes(f)));
  fuzz::Require(Walks() == written, "the walk meets the written entries in the written order");
  Report();
}

// A table's values as Written takes them.
std::string Values(const writers::RelWorkFile& f) {
  std::string s = {static_cast<char>(1)};
  auto value = [&s](int v, int lo) {
    s += static_cast<char>((v - lo) & 0xFF);
    s += static_cast<char>(((v - lo) >> 8) & 0xFF);
  };
  value(f.ancgens, 0);
  value(f.descgens, 0);
  value(static_cast<int>(f.ancestors.size()), 1);
  for (const writers::RelAncestor& a : f.ancestors) {
    value(static_cast<int>(a.ancval), 1);
    value(a.ancid, -1);
    value(static_cast<int>(a.blocks.size()), 0);
    for (size_t b = 0; b < a.blocks.size(); b++) {
      value(a.blocks[b].blklev, -4);
      value(static_cast<int>(a.blocks[b].entries.size()), 0);
      for (const writers::RelEntry& e : a.blocks[b].entries) {
        value(e.entid, -1);
        if (b > 0 && !a.blocks[b - 1].entries.empty()) value(e.up, -1);
        s += static_cast<char>(e.entkind);
      }
    }
  }
  return s;
}

// The table's bytes with the int16 at field offset of record n set to v.
std::string Damaged(const writers::RelWorkFile& f, int n, int offset, int16_t v) {
  std::string s = fuzz::Text(writers::RelWorkFileBytes(f));
  size_t at = writers::RelWorkByte(n, offset);
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  return std::string(1, '\0') + s;
}

void Raw(fuzz::Taker& in) {
  fuzz::OpenFamily();
  fuzz::Put("KINFOLIO.REL", in.rest);
  Walks();
  Report();
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  using database::kRelOffBlkcnt;
  using database::kRelOffEntup;
  using database::kRelOffNextblk;
  const writers::RelWorkFile f = kintest::FamilyRelatives();
  const int block = writers::RelWorkBlockRecord(f, 1, 1);
  const int entry = writers::RelWorkEntryRecord(f, 2, 2, 0);
  return {
      Values(f),
      Damaged(f, 2, database::kRelOffLastent, 1),                          // a count below the entries
      Damaged(f, 2, database::kRelOffLastanc, 30000),                      // ancestors past the file
      Damaged(f, block, kRelOffNextblk, static_cast<int16_t>(block)),      // a block chain that loops
      Damaged(f, block, kRelOffBlkcnt, 32000),                             // entries past the file
      Damaged(f, entry, kRelOffEntup, static_cast<int16_t>(entry)),        // an entry its own parent
      Damaged(f, entry, database::kRelOffEntid, 200),                      // an ID past the NAME file
      Damaged(f, writers::RelWorkBlockRecord(f, 0, 0), kRelOffNextblk, 3), // a chain into an ancestor record
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ByMode(data, size, Written, Raw);
  return 0;
}
