// The relative index: marks, visiting order, RGL range and repeated
// listings over relative tables built with the writer; the decoded labels;
// Esc; and the invalidations that force a new build.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/database_files.h"
#include "database/index_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "relationship/computation.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "tests/support/kintest.h"

namespace {

using database::db;
using database::indexfile;
using relationship::rel;
using relationship::relindex;

// Fixture whose tests write a relative work file, build the index from it and compare the results
// kept in the shared globals rel and relindex. Build drives that path; Order and Marks copy out
// the parts worth comparing.
class RelativeIndex : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
    kintest::WriteFamily();
  }
  // Opens the NAME and relative work files, selects IDs 1-8 as seltab says
  // (all when empty) and builds.
  void Build(const writers::RelWorkFile& table, std::vector<int16_t> seltab = {}) {
    ASSERT_TRUE(writers::WriteBytes("KINFOLIO.REL", writers::RelWorkFileBytes(table)));
    database::OpenNameFile();
    if (seltab.empty()) seltab.assign(8, 1);
    // Slot 0 and one slot past the last ID are padded with 0, so IDs index the table directly: the
    // eight default ones give ten entries.
    db.seltab = {0};
    db.seltab.insert(db.seltab.end(), seltab.begin(), seltab.end());
    db.seltab.push_back(0);
    database::OpenRelWorkFile();
    ASSERT_TRUE(db.fileok);
    relationship::BuildRelativeIndex();
  }
  // The list is 1-based: slot 0 is skipped and relcount entries follow it.
  std::vector<int16_t> Order() {
    return std::vector<int16_t>(relindex.order.begin() + 1, relindex.order.begin() + 1 + relindex.relcount);
  }
  std::vector<int16_t> Marks() { return std::vector<int16_t>(rel.RelMark.begin() + 1, rel.RelMark.begin() + 9); }
};

// The label of each ID 1-8 as a report line shows it.
std::vector<std::string> Labels() {
  std::vector<std::string> labels;
  for (int id = 1; id <= 8; id++) {
    // The record must be read first, because the label depends on db.name.sex as well as on the
    // mark: IDs 2 and 7 both carry 257, yet decode to Father and Mother.
    database::ReadIndividual(id);
    relationship::DecodeRelativeMark(id, 0);
    std::string t = rel.RelText;
    // For an all-blank label find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
    // text is erased and the label becomes empty.
    t.erase(t.find_last_not_of(' ') + 1);
    labels.push_back(t);
  }
  return labels;
}

TEST_F(RelativeIndex, FamilyTable) {
  const writers::RelWorkFile table = kintest::FamilyRelatives();
  Build(table);
  EXPECT_TRUE(db.fileok);
  EXPECT_TRUE(rel.relindexok);
  // A mark's size is 256 * |AGL| + |RGL|, and it is negative when RGL is positive. The nephew (6)
  // has AGL -1 and RGL 1, hence -257; the brother (5) has RGL 0, hence 256. The root (1) and the
  // unrelated ID 8 both hold 0, so only the order tells them apart.
  EXPECT_EQ(Marks(), (std::vector<int16_t>{0, 257, -1, -2, 256, -257, 257, 0}));
  EXPECT_EQ(Order(), (std::vector<int16_t>{1, 3, 4, 2, 5, 6, 7})) << "the root first";
  EXPECT_EQ(relindex.minrgl, -1);
  EXPECT_EQ(relindex.maxrgl, 2);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"", "Father", "Son", "gSon", "Brother", "Nephew", "Mother", ""}));
  // Ten slots again, indexed by ID. Those left at 0 belong to IDs with no repeated listing; the
  // others hold the record number of a listing in the work file.
  std::vector<int16_t> dup(10, 0);
  dup[1] = static_cast<int16_t>(writers::RelWorkEntryRecord(table, 0, 0, 0));
  dup[3] = static_cast<int16_t>(writers::RelWorkEntryRecord(table, 0, 1, 0));
  dup[5] = static_cast<int16_t>(writers::RelWorkEntryRecord(table, 1, 1, 1));
  dup[6] = static_cast<int16_t>(writers::RelWorkEntryRecord(table, 1, 2, 1));
  EXPECT_EQ(relindex.dupfirst, dup);
  EXPECT_EQ(relindex.dupcount, 4);
  EXPECT_EQ(relindex.linpos.size(), 4u) << "descgens + 2";
  EXPECT_EQ(kintest::Row(25), std::string(80, ' '));

  // Only selected individuals get a dupfirst.
  rel.relindexok = 0;
  Build(table, {0, 0, 1, 0, 1, 0, 0, 0});
  // Of the four IDs with repeats (1, 3, 5 and 6) the selection keeps 3 and 5, so the count falls
  // to 2.
  EXPECT_EQ(relindex.dupcount, 2);
  EXPECT_NE(relindex.dupfirst[3], 0);
  EXPECT_NE(relindex.dupfirst[5], 0);
  EXPECT_EQ(relindex.dupfirst[1], 0);
  EXPECT_EQ(Order(), (std::vector<int16_t>{1, 3, 4, 2, 5, 6, 7})) << "the order does not depend on the selection";
}

TEST_F(RelativeIndex, TablesOfOneSideAndDamagedEntries) {
  using writers::RelAncestor;
  // In these tables blklev is the RGL of a block's entries, and the level of an ancestor's first
  // block gives the AGL for all of that ancestor's blocks. Under ancestor 2 with first level -2,
  // ID 5 at level -1 gets 512 + 1 = 513 and ID 6 at level 0 gets 512.
  struct Case {
    const char* what;
    std::vector<RelAncestor> ancestors;
    int lastent;  // -1: as written
    std::vector<int16_t> marks;
    std::vector<int16_t> order;
    int minrgl, maxrgl;
  } cases[] = {
      {"ancestors only: AGL = RGL",
       {{.ancid = 1, .blocks = {{.blklev = 0, .entries = {{.entid = 1}}}}},
        {.ancid = 2, .blocks = {{.blklev = -1, .entries = {{.entid = 2}}}}},
        {.ancid = 7, .blocks = {{.blklev = -2, .entries = {{.entid = 7}}}}}},
       -1, {0, 257, 0, 0, 0, 0, 514, 0}, {1, 2, 7}, -2, 0},
      {"descendants only: AGL 0",
       {{.ancid = 1, .blocks = {{.blklev = 0, .entries = {{.entid = 1}}},
                                {.blklev = 1, .entries = {{.entid = 3}, {.entid = 5}}},
                                {.blklev = 2, .entries = {{.entid = 4}}}}}},
       -1, {0, 0, -1, -2, -1, 0, 0, 0}, {1, 3, 5, 4}, 0, 2},
      {"first cousin under the grandfather",
       {{.ancid = 1, .blocks = {{.blklev = 0, .entries = {{.entid = 1}}}}},
        {.ancid = 2, .blocks = {{.blklev = -2, .entries = {{.entid = 2}}},
                                {.blklev = -1, .entries = {{.entid = 5}}},
                                {.blklev = 0, .entries = {{.entid = 6}}}}}},
       -1, {0, 514, 0, 0, 513, 512, 0, 0}, {1, 2, 5, 6}, -2, 0},
      {"IDs outside the NAME file are skipped",
       {{.ancid = 1, .blocks = {{.blklev = 0, .entries = {{.entid = 1}}},
                                {.blklev = 1, .entries = {{.entid = 0}, {.entid = -3}, {.entid = 9}, {.entid = 3}}}}}},
       -1, {0, 0, -1, 0, 0, 0, 0, 0}, {1, 3}, 0, 1},
      {"more individuals than lastent claims",
       {{.ancid = 1, .blocks = {{.blklev = 0, .entries = {{.entid = 1}}},
                                {.blklev = 1, .entries = {{.entid = 3}, {.entid = 5}, {.entid = 8}, {.entid = 4}}}}}},
       0, {0, 0, -1, -1, -1, 0, 0, -1}, {1, 3, 5, 8, 4}, 0, 1},
  };
  for (const auto& c : cases) {
    // Without this the index of the previous case would still count as valid and be kept.
    rel.relindexok = 0;
    writers::RelWorkFile table;
    table.ancestors = c.ancestors;
    table.lastent = c.lastent;
    Build(table);
    EXPECT_TRUE(db.fileok) << c.what;
    EXPECT_EQ(Marks(), c.marks) << c.what;
    EXPECT_EQ(Order(), c.order) << c.what;
    EXPECT_EQ(relindex.minrgl, c.minrgl) << c.what;
    EXPECT_EQ(relindex.maxrgl, c.maxrgl) << c.what;
    // The next case writes KINFOLIO.REL again and reopens it, so the files are closed first.
    database::CloseDatabaseFiles();
  }
}

// Levels no mark can hold (a damaged table) list their individuals but stay
// out of the RGL range, which sizes the Relative table.
TEST_F(RelativeIndex, LevelsBeyondTheMarkStayOutOfTheRange) {
  writers::RelWorkFile table;
  // 256 * 30000 is far beyond an int16_t. ID 5 has an ordinary RGL of 0, but its ancestor's level
  // is -30000, so its mark cannot be formed either. Only IDs 1 and 3 shape the range, giving 0 to
  // 1.
  table.ancestors = {{.ancid = 1, .blocks = {{.blklev = 0, .entries = {{.entid = 1}}},
                                             {.blklev = 1, .entries = {{.entid = 3}}}}},
                     {.ancid = 2, .blocks = {{.blklev = -30000, .entries = {{.entid = 2}}},
                                             {.blklev = 0, .entries = {{.entid = 5}}}}},
                     {.ancid = 7, .blocks = {{.blklev = 30000, .entries = {{.entid = 7}}}}}};
  Build(table);
  EXPECT_TRUE(db.fileok);
  EXPECT_EQ(Order(), (std::vector<int16_t>{1, 3, 2, 5, 7}));
  EXPECT_EQ(relindex.minrgl, 0);
  EXPECT_EQ(relindex.maxrgl, 1);
}

TEST_F(RelativeIndex, DecodedMarks) {
  struct Case {
    int16_t mark;
    char sex;
    int agl, rgl;
    const char* text;
  } cases[] = {
      {512, 'M', -2, 0, "Cousin"},    // grandchild of the root's grandfather
      {-2, 'M', 0, 2, "gSon"},        // the root's grandson
      {-2, 'F', 0, 2, "gDaughter"},
      {257, 'M', -1, -1, "Father"},   // the root's father
      {-257, 'F', -1, 1, "Niece"},
      {514, 'F', -2, -2, "gMother"},
  };
  database::OpenNameFile();
  for (const auto& c : cases) {
    rel.RelMark.assign(10, 0);
    rel.RelMark[3] = c.mark;
    // Set by hand in place of reading a record; it makes -2 decode to gSon or gDaughter.
    db.name.sex = c.sex;
    relationship::DecodeRelativeMark(3, 0);
    EXPECT_EQ(rel.AGL, c.agl) << c.mark;
    EXPECT_EQ(rel.RGL, c.rgl) << c.mark;
    // RelText is padded with blanks, so only its start is compared.
    EXPECT_EQ(rel.RelText.substr(0, std::string(c.text).size()), c.text) << c.mark;
  }
  // A value none of the cases above produces, so a decode that touched the levels would show.
  rel.AGL = 7;
  relationship::DecodeRelativeMark(4, 0);
  EXPECT_EQ(rel.RelText, std::string(15, ' ')) << "unmarked: blank";
  EXPECT_EQ(rel.AGL, 7) << "and the levels are left alone";
}

TEST_F(RelativeIndex, ProgressOnAKeyAndEsc) {
  kintest::RecordMessageLines();
  // The second argument delays the key: with 2 the progress line reports # 3, and with 4 the Esc
  // below stops the build after four individuals.
  shell::FeedKeys({"x"}, 2);
  Build(kintest::FamilyRelatives());
  EXPECT_TRUE(db.fileok);
  auto seen = [](const std::string& line) {
    return std::find(kintest::messagelines.begin(), kintest::messagelines.end(), line) != kintest::messagelines.end();
  };
  EXPECT_TRUE(seen(kintest::MessageLine(28, "Creating RELATIVE Index")));
  EXPECT_TRUE(seen(kintest::MessageLine(29, "Processed # 3  of 12 ")));

  rel.relindexok = 0;
  shell::FeedKeys({"\x1b"}, 4);
  Build(kintest::FamilyRelatives());
  EXPECT_FALSE(db.fileok);
  EXPECT_FALSE(rel.relindexok);
  EXPECT_EQ(relindex.relcount, 4);
  // IDs 1 to 4 were listed before the Esc and keep their marks; 5, 6 and 7 were not reached and
  // stay 0.
  EXPECT_EQ(Marks(), (std::vector<int16_t>{0, 257, -1, -2, 0, 0, 0, 0})) << "the root's mark is 0 after Esc too";
  EXPECT_EQ(kintest::Row(25), std::string(80, ' '));
}

TEST_F(RelativeIndex, InvalidationsForceANewBuild) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)();
    bool rebuilt;
  } cases[] = {
      {"nothing changed: kept", [] {}, false},
      {"the calculator's marks", [] { relationship::CreateRelMarks(); }, true},
      {"an INDEX file loaded: the index keeps its own order", [] {
         // Plain ID order differs from the relative order 1, 3, 4, 2, so an index overwritten by
         // the load would fail the Order check below.
         writers::WriteBytes("KINFOLIO.IDX", writers::IndexFileBytes({.entries = {1, 2, 3, 4, 5, 6, 7, 8}}));
         database::LoadIndexFile();
       }, false},
  };
  for (const auto& c : cases) {
    rel.relindexok = 0;
    Build(kintest::FamilyRelatives());
    ASSERT_TRUE(rel.relindexok) << c.what;
    c.change();
    // Recording starts after the first build, whose own "Creating RELATIVE Index" line would
    // otherwise pass for a rebuild.
    kintest::RecordMessageLines();
    database::OpenRelWorkFile();
    relationship::BuildRelativeIndex();
    const bool rebuilt = std::find(kintest::messagelines.begin(), kintest::messagelines.end(),
                                   kintest::MessageLine(28, "Creating RELATIVE Index")) != kintest::messagelines.end();
    EXPECT_EQ(rebuilt, c.rebuilt) << c.what;
    EXPECT_TRUE(db.fileok) << c.what;
    EXPECT_EQ(Order(), (std::vector<int16_t>{1, 3, 4, 2, 5, 6, 7})) << c.what;
    // Checked whether or not a rebuild took place: the father's mark must be in place either way.
    EXPECT_EQ(rel.RelMark[2], 257) << c.what;
    // SetUp runs once per test, not once per case, so the loop restores the start-up state itself.
    kintest::ResetAll();
    kintest::StartUpHeadless();
  }
}

}  // namespace
