// MISC file: the open checks with their messages, places and marriage
// records, and the marriage chain walked from either partner's side, also
// when the chain is damaged.
#include <gtest/gtest.h>

#include <cstring>

#include "database/bytes.h"
#include "database/database_files.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "tests/support/kintest.h"

namespace {

using database::db;

class MiscFile : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
    writers::NameFile names;
    names.persons = {{.given = "John", .surname = "OAK", .miscrec = 1, .marrec = 2},
                     {.given = "Mary", .surname = "ELM", .sex = 'F', .marrec = 2},
                     {.given = "Ann", .surname = "ASH", .sex = 'F', .marrec = 3}};
    kintest::WriteNameFile(names);
  }
  // John's places; John and Mary married in 1900; John's second marriage,
  // to Ann, with no year recorded and Ann as spouse1.
  writers::MiscFile Misc() {
    writers::MiscFile m;
    m.records = {{.birthpl = "Boston", .deathpl = " Salem"},
                 {.marriage = true, .spouse1 = 1, .next1 = 3, .maryr = 1900, .marplace = 7, .spouse2 = 2},
                 {.marriage = true, .spouse1 = 3, .spouse2 = 1}};
    return m;
  }
  void Write(const writers::Bytes& b) { ASSERT_TRUE(writers::WriteBytes("KINFOLIO.MSC", b)); }
  void Open() {
    database::OpenNameFile();
    ASSERT_TRUE(db.fileok);
    database::OpenMiscFile();
  }
};

TEST_F(MiscFile, PlacesAndMarriagesFromEitherSide) {
  Write(writers::MiscFileBytes(Misc()));
  Open();
  ASSERT_TRUE(db.fileok);
  database::MiscRecord places = database::ReadMiscRecord(1);
  database::ReadMiscRecord(2);
  EXPECT_EQ(std::string(places.birthpl, 22), "Boston" + std::string(16, ' '));
  EXPECT_EQ(places.deathpl[0], ' ');  // a leading blank: not recorded
  EXPECT_EQ(database::miscfile.misc.maryr, 1900) << "the record read last is current";
  EXPECT_EQ(database::miscfile.misc.marplace, 7);

  struct Case {
    int x, m;
    int partner, next;
  } steps[] = {
      {1, 2, 2, 3},  // John is spouse1: partner spouse2, next1
      {1, 3, 3, 0},  // John is spouse2: partner spouse1, next2
      {2, 2, 1, 0},  // Mary is spouse2 of record 2
      {3, 3, 1, 0},  // Ann is spouse1 of record 3
      {1, 0, 0, 0},  // record 0 ends the walk
  };
  for (const auto& s : steps) {
    database::Marriage g = database::NextMarriage(s.x, s.m);
    EXPECT_EQ(g.partner, s.partner) << s.x << " in " << s.m;
    EXPECT_EQ(g.next, s.next) << s.x << " in " << s.m;
  }
  EXPECT_EQ(database::MarriageChain(1, 2), (std::vector<int16_t>{2, 3}));
  EXPECT_EQ(database::MarriageChain(2, 2), (std::vector<int16_t>{2}));
  EXPECT_EQ(database::MarriageChain(3, 0), (std::vector<int16_t>{}));
  EXPECT_EQ(database::ReadMiscRecord(9).spouse1, 0) << "beyond the end: zeros";
}

TEST_F(MiscFile, DamagedChainsEndWithoutLoopingOrLeavingTheFile) {
  struct Case {
    const char* what;
    int record, offset;  // MISC record and field damaged
    int16_t value;
    std::vector<int16_t> chain;  // John's chain from record 2
  } cases[] = {
      {"back to its start", 3, database::kMiscOffNext2, 2, {2, 3}},
      {"to itself", 2, database::kMiscOffNext1, 2, {2}},
      {"beyond the file", 3, database::kMiscOffNext2, 99, {2, 3}},
      {"negative link", 2, database::kMiscOffNext1, -5, {2}},
  };
  for (const auto& c : cases) {
    writers::Bytes b = writers::MiscFileBytes(Misc());
    database::PutInt16LE(&b[c.record * database::kMiscRecordLength + c.offset], c.value);
    Write(b);
    Open();
    ASSERT_TRUE(db.fileok) << c.what;
    EXPECT_EQ(database::MarriageChain(1, 2), c.chain) << c.what;
    database::CloseDatabaseFiles();
  }
}

TEST_F(MiscFile, RefusalsShowTheirMessageAtTheirColumn) {
  struct Case {
    const char* what;
    int offset;  // byte of the header damaged; -1 no file, -2 empty file
    uint8_t value;
    std::string message;
    bool blanked;           // the message line is blanked after the key
    std::string hint = "";  // a second message, after the first one's key: what mends the file
  } cases[] = {
      {"no file", -1, 0, kintest::MessageLine(22, "Unable to open file KINFOLIO.MSC  ..."), false,
       kintest::MessageLine(15, "Run kinbuild import FILE.ged to make the database...")},
      {"empty file", -2, 0, kintest::MessageLine(30, "Invalid MISC File..."), true},
      {"lower-case kind", database::kMiscOffFtype, 'm', kintest::MessageLine(30, "Invalid MISC File..."), true},
      {"first stamp word", database::kMiscOffSetstamp, 'k', kintest::MessageLine(25, "Unmatched NAME & MISC Files..."), false,
       kintest::MessageLine(8, "Run kinbuild import FILE.ged again to repair the database files...")},
      {"last stamp byte", database::kMiscOffSetstamp + 5, '3', kintest::MessageLine(25, "Unmatched NAME & MISC Files..."), false,
       kintest::MessageLine(8, "Run kinbuild import FILE.ged again to repair the database files...")},
  };
  for (const auto& c : cases) {
    std::remove("KINFOLIO.MSC");
    writers::Bytes b = writers::MiscFileBytes(Misc());
    if (c.offset >= 0) b[c.offset] = c.value;
    if (c.offset == -2) b.clear();
    if (c.offset != -1) Write(b);
    auto seen = kintest::MessageAtNextKey();
    auto hint = c.hint.empty() ? seen : kintest::MessageAtNextKey();
    Open();
    EXPECT_FALSE(db.fileok) << c.what;
    EXPECT_EQ(*seen, c.message) << c.what;
    const std::string last = c.hint.empty() ? c.message : c.hint;
    EXPECT_EQ(*hint, last) << c.what;
    EXPECT_EQ(kintest::Row(25).substr(0, 78), c.blanked ? std::string(78, ' ') : last) << c.what;
    EXPECT_EQ(shell::KeysLeft(), 0u) << c.what;
    if (c.offset == -1) {
      EXPECT_FALSE(kintest::FileExists("KINFOLIO.MSC")) << "never created";
    } else {
      EXPECT_EQ(kintest::ReadFile("KINFOLIO.MSC"), std::string(b.begin(), b.end())) << c.what;
    }
    EXPECT_EQ(db.npersons, 3) << c.what;
    database::CloseDatabaseFiles();
  }
}

}  // namespace
