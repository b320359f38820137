// Lineage texts over small relative tables written with the writer: the
// ancestor number, the path with its marks, the listing's generation levels,
// and damaged or overlong parent chains.
#include "relationship/lineage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_files.h"
#include "database/bytes.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

using relationship::lineage;
using relationship::rel;
using writers::RelBlock;
using writers::RelEntry;
using writers::RelWorkFile;

class LineageTest : public kintest::FolderTest {
 protected:
  // Writes persons individuals and the table, opens both and builds the
  // relative index over them (every individual selected).
  void Open(const RelWorkFile& table, int persons, writers::Bytes* damaged = nullptr) {
    writers::NameFile names;
    for (int i = 1; i <= persons; i++) {
      writers::Person p;
      p.given = "P" + std::to_string(i);
      p.surname = "KIN";
      names.persons.push_back(p);
    }
    kintest::WriteNameFile(names);
    writers::Bytes bytes = damaged ? *damaged : writers::RelWorkFileBytes(table);
    writers::WriteBytes("KINFOLIO.REL", bytes);
    database::CloseDatabaseFiles();  // each table is a command of its own
    shell::block = shell::DefaultSharedBlock();
    database::OpenNameFile();
    ASSERT_TRUE(database::db.fileok);
    database::db.seltab.assign(static_cast<size_t>(persons) + 2, 1);
    database::OpenRelWorkFile();
    ASSERT_TRUE(database::db.fileok);
    rel.relindexok = 0;  // a new file: the index is built again
    relationship::BuildRelativeIndex();
    ASSERT_TRUE(database::db.fileok);
  }
};

RelEntry E(int16_t id, int up = -1, uint8_t kind = 0) { return {.entid = id, .up = up, .entkind = kind}; }

// Root 1 and its children 2, 3; 3's children 4, 5, 6 (6 marked "*").
// Ancestor number 6 is 7, two generations up: her children 8, 9; 9's
// children 10, 11, 12 (12 marked "*", 11 "?", 10 "i"). 4 is listed twice.
RelWorkFile Table() {
  RelWorkFile t;
  t.ancgens = 2;
  t.descgens = 2;
  t.ancestors.push_back({.ancval = 1,
                         .ancid = 1,
                         .blocks = {RelBlock{.blklev = 0, .entries = {E(1)}},
                                    RelBlock{.blklev = 1, .entries = {E(2, 0), E(3, 0)}},
                                    RelBlock{.blklev = 2, .entries = {E(4, 1), E(5, 1), E(6, 1, 1)}}}});
  t.ancestors.push_back({.ancval = 6,
                         .ancid = 7,
                         .blocks = {RelBlock{.blklev = -2, .entries = {E(7)}},
                                    RelBlock{.blklev = -1, .entries = {E(8, 0), E(9, 0)}},
                                    RelBlock{.blklev = 0, .entries = {E(10, 1, 3), E(11, 1, 2), E(12, 1, 1), E(4, 0)}}}});
  return t;
}

TEST_F(LineageTest, TextsAndLevelsOfListings) {
  const RelWorkFile t = Table();
  Open(t, 12);
  struct Case {
    int a, b, e;       // the listing: ancestor, block, entry
    const char* text;  // the lineage text up to its trailing blanks
    int agl, rgl;
  };
  const Case cases[] = {
      {.a = 0, .b = 0, .e = 0, .text = "", .agl = 0, .rgl = 0},              // the root itself
      {.a = 0, .b = 1, .e = 1, .text = " (2)", .agl = 0, .rgl = 1},
      {.a = 0, .b = 2, .e = 2, .text = " (2,3*)", .agl = 0, .rgl = 2},       // second child's third child
      {.a = 1, .b = 2, .e = 2, .text = " 6 (2,3*)", .agl = -2, .rgl = 0},    // the same path under 6
      {.a = 1, .b = 0, .e = 0, .text = " 6", .agl = -2, .rgl = -2},          // the ancestor listed for itself
      {.a = 1, .b = 2, .e = 1, .text = " 6 (2,2?)", .agl = -2, .rgl = 0},
      {.a = 1, .b = 2, .e = 0, .text = " 6 (2,1i)", .agl = -2, .rgl = 0},
      {.a = 1, .b = 2, .e = 3, .text = " 6 (1,1)", .agl = -2, .rgl = 0},     // 4 again, through 8
  };
  for (const Case& c : cases) {
    const int rec = writers::RelWorkEntryRecord(t, c.a, c.b, c.e);
    std::string text = relationship::BuildLineage(rec);
    ASSERT_EQ(text.size(), 255u);
    EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), c.text) << "record " << rec;
    EXPECT_EQ(text, lineage.lineagetext);
    EXPECT_EQ(rel.AGL, c.agl) << "record " << rec;
    EXPECT_EQ(rel.RGL, c.rgl) << "record " << rec;
    EXPECT_EQ(lineage.lindepth, 0) << "record " << rec;  // consumed: the next call starts afresh
  }
}

TEST_F(LineageTest, ReadLineageLeavesThePathIndividualFirst) {
  const RelWorkFile t = Table();
  Open(t, 12);
  relationship::ReadLineage(writers::RelWorkEntryRecord(t, 1, 2, 2));
  EXPECT_EQ(lineage.lindepth, 2);
  EXPECT_EQ(relationship::relindex.linpos[1], 3);  // the individual's own step
  EXPECT_EQ(relationship::relindex.linkind[1], 1);
  EXPECT_EQ(relationship::relindex.linpos[2], 2);  // the ancestor's child
  EXPECT_EQ(relationship::relindex.linkind[2], 0);
  EXPECT_EQ(lineage.ancnum, 6);
}

// One line of descent of generations + 1 individuals under the root, one
// entry per block, each step marked kind; descgens as the totals say.
RelWorkFile Line(int generations, int16_t descgens, uint8_t kind) {
  RelWorkFile t;
  t.descgens = descgens;
  writers::RelAncestor root{.ancval = 1, .ancid = 1, .blocks = {RelBlock{.blklev = 0, .entries = {E(1)}}}};
  for (int g = 1; g <= generations; g++)
    root.blocks.push_back(RelBlock{.blklev = static_cast<int16_t>(g), .entries = {E(static_cast<int16_t>(g + 1), 0, kind)}});
  t.ancestors.push_back(root);
  return t;
}

// Damaged and overlong parent chains end: within the steps the arrays hold,
// and within the 255 characters of the text.
TEST_F(LineageTest, LoopingOrOverlongChainsEnd) {
  {
    SCOPED_TRACE("an entry whose parent link points back at its child");
    const RelWorkFile t = Line(3, 3, 0);
    writers::Bytes b = writers::RelWorkFileBytes(t);
    const int child = writers::RelWorkEntryRecord(t, 0, 3, 0);
    const int parent = writers::RelWorkEntryRecord(t, 0, 2, 0);
    database::PutInt16LE(&b[writers::RelWorkByte(parent, database::kRelOffEntup)], static_cast<int16_t>(child));
    Open(t, 4, &b);
    relationship::ReadLineage(child);
    EXPECT_LE(lineage.lindepth, 4);  // descgens + 1 steps at most
    EXPECT_EQ(relationship::relindex.linpos.size(), 5u);
    relationship::BuildLineage(child);
    EXPECT_EQ(lineage.lineagetext.size(), 255u);
  }
  {
    SCOPED_TRACE("a line of descent longer than the totals' descgens");
    const RelWorkFile t = Line(5, 1, 0);
    Open(t, 6);
    relationship::ReadLineage(writers::RelWorkEntryRecord(t, 0, 5, 0));
    EXPECT_EQ(lineage.lindepth, 2);
    EXPECT_EQ(relationship::relindex.linpos.size(), 3u);
  }
  {
    SCOPED_TRACE("a path too long for the text: cut where the text is full");
    const RelWorkFile t = Line(60, 60, 3);
    writers::Bytes b = writers::RelWorkFileBytes(t);
    for (int g = 0; g < 60; g++) {  // every position becomes 999
      const int parent = writers::RelWorkEntryRecord(t, 0, g, 0);
      const int child = writers::RelWorkEntryRecord(t, 0, g + 1, 0);
      database::PutInt16LE(&b[writers::RelWorkByte(parent, database::kRelOffEntseq)], static_cast<int16_t>(child - 998));
    }
    Open(t, 61, &b);
    std::string want = " (";
    for (int k = 0; k < 50; k++) want += "999i,";
    want += "999";
    EXPECT_EQ(relationship::BuildLineage(writers::RelWorkEntryRecord(t, 0, 60, 0)), want);
  }
}

}  // namespace
