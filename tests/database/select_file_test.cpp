// Selection work file: codes loaded into seltab across records of codes,
// skipped records, the selection-set progress line, and the refusals.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "database/database_files.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/select_file.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

using database::db;
using shell::run;

// The two counter fields of the main screen, slctcnt|filecnt.
std::string Counters() { return kintest::Cols(9, 64, 68) + "|" + kintest::Cols(9, 73, 77); }

// Loads selection work files and checks that each individual's code reaches db.seltab, that the
// counters and the progress line follow, and that refused files change nothing. Names() writes the
// NAME file that fixes how many individuals there are, and Load() then opens both files and reads
// the codes, in that order. Opening and loading fail for different reasons, so the tests look at
// db.fileok after each step. The tables and counters are shared globals, which the refusal test
// fills with marker values beforehand.
class SelectFile : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
  }
  void Names(int n) {
    writers::NameFile names;
    names.persons.resize(n, {.given = "X", .surname = "Y"});
    kintest::WriteNameFile(names);
    database::CloseDatabaseFiles();  // the next open is a new command's
  }
  void Load(const writers::Bytes& b) {
    ASSERT_TRUE(writers::WriteBytes("KINFOLIO.SEL", b));
    database::OpenNameFile();
    ASSERT_TRUE(db.fileok);
    database::OpenSelectWorkFile();
    ASSERT_TRUE(db.fileok);
    database::LoadSelectWorkFile();
  }
};

TEST_F(SelectFile, CodesFromEveryRecordOfCodes) {
  // A record holds 100 codes and each one begun counts as a set: 100 individuals give 1 set, 101
  // give 2 and 250 give 3. The last case also puts 3 records to be skipped ahead of the codes.
  struct Case {
    int count;
    uint8_t skiprecs;
    int sets;  // selection sets counted, the number the last progress line shows
  } cases[] = {{4, 0, 1}, {100, 0, 1}, {101, 0, 2}, {250, 3, 3}};
  for (const auto& c : cases) {
    Names(c.count);
    writers::SelectWorkFile f{.skiprecs = c.skiprecs, .selnum = 77};
    // The test for 7 comes first, so ID 21 gets 255 and not 2. The 255 also shows that codes are
    // read as unsigned bytes; a signed read would give -1.
    for (int k = 1; k <= c.count; k++) f.codes.push_back(k % 7 == 0 ? 255 : k % 3 == 0 ? 2 : 0);
    Load(writers::SelectWorkFileBytes(f));
    ASSERT_TRUE(db.fileok) << c.count;
    // Codes are stored at the individual's ID, so slot 0 holds none, and one more slot follows the
    // last ID: 4 individuals make 6 slots.
    ASSERT_EQ(db.seltab.size(), static_cast<size_t>(c.count) + 2) << c.count;
    for (int k = 1; k <= c.count; k++) ASSERT_EQ(db.seltab[k], f.codes[k - 1]) << "ID " << k << " of " << c.count;
    EXPECT_EQ(run.filecnt, c.count);
    EXPECT_EQ(run.slctcnt, 77) << "the producer's count, until the base counts again";
    EXPECT_EQ(database::selectfile.setcount, c.sets) << c.count;
    EXPECT_EQ(kintest::Row(25), std::string(80, ' ')) << c.count;
    EXPECT_EQ(Counters(), "   77|" + std::string(5 - std::to_string(c.count).size(), ' ') + std::to_string(c.count))
        << "counters repainted";
    database::CloseDatabaseFiles();
  }
  // The line shows a number one above the count before the call, so 4 gives set # 5.
  database::selectfile.setcount = 4;
  database::ShowSetLoaded();
  EXPECT_EQ(kintest::Row(25).substr(0, 78), kintest::MessageLine(22, "Selection Set # 5 Loaded at 12:00:00"));
}

TEST_F(SelectFile, RefusalsLeaveTheTableAndBlankTheLine) {
  const std::string invalid = kintest::MessageLine(27, "Invalid SELECT Work File...");
  const std::string unmatched = kintest::MessageLine(21, "Unmatched NAME & Select Work Files...");
  struct Case {
    const char* what;
    writers::Bytes bytes;
    bool nofile;
    std::string message;
  } cases[] = {
      {"no file", {}, true, invalid},
      {"kind letter", writers::SelectWorkFileBytes({.ftype = 'X', .codes = {0, 2, 0, 7}}), false, invalid},
      {"a relative work file", writers::RelWorkFileBytes(kintest::FamilyRelatives()), false, invalid},
      {"stamp", writers::SelectWorkFileBytes({.setstamp = {'K', 'F', '2', '6', '1', '3'}, .codes = {0, 2, 0, 7}}),
       false, unmatched},
      {"made for 3 individuals", writers::SelectWorkFileBytes({.codes = {0, 2, 0}}), false, unmatched},
      {"count says 5", writers::SelectWorkFileBytes({.selcount = 5, .codes = {0, 2, 0, 7}}), false, unmatched},
  };
  Names(4);
  for (const auto& c : cases) {
    std::remove("KINFOLIO.SEL");
    if (!c.nofile) {
      ASSERT_TRUE(writers::WriteBytes("KINFOLIO.SEL", c.bytes));
    }
    // Marker values: neither the table nor filecnt may change, although the NAME file has 4
    // individuals and not 12.
    db.seltab = {0, 9, 9, 0};
    run.slctcnt = 0;
    run.filecnt = 12;
    auto seen = kintest::MessageAtNextKey();
    database::OpenNameFile();
    database::OpenSelectWorkFile();
    // Both opens succeed here even when the selection file is missing; the refusal comes from
    // LoadSelectWorkFile.
    ASSERT_TRUE(db.fileok) << c.what;
    database::LoadSelectWorkFile();
    EXPECT_FALSE(db.fileok) << c.what;
    EXPECT_EQ(*seen, c.message) << c.what;
    EXPECT_EQ(kintest::Row(25), std::string(80, ' ')) << c.what;
    EXPECT_EQ(db.seltab, (std::vector<int16_t>{0, 9, 9, 0})) << c.what;
    EXPECT_EQ(run.filecnt, 12) << c.what;
    EXPECT_EQ(Counters(), "    0|   12") << c.what;
    EXPECT_EQ(kintest::FileExists("KINFOLIO.SEL"), !c.nofile) << "a missing file is not created: " << c.what;
    database::CloseDatabaseFiles();
  }
}

TEST_F(SelectFile, OpenFailures) {
  Names(0);
  database::OpenNameFile();
  database::OpenSelectWorkFile();
  EXPECT_FALSE(db.fileok) << "no individuals: refused without a message";
  EXPECT_EQ(kintest::Row(25), std::string(80, ' '));

  // This also closes the files of the first half, so the next open sees 4 individuals and gets
  // past the refusal for an empty database.
  Names(4);
  // A folder under the selection file's name makes the open itself fail, whereas a missing file is
  // refused only at loading.
  mkdir("FOLDER", 0755);
  shell::block.filespec[9] = "FOLDER        ";
  auto seen = kintest::MessageAtNextKey();
  database::OpenNameFile();
  database::OpenSelectWorkFile();
  EXPECT_FALSE(db.fileok);
  EXPECT_EQ(*seen, kintest::MessageLine(25, "Unable to open file FOLDER        ..."));
  EXPECT_EQ(kintest::Row(25), std::string(80, ' ')) << "blanked after the key";
}

}  // namespace
