// Relative work file: the open checks with their messages, the totals and
// the root, the 14-character name, and the table walk over damaged links.
#include <gtest/gtest.h>

#include "database/bytes.h"
#include "database/database_files.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

using database::db;
using database::relwork;

// Opens relative work files, whole and deliberately damaged, and checks the totals kept in
// relwork, the messages on row 25 and the order in which the table walk delivers entries. SetUp
// lays down the family's files, and a test then renames, replaces or patches the work file before
// calling Open(). The NAME file has to be opened first, since the work file is matched against its
// stamp, and both opens report through db.fileok. WalkedIds() turns a walk into a plain list of
// IDs, so a broken link shows up as the entries missing from it.
class RelWorkFile : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
    kintest::WriteFamily();
  }
  // The assertion here leaves only this helper, not the test that called it, so callers check
  // db.fileok again themselves.
  void Open() {
    database::OpenNameFile();
    ASSERT_TRUE(db.fileok);
    database::OpenRelWorkFile();
  }
};

// The IDs in the order the walk meets them.
std::vector<int> WalkedIds() {
  std::vector<int> ids;
  // The lambda captures nothing; the list reaches it through the void pointer. It returns true at
  // every step, so it never asks the walk to stop early.
  database::WalkRelTable(
      [](const database::RelTableStep& s, void* c) {
        static_cast<std::vector<int>*>(c)->push_back(s.entry.entid);
        return true;
      },
      &ids);
  return ids;
}

TEST_F(RelWorkFile, TotalsRootAndTitle) {
  Open();
  ASSERT_TRUE(db.fileok);
  EXPECT_EQ(relwork.ancgens, 1);
  EXPECT_EQ(relwork.descgens, 2);
  // Both totals are last indexes counted from 0: lastanc 2 stands for three ancestors, and lastent
  // 11 for the twelve entries walked below.
  EXPECT_EQ(relwork.lastanc, 2);
  EXPECT_EQ(relwork.lastent, 11);
  EXPECT_EQ(relwork.rootid, 1);
  EXPECT_STREQ(database::RelWorkTitle(), "Relatives of");
  EXPECT_EQ(database::ReadRelWorkRecord(4).ancval, 2.0);
  EXPECT_EQ(database::ReadRelWorkRecord(4).ancid, 2);
  // An ID may come up more than once: person 1 is listed under all three ancestors, as 1,3,4 then
  // 2,1,5,3,6 then 7,1,5,6.
  EXPECT_EQ(WalkedIds(), (std::vector<int>{1, 3, 4, 2, 1, 5, 3, 6, 7, 1, 5, 6}));
  EXPECT_EQ(kintest::Row(25), std::string(80, ' '));

  struct Title {
    int16_t ancgens, descgens;
    const char* title;
  } titles[] = {{0, 3, "Descendants of"}, {2, 0, "Ancestors of"}, {0, 0, "Descendants of"}, {1, 1, "Relatives of"}};
  // The title is worked out from the two generation counts at each call, so changing them in
  // memory is enough. With no ancestor generations it is "Descendants of", even when both are 0.
  for (const auto& t : titles) {
    relwork.ancgens = t.ancgens;
    relwork.descgens = t.descgens;
    EXPECT_STREQ(database::RelWorkTitle(), t.title) << t.ancgens << "/" << t.descgens;
  }
}

TEST_F(RelWorkFile, NameIsTakenAsFourteenCharacters) {
  shell::block.filespec[14] = "KINFOLIO.RELATIVES";  // opened as "KINFOLIO.RELAT"
  std::rename("KINFOLIO.REL", "KINFOLIO.RELAT");
  Open();
  EXPECT_TRUE(db.fileok);
  database::CloseDatabaseFiles();
  std::rename("KINFOLIO.RELAT", "elsewhere");
  // Two captures are queued because a failed open shows two messages, each waiting for its own
  // key.
  auto seen = kintest::MessageAtNextKey();
  auto hint = kintest::MessageAtNextKey();
  Open();
  EXPECT_FALSE(db.fileok);
  EXPECT_EQ(*seen, kintest::MessageLine(25, "Unable to open file KINFOLIO.RELAT..."));
  EXPECT_EQ(*hint, kintest::MessageLine(11, "Run kinbuild relatives ID to make the relative work file..."));
}

TEST_F(RelWorkFile, RefusalsShowTheirMessageAtTheirColumn) {
  const std::string invalid = kintest::MessageLine(29, "Invalid Work File...");
  const std::string unmatched = kintest::MessageLine(25, "Unmatched NAME & WORK Files...");
  const writers::Bytes good = writers::RelWorkFileBytes(kintest::FamilyRelatives());
  struct Case {
    const char* what;
    writers::Bytes bytes;  // empty with nofile: no file
    bool nofile;
    std::string message;
    std::string hint = "";  // a second message, after the first one's key
  } cases[] = {
      {"no file", {}, true, kintest::MessageLine(25, "Unable to open file KINFOLIO.REL  ..."),
       kintest::MessageLine(11, "Run kinbuild relatives ID to make the relative work file...")},
      {"empty file", {}, false, invalid},
      {"kind letter", good, false, invalid},
      {"a selection work file", writers::SelectWorkFileBytes({.codes = {1, 0, 1, 0, 0, 0, 0, 0}}), false, invalid},
      {"stamp, first word", good, false, unmatched},
      {"stamp, last word", good, false, unmatched},
  };
  // These patches go by position in the table, so adding or moving a case means changing the
  // indexes. Flipping one bit in the first and in the last of the stamp's six bytes catches a
  // comparison that covers only part of it.
  cases[2].bytes[database::kWorkOffFtype] = 'w';
  cases[4].bytes[database::kWorkOffSetstamp] ^= 1;
  cases[5].bytes[database::kWorkOffSetstamp + 5] ^= 1;
  for (const auto& c : cases) {
    std::remove("KINFOLIO.REL");
    if (!c.nofile) {
      ASSERT_TRUE(writers::WriteBytes("KINFOLIO.REL", c.bytes)) << c.what;
    }
    // 99 is a marker: a refused file must not get as far as storing its totals.
    relwork.rootid = 99;
    auto seen = kintest::MessageAtNextKey();
    // With a single message, hint shares the first capture. Asking for a second one would leave a
    // key unused and upset the KeysLeft check.
    auto hint = c.hint.empty() ? seen : kintest::MessageAtNextKey();
    Open();
    EXPECT_FALSE(db.fileok) << c.what;
    EXPECT_EQ(*seen, c.message) << c.what;
    const std::string last = c.hint.empty() ? c.message : c.hint;
    EXPECT_EQ(*hint, last) << c.what;
    EXPECT_EQ(kintest::Row(25).substr(0, 78), last) << "the message stays: " << c.what;
    EXPECT_EQ(shell::KeysLeft(), 0u) << c.what;
    EXPECT_EQ(relwork.rootid, 99) << "totals untouched: " << c.what;
    EXPECT_EQ(kintest::FileExists("KINFOLIO.REL"), !c.nofile) << c.what;
    database::CloseDatabaseFiles();
  }
}

TEST_F(RelWorkFile, DamagedLinksEndTheWalkWithoutReadingARecordTwice) {
  const writers::RelWorkFile family = kintest::FamilyRelatives();
  const int fatherblock2 = writers::RelWorkBlockRecord(family, 1, 1);  // Root, Brother
  const int fatherblock3 = writers::RelWorkBlockRecord(family, 1, 2);  // Son, Nephew
  const int rootblock1 = writers::RelWorkBlockRecord(family, 0, 0);
  // Each case overwrites one 16-bit field. Linking the father's second block to itself, for
  // example, loses his third block (3, 6), but the walk goes on with the next ancestor (7, 1, 5,
  // 6). A bad first block in record 4 loses all five of his entries.
  struct Case {
    const char* what;
    int record, offset;
    int16_t value;
    std::vector<int> ids;
  } cases[] = {
      {"block chain back to itself", fatherblock2, database::kRelOffNextblk, static_cast<int16_t>(fatherblock2),
       {1, 3, 4, 2, 1, 5, 7, 1, 5, 6}},
      {"block chain back to the first block", fatherblock3, database::kRelOffNextblk,
       static_cast<int16_t>(rootblock1), {1, 3, 4, 2, 1, 5, 3, 6, 7, 1, 5, 6}},
      {"block chain into an ancestor record", fatherblock2, database::kRelOffNextblk, 4, {1, 3, 4, 2, 1, 5, 7, 1, 5, 6}},
      {"block chain beyond the file", fatherblock2, database::kRelOffNextblk, 30000, {1, 3, 4, 2, 1, 5, 7, 1, 5, 6}},
      {"count runs into the next block", rootblock1, database::kRelOffBlkcnt, 3,
       {1, 0, 3, 2, 1, 5, 3, 6, 7, 1, 5, 6}},  // the next header read as an entry ends the chain there
      {"count beyond the end of the file", writers::RelWorkBlockRecord(family, 2, 2), database::kRelOffBlkcnt, 32767,
       {1, 3, 4, 2, 1, 5, 3, 6, 7, 1, 5, 6}},
      {"first block beyond the file", 4, database::kRelOffFirstblk, 32000, {1, 3, 4, 7, 1, 5, 6}},
      {"more ancestors than the file holds", 2, database::kRelOffLastanc, 32767, {1, 3, 4, 2, 1, 5, 3, 6, 7, 1, 5, 6}},
  };
  for (const auto& c : cases) {
    // The bytes are built anew for each case, so damage does not add up.
    writers::Bytes b = writers::RelWorkFileBytes(family);
    database::PutInt16LE(&b[writers::RelWorkByte(c.record, c.offset)], c.value);
    ASSERT_TRUE(writers::WriteBytes("KINFOLIO.REL", b));
    Open();
    // Opening accepts these files; bad links are dealt with only by the walk.
    ASSERT_TRUE(db.fileok) << c.what;
    EXPECT_EQ(WalkedIds(), c.ids) << c.what;
    database::CloseDatabaseFiles();
  }
}

}  // namespace
