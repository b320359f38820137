// INDEX file: header layouts (header length, married-surname flag, sort
// key), the refusals with their messages, the incomplete-file prompt, and
// files shorter than their count.
#include <gtest/gtest.h>

#include "database/bytes.h"
#include "database/database_files.h"
#include "database/index_file.h"
#include "database/name_file.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "tests/support/kintest.h"

namespace {

using database::db;
using database::indexfile;

// Fixture for loading the INDEX file against a small NAME file. The header and short-file tests
// expect a load to succeed, while the refusal test also checks the messages, the keys answered and
// that a refused load keeps the old table.
class IndexFile : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
    writers::NameFile names;
    // Four persons match the four entries the tests write; an index of fewer entries than this
    // counts as incomplete and brings up the prompt.
    names.persons.resize(4, {.given = "X", .surname = "Y"});
    kintest::WriteNameFile(names);
  }
  // Opens the NAME file, writes the INDEX bytes and loads them; idxtab holds
  // a marker before, so that a refusal can be seen to leave it alone. Each
  // load is a command of its own.
  void Load(const writers::Bytes& b) {
    // Forgets the file images of the previous load; otherwise the INDEX file written below would
    // be ignored in favour of the one read first.
    database::CloseDatabaseFiles();
    database::OpenNameFile();
    ASSERT_TRUE(db.fileok);
    ASSERT_TRUE(writers::WriteBytes("KINFOLIO.IDX", b));
    indexfile.idxtab = {0, 99, 0};
    // Nonzero on purpose: a successful load sets it to 0, a refused one leaves -1.
    indexfile.relorder = -1;
    database::LoadIndexFile();
  }
};

// The sort words fill the header after its first 14 bytes, two bytes each, and a half rounds to
// the even number: length 15 gives 0.5 and so 0 words, 17 gives 1.5 and so 2, 28 gives 7. The key
// is the first sort word divided by 256, so 512 gives 2 and -255 gives 0, where a shift would give
// -1. With no sort words the key is 0.
TEST_F(IndexFile, HeaderLayouts) {
  struct Case {
    const char* what;
    int hdrlen;
    bool marflag;
    int16_t sortword;
    int sortkey;
  } cases[] = {
      {"plain 28-byte header", 28, false, 256, 1},
      {"married surnames", 28, true, 256, 1},
      {"second sort field", 28, false, 512, 2},
      {"negative word truncates toward zero", 28, false, -255, 0},
      {"short header: 2 sort words", 18, false, 256, 1},
      {"odd header 15: half a word rounds to none; entry 1 stands at 14", 15, false, 256, 0},
      {"odd header 17: one and a half to 2", 17, false, 256, 1},
      {"long header", 40, true, 256, 1},
  };
  for (const auto& c : cases) {
    writers::IndexFile f{.hdrlen = c.hdrlen, .marflag = c.marflag, .sortkeys = {c.sortword}, .entries = {3, 1, 4, 2}};
    Load(writers::IndexFileBytes(f));
    ASSERT_TRUE(db.fileok) << c.what;
    // Entries count from 1, with a zero slot before the first and another after the last.
    EXPECT_EQ(indexfile.idxtab, (std::vector<int16_t>{0, 3, 1, 4, 2, 0})) << c.what;
    EXPECT_EQ(indexfile.nindex, 4) << c.what;
    EXPECT_EQ(indexfile.marflag, c.marflag ? -1 : 0) << c.what;
    EXPECT_EQ(indexfile.sortkey, c.sortkey) << c.what;
    EXPECT_EQ(indexfile.relorder, 0) << "the relative index's order is gone: " << c.what;
    EXPECT_FALSE(shell::files.file[database::kIndexFileNumber].isopen) << c.what;
    // A blank message line shows that no refusal or prompt came up.
    EXPECT_EQ(kintest::Row(25), std::string(80, ' ')) << c.what;
  }
  EXPECT_EQ(database::IndexSortWords(28), 7);
  EXPECT_EQ(database::IndexSortWords(156 - 128), 7);
  // Records are two bytes long and count from 1, so record 15 starts at byte (15 - 1) * 2 = 28,
  // just past a 28-byte header.
  EXPECT_EQ(database::IndexEntryRecord(7, 1), 15) << "entry 1 at byte 28";
}

TEST_F(IndexFile, RefusalsAndTheIncompleteFilePrompt) {
  const std::string prompt = kintest::MessageLine(14, "INDEX File is incomplete...Continue (Y/N)?");
  const std::string invalid = kintest::MessageLine(30, "Invalid INDEX File...");
  const std::string unmatched = kintest::MessageLine(25, "Unmatched NAME & INDEX Files...");
  // The second message, after the first one's key: what mends the file.
  const std::string makeit = kintest::MessageLine(15, "Run kinbuild import FILE.ged to make the database...");
  const std::string repair =
      kintest::MessageLine(8, "Run kinbuild import FILE.ged again to repair the database files...");
  // For the negative count, 0x80 goes into the high byte of a little-endian word: a count of 4
  // becomes 0x8004, which is -32764.
  struct Case {
    const char* what;
    int offset;       // header byte damaged; -1 none, -2 no file
    uint8_t value;
    int entries;      // entries written (4 = complete)
    std::string key;  // the key answered
    std::string message;
    bool loads;
    std::string hint = "";  // the second message, answered with a key too
  } cases[] = {
      {"no file", -2, 0, 4, "x", kintest::MessageLine(23, "Unable to Open File KINFOLIO.IDX  ..."), false, makeit},
      {"kind letter", database::kIndexOffFtype, 'x', 4, "x", invalid, false},
      {"stamp, first word", database::kIndexOffSetstamp, '?', 4, "x", unmatched, false, repair},
      {"stamp, third word", database::kIndexOffSetstamp + 4, '?', 4, "x", unmatched, false, repair},
      {"negative count", database::kIndexOffNindex + 1, 0x80, 4, "x", invalid, false},
      {"incomplete, n", -1, 0, 3, "n", prompt, false},
      {"incomplete, Enter", -1, 0, 3, "\r", prompt, false},
      {"incomplete, Esc", -1, 0, 3, "\x1b", prompt, false},
      {"incomplete, y", -1, 0, 3, "y", prompt, true},
      {"incomplete, Y", -1, 0, 0, "Y", prompt, true},
  };
  for (const auto& c : cases) {
    std::remove("KINFOLIO.IDX");
    writers::IndexFile f{.entries = {3, 1, 4, 2}};
    // The count in the header follows the entries left, so the file agrees with itself and is
    // short only against the four persons.
    f.entries.resize(c.entries);
    writers::Bytes b = writers::IndexFileBytes(f);
    if (c.offset >= 0) b[c.offset] = c.value;
    // Keys must be queued before the load, which takes them as it shows its messages; what was on
    // the message line at that moment is compared afterwards.
    auto seen = kintest::MessageAtNextKey(c.key);
    // Without a second message both names share one capture, and no extra key is queued that would
    // be left over at the KeysLeft check.
    auto hint = c.hint.empty() ? seen : kintest::MessageAtNextKey();
    // NAME comes first because the load compares the INDEX stamp and count with it.
    database::OpenNameFile();
    if (c.offset != -2) {
      ASSERT_TRUE(writers::WriteBytes("KINFOLIO.IDX", b));
    }
    indexfile.idxtab = {0, 99, 0};
    indexfile.relorder = -1;
    database::LoadIndexFile();
    EXPECT_EQ(db.fileok != 0, c.loads) << c.what;
    EXPECT_EQ(*seen, c.message) << c.what;
    const std::string last = c.hint.empty() ? c.message : c.hint;
    EXPECT_EQ(*hint, last) << c.what;
    EXPECT_EQ(kintest::Row(25).substr(0, 78), last) << "the message stays: " << c.what;
    EXPECT_EQ(shell::KeysLeft(), 0u) << c.what;
    if (c.loads) {
      EXPECT_EQ(indexfile.nindex, c.entries) << c.what;
      EXPECT_EQ(indexfile.idxtab.size(), static_cast<size_t>(c.entries) + 2) << c.what;
    } else {
      EXPECT_EQ(indexfile.idxtab, (std::vector<int16_t>{0, 99, 0})) << "idxtab untouched: " << c.what;
      EXPECT_EQ(indexfile.relorder, -1) << c.what;
    }
    if (c.offset == -2) {
      EXPECT_FALSE(kintest::FileExists("KINFOLIO.IDX")) << "never created";
    }
    // Ends the command, so that the next case reads its own file and not this one's image.
    database::CloseDatabaseFiles();
  }
}

// The header promises 6 entries but the bytes hold four and a half. The lone 0x05 is a low byte
// whose missing high byte reads as 0, giving 5; entry 6 reads as 0, and the last 0 is the slot
// after the table.
TEST_F(IndexFile, ShortFileReadsZerosPastItsEnd) {
  writers::Bytes b = writers::IndexFileBytes({.nindex = 6, .entries = {3, 1, 4, 2}});
  b.push_back(0x05);  // half an entry
  // No key is queued, as a count above the number of persons is expected to load without a prompt.
  shell::FeedKeys({});
  database::OpenNameFile();
  database::LoadIndexBytes(b);
  ASSERT_TRUE(db.fileok);
  EXPECT_EQ(indexfile.idxtab, (std::vector<int16_t>{0, 3, 1, 4, 2, 5, 0, 0}));
  EXPECT_EQ(indexfile.nindex, 6);
}

}  // namespace
