// Relationship computation over small NAME files built in code: the marks of
// the first walk, the results and tie-breaks of the second, Esc in both walks
// and damaged parent links.
#include "relationship/computation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/name_file.h"
#include "relationship/names.h"
#include "relationship/relationship_state.h"
#include "shell/console_headless.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

using relationship::rel;
using writers::Person;

// One individual with its parent links.
Person Kin(const char* given, char sex, int16_t father, int16_t mother) {
  Person p;
  p.given = given;
  p.sex = sex;
  p.father = father;
  p.mother = mother;
  return p;
}

// Writes persons as the NAME file (header count npersons, -1 = all of them),
// opens it and creates fresh marks.
void OpenFamily(const std::vector<Person>& persons, int npersons = -1) {
  writers::NameFile file;
  file.persons = persons;
  file.npersons = npersons;
  kintest::WriteNameFile(file);
  shell::block = shell::DefaultSharedBlock();
  database::OpenNameFile();
  ASSERT_TRUE(database::db.fileok);
  relationship::CreateRelMarks();
}

// Four generations around Gus (8). Pedigree collapse: Quin (19) is the child
// of Gus and his aunt Ella, so Bob is both her great-grandfather and her grandfather.
const std::vector<Person> kFamily = {
    Kin("ADAM", 'M', 0, 0),   // 1
    Kin("EVE", 'F', 0, 0),    // 2
    Kin("BOB", 'M', 1, 2),    // 3
    Kin("CAROL", 'F', 0, 0),  // 4
    Kin("DAN", 'M', 3, 4),    // 5 Gus's father
    Kin("ELLA", 'F', 3, 4),   // 6 Gus's aunt
    Kin("FAY", 'F', 0, 0),    // 7 Gus's mother
    Kin("GUS", 'M', 5, 7),    // 8
    Kin("HAL", 'M', 5, 7),    // 9 brother
    Kin("IDA", 'F', 0, 6),    // 10 first cousin
    Kin("JON", 'M', 9, 0),    // 11 nephew
    Kin("KIM", 'F', 0, 10),   // 12 cousin's child
    Kin("LOU", 'M', 8, 0),    // 13 son
    Kin("MAX", 'M', 13, 0),   // 14 grandson
    Kin("NED", 'M', 0, 0),    // 15 unrelated
    Kin("OLI", 'M', 15, 0),   // 16 unrelated
    Kin("PIA", 'F', 1, 7),    // 17 father Adam, mother Fay
    Kin("ROY", 'M', 15, 7),   // 18 half-brother by Fay
    Kin("QUIN", 'F', 8, 6),   // 19
};

// The ancestor marking and the common-ancestor search on written families.
class RelationshipSearch : public kintest::FolderTest {};

// Marks of the first walk from Gus, and from Quin where Bob and Adam are
// reached by two lines: the shorter distance is kept.
TEST_F(RelationshipSearch, MarkAncestorsKeepsShortestDistance) {
  struct Case {
    int first;
    std::vector<int16_t> marks;  // RelMark 0..npersons+1
  } cases[] = {
      {8, {0, 4, 4, 3, 3, 2, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {19, {0, 4, 4, 3, 3, 3, 2, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    OpenFamily(kFamily);
    EXPECT_TRUE(relationship::MarkAncestors(c.first));
    EXPECT_EQ(rel.RelMark, c.marks) << c.first;
    EXPECT_EQ(rel.lastkeyesc, 0);
  }
}

// Second individuals against Gus: result, ancestor and the code named from it.
TEST_F(RelationshipSearch, FindCommonAncestorResultsAndTieBreaks) {
  struct Case {
    int second;
    int16_t found;
    int16_t ancestor;
    int16_t agl, rgl, savedd2;
    const char* code;
    int polls;  // one per walked entry, none after meeting the ancestor as a father
  } cases[] = {
      {5, -1, 5, -1, -1, 0, "Father", 0},                                        // marked itself: no walk
      {1, -1, 1, -3, -3, 0, "ggFather", 0}, {9, -1, 5, -1, 0, 1, "Brother", 0},  // full siblings: the father, met first
      {11, -1, 5, -1, 1, 2, "Nephew", 1},   {10, -1, 3, -2, 0, 2, "Cousin", 1},
      {12, -1, 3, -2, 1, 3, "1C1R", 2},     {13, -1, 8, 0, 1, 1, "Son", 0},      // the first individual's own mark 1
      {14, -1, 8, 0, 2, 2, "gSon", 1},      {17, -1, 1, -3, -2, 1, "gAunt", 0},  // father side wins at the same d2
      {18, -1, 7, -1, 0, 1, "Brother", 1},                                       // unmarked father, marked mother
      {16, 0, 0, 0, 0, 0, "", 2},           {15, 0, 0, 0, 0, 0, "", 1},          // no parents at all
  };
  OpenFamily(kFamily);
  ASSERT_TRUE(relationship::MarkAncestors(8));
  for (const Case& c : cases) {
    rel.ancestor = 0;
    rel.SavedD2 = 0;
    int polls = shell::headless.polls;
    relationship::FindCommonAncestor(8, c.second);
    EXPECT_EQ(shell::headless.polls - polls, c.polls) << c.second;
    EXPECT_EQ(rel.AncestorFound, c.found) << c.second;
    EXPECT_EQ(rel.ancestor, c.ancestor) << c.second;
    EXPECT_EQ(rel.AGL, c.agl) << c.second;
    EXPECT_EQ(rel.RGL, c.rgl) << c.second;
    EXPECT_EQ(rel.SavedD2, c.savedd2) << c.second;
    if (rel.AncestorFound) {
      const char sex = database::ReadIndividual(c.second).sex;
      std::string code = relationship::NameRelationship(rel.AGL, rel.RGL, sex, rel.CivilRules);
      EXPECT_EQ(code.substr(0, code.find(' ')), c.code) << c.second;
    }
    relationship::ClearSecondMarks();
  }
}

// Same ID twice: levels 0, no walk, earlier found flag and SavedD2 untouched.
TEST_F(RelationshipSearch, SamePersonMakesNoWalk) {
  OpenFamily(kFamily);
  ASSERT_TRUE(relationship::MarkAncestors(8));
  relationship::FindCommonAncestor(8, 12);
  relationship::ClearSecondMarks();
  int polls = shell::headless.polls;
  relationship::FindCommonAncestor(8, 8);
  EXPECT_EQ(rel.AGL, 0);
  EXPECT_EQ(rel.RGL, 0);
  EXPECT_EQ(rel.AncestorFound, -1);
  EXPECT_EQ(rel.SavedD2, 3);
  EXPECT_EQ(shell::headless.polls, polls);
}

// A search leaves negative marks on Kim, Ida and Ella; clearing them keeps the
// first walk's marks, and Ida, reached only through them, is found again.
TEST_F(RelationshipSearch, ClearSecondMarksLetsTheNextSearchThrough) {
  OpenFamily(kFamily);
  ASSERT_TRUE(relationship::MarkAncestors(8));
  std::vector<int16_t> firstmarks = rel.RelMark;
  relationship::FindCommonAncestor(8, 12);
  EXPECT_EQ(rel.RelMark[12], -1);
  EXPECT_EQ(rel.RelMark[10], -1);
  EXPECT_EQ(rel.RelMark[6], -2);
  relationship::ClearSecondMarks();
  EXPECT_EQ(rel.RelMark, firstmarks);
  relationship::FindCommonAncestor(8, 10);
  EXPECT_EQ(rel.AncestorFound, -1);
  EXPECT_EQ(rel.ancestor, 3);
  EXPECT_EQ(rel.RGL, 0);
}

// Esc arriving at the nth poll: the first walk stops without result; the second
// ends as not related unless the ancestor was met in that entry already.
TEST_F(RelationshipSearch, EscStopsBothWalks) {
  OpenFamily(kFamily);
  shell::FeedKeys({"x", "\x1b"}, 1);  // a key that is not Esc is passed over
  EXPECT_FALSE(relationship::MarkAncestors(8));
  EXPECT_EQ(rel.lastkeyesc, -1);
  EXPECT_EQ(shell::headless.polls, 3);  // Gus, Dan, Fay processed
  EXPECT_EQ(rel.RelMark[3], 3);         // Dan's parents marked
  EXPECT_EQ(rel.RelMark[1], 0);         // Bob not processed
  EXPECT_EQ(shell::KeysLeft(), 0u);

  relationship::CreateRelMarks();
  ASSERT_TRUE(relationship::MarkAncestors(8));
  EXPECT_EQ(rel.lastkeyesc, 0);
  struct Case {
    int second;
    int after;  // empty polls before Esc
    int16_t found, rgl, lastkeyesc;
    size_t keysleft;
  } cases[] = {
      {14, 0, 0, 0, -1, 0},   // Esc after Max: Gus, two generations up, is never reached
      {18, 0, -1, 0, -1, 0},  // Fay met as Roy's mother, then Esc polled: still found
      {17, 0, -1, -2, 0, 1},  // Adam met as father: no poll, the Esc stays pending
  };
  for (const Case& c : cases) {
    shell::UseHeadlessConsole();
    shell::FeedKeys({"\x1b"}, c.after);
    relationship::FindCommonAncestor(8, c.second);
    EXPECT_EQ(rel.AncestorFound, c.found) << c.second;
    EXPECT_EQ(rel.RGL, c.rgl) << c.second;
    EXPECT_EQ(rel.lastkeyesc, c.lastkeyesc) << c.second;
    EXPECT_EQ(shell::KeysLeft(), c.keysleft) << c.second;
    relationship::ClearSecondMarks();
  }
}

// Parent IDs beyond npersons count as no parent (record 8 exists but is not an
// individual of the header's count), and parent loops end.
TEST_F(RelationshipSearch, DamagedParentLinksAreSafe) {
  const std::vector<Person> damaged = {
      Kin("A", 'M', 8, 2),      // 1: father beyond the count
      Kin("B", 'M', 3, 0),      // 2
      Kin("C", 'M', 2, 3),      // 3: loop with B, own mother
      Kin("D", 'M', 3, 32000),  // 4
      Kin("E", 'M', 6, 0),      // 5
      Kin("F", 'M', 5, 7),      // 6: loop with E
      Kin("G", 'M', 6, 0),      // 7: 7 = npersons + 1
      Kin("H", 'M', 5, 0),      // 8: record beyond the count
  };
  OpenFamily(damaged, 6);
  ASSERT_EQ(rel.RelMark.size(), 8u);
  EXPECT_TRUE(relationship::MarkAncestors(1));
  EXPECT_EQ(rel.RelMark, (std::vector<int16_t>{0, 1, 2, 3, 0, 0, 0, 0}));
  relationship::FindCommonAncestor(1, 4);
  EXPECT_EQ(rel.AncestorFound, -1);
  EXPECT_EQ(rel.ancestor, 3);
  EXPECT_EQ(rel.RGL, -1);
  relationship::ClearSecondMarks();
  relationship::FindCommonAncestor(1, 5);
  EXPECT_EQ(rel.AncestorFound, 0);
  EXPECT_EQ(rel.RGL, 0);
  EXPECT_EQ(rel.RelMark[7], 0);
  relationship::ClearSecondMarks();
  EXPECT_EQ(rel.RelMark, (std::vector<int16_t>{0, 1, 2, 3, 0, 0, 0, 0}));
}

}  // namespace

namespace {

// The list's walks stamp what they reach with 16-bit stamps that start again
// after 65,535 walks: the old stamps must not then read as the new walk's.
// After the wrap a first individual unrelated to the one marked at stamp 1
// finds nobody related through that one's ancestors, and a second walk
// reaches again what the walk at stamp 1 reached.
class PairWalksTest : public kintest::FolderTest {};

TEST_F(PairWalksTest, StampsThatWrapStartClean) {
  OpenFamily(kFamily);
  relationship::PairWalks w;
  relationship::PreparePairWalks(w, false);
  // First walks: Gus (8) at stamp 1, then Ned (15) and Oli (16) in turn.
  relationship::MarkPairFirst(w, 8);
  ASSERT_EQ(w.firststamp, 1);
  while (w.firststamp != 65535) relationship::MarkPairFirst(w, w.first == 15 ? 16 : 15);
  relationship::MarkPairFirst(w, w.first == 15 ? 16 : 15);
  ASSERT_EQ(w.firststamp, 1) << "the stamps have started again";
  EXPECT_EQ(relationship::FindPairAncestor(w, 10).kind, relationship::PairKind::unrelated)
      << "Ida (10) is related to Gus's grandfather Bob, not to Ned or Oli";
  // Second walks: Kim (12) at stamp 1 reaches Gus's grandfather Bob through
  // her mother Ida and Ella; then Ned's walks up to the wrap.
  relationship::PreparePairWalks(w, false);
  relationship::MarkPairFirst(w, 8);
  const relationship::PairResult kim = relationship::FindPairAncestor(w, 12);
  ASSERT_EQ(w.secondstamp, 1);
  ASSERT_EQ(kim.kind, relationship::PairKind::found);
  EXPECT_EQ(kim.ancestor, 3);
  while (w.secondstamp != 65535) relationship::FindPairAncestor(w, 15);
  const relationship::PairResult again = relationship::FindPairAncestor(w, 12);
  ASSERT_EQ(w.secondstamp, 1) << "the stamps have started again";
  EXPECT_EQ(again.kind, kim.kind);
  EXPECT_EQ(again.ancestor, kim.ancestor);
  EXPECT_EQ(again.AGL, kim.AGL);
  EXPECT_EQ(again.SavedD2, kim.SavedD2);
}

}  // namespace
