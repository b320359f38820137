// NAME file: opening validates the header and reports every failure with its
// message; individuals are read record by record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

#include "database/database_files.h"
#include "database/name_file.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "tests/support/kintest.h"

namespace {

using database::db;

// Builds small NAME files in a scratch folder, opens them through database::OpenNameFile and
// checks what lands in the shared db record and on row 25 of the headless screen. SetUp starts the
// console before a test runs, and Family() supplies three linked individuals whose IDs are their
// places in the list, counted from 1. Reads go through one current record, db.name, so the order
// of reads decides what the later checks see. Tests that loop over cases reset the state first and
// close the files at the end of each pass, so that one case cannot lean on another.
class NameFile : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
  }
  writers::NameFile Family() {
    writers::NameFile f;
    f.persons = {
        {.given = "Anne  Marie", .surname = "SMITH", .sex = 'F', .birthyr = 9999, .birthmd = 1305},
        {.given = "Bob", .surname = "SMITH", .sex = 'M', .father = 0, .mother = 1, .deathyr = 1950},
        {.given = "Carl", .surname = "JONES", .sex = 'M', .father = 2, .mother = 1},
    };
    return f;
  }
};

TEST_F(NameFile, OpensAndReadsIndividuals) {
  kintest::WriteNameFile(Family());
  shell::FeedKeys({});
  database::OpenNameFile();
  EXPECT_TRUE(db.fileok);
  EXPECT_EQ(db.npersons, 3);
  EXPECT_EQ(std::memcmp(db.name.setstamp, "KF2612", 6), 0);
  // Each read returns its record to keep, and makes it the current one.
  const database::NameRecord carl = database::ReadIndividual(3);
  // Reading Bob after Carl is deliberate: carl must still hold Carl once db.name has moved on to
  // Bob.
  const database::NameRecord bob = database::ReadIndividual(2);
  EXPECT_EQ(std::string(carl.given, 4), "Carl");
  EXPECT_EQ(carl.father, 2);
  // Names are fixed fields filled up with blanks, 30 bytes for the given name and 20 for the
  // surname, so "Bob" is followed by 27 blanks and there is no terminating NUL to rely on.
  EXPECT_EQ(std::string(bob.given, 30), "Bob" + std::string(27, ' '));
  EXPECT_EQ(std::memcmp(&bob, &db.name, sizeof bob), 0);
  EXPECT_EQ(std::string(db.name.given, 30), "Bob" + std::string(27, ' '));
  EXPECT_EQ(std::string(db.name.surname, 20), "SMITH" + std::string(15, ' '));
  EXPECT_EQ(db.name.sex, 'M');
  EXPECT_EQ(db.name.father, 0);
  EXPECT_EQ(db.name.mother, 1);
  EXPECT_EQ(db.name.deathyr, 1950);
  // Family() sets no child for Bob, but Carl names him as father (ID 2), so a child link is
  // expected in the record.
  EXPECT_NE(db.name.child, 0);
  database::ReadIndividual(1);
  EXPECT_EQ(db.name.birthyr, 9999);
  EXPECT_EQ(db.name.birthmd, 1305);
  // The header is read into db.name as well and replaces individual 1 there, so the checks on that
  // individual have to come first.
  database::ReadNameHeader();
  EXPECT_EQ(db.name.ftype, 'N');
  EXPECT_EQ(kintest::Row(25), std::string(80, ' '));
}

TEST_F(NameFile, FailuresShowTheirMessageAndWaitForAKey) {
  const std::string unable = std::string(24, ' ') + "Unable to open file KINFOLIO.NAM  ...";
  const std::string invalid = std::string(29, ' ') + "Invalid NAME File...";
  struct Case {
    const char* what;
    std::string bytes;  // file content; "-" = no file
    std::string message;
    std::string hint = "";  // the second message, after the first one's key
  } cases[] = {
      {"missing", "-", unable, std::string(14, ' ') + "Run kinbuild import FILE.ged to make the database..."},
      {"empty", "", invalid},
      {"too short for its header", "N\x01\x00\x05\x00", invalid},
      {"lower-case kind", "n", invalid},
      {"negative count", std::string("N\0\0\xff\xff" "KF2612", 11), invalid},
  };
  for (const auto& c : cases) {
    kintest::ResetAll();
    kintest::StartUpHeadless();
    std::remove("KINFOLIO.NAM");
    if (c.bytes != "-") {
      writers::Bytes b(c.bytes.begin(), c.bytes.end());
      // Of these texts only the 11-byte negative count is longer than 5, so it alone is filled
      // with zeros to a whole 100-byte record. Its bytes 3 and 4, ff ff, read as the 16-bit count
      // -1.
      if (c.bytes.size() > 5) b.resize(100, 0);
      writers::WriteBytes("KINFOLIO.NAM", b);
    }
    // The capture must be in place before the open, because the message is taken while
    // OpenNameFile waits for its key. A missing file shows a second message, which needs the extra
    // key.
    auto seen = kintest::MessageAtNextKey();
    if (!c.hint.empty()) shell::FeedKeys({"x"});
    database::OpenNameFile();
    EXPECT_FALSE(db.fileok) << c.what;
    EXPECT_EQ(db.npersons, 0) << c.what;
    EXPECT_EQ(shell::KeysLeft(), 0u) << c.what;
    EXPECT_EQ(*seen, c.message + std::string(78 - c.message.size(), ' ')) << c.what;
    const std::string& last = c.hint.empty() ? c.message : c.hint;
    std::string row = kintest::Row(25);
    EXPECT_EQ(row.substr(0, last.size()), last) << c.what;
    EXPECT_EQ(row.substr(last.size(), 78 - last.size()), std::string(78 - last.size(), ' ')) << c.what;
    if (c.bytes == "-") {
      EXPECT_FALSE(kintest::FileExists("KINFOLIO.NAM")) << "never created";
    }
    database::CloseDatabaseFiles();
  }
}

// The header's count must fit the file (its last record may be short); a
// file larger than any count can reach is read no further than ID 32767.
TEST_F(NameFile, CountMustFitTheFileAndHugeFilesAreReadOnlyAsFarAsIdsGo) {
  const std::string invalid = std::string(29, ' ') + "Invalid NAME File...";
  // Records are 100 bytes and the first is the header. With 300 bytes there is room for 2
  // individuals, so a count of 3 is refused; one byte more starts a third record, and 301 is
  // accepted.
  struct Case {
    const char* what;
    int count;    // the header's npersons
    long length;  // bytes of the file (the three individuals' records, cut or extended)
    bool valid;
  } cases[] = {
      {"32767 in one record", 32767, 100, false},
      {"3 with only 2 records", 3, 300, false},
      {"3 with a short last record", 3, 301, true},
      {"3 whole", 3, 400, true},
      {"3 in a sparse 2 GB file", 3, 2L << 30, true},
      {"32767 in a sparse 2 GB file", 32767, 2L << 30, true},
  };
  for (const auto& c : cases) {
    kintest::ResetAll();
    kintest::StartUpHeadless();
    writers::NameFile f = Family();
    // Overrides the count in the header while the list keeps its three persons, so count and
    // length can disagree.
    f.npersons = c.count;
    writers::Bytes b = writers::NameFileBytes(f);
    if (c.length < static_cast<long>(b.size())) b.resize(c.length);
    writers::WriteBytes("KINFOLIO.NAM", b);
    // Sets the exact length: a longer file grows by a hole that reads as zeros, so the 2 GB cases
    // need not write 2147483648 bytes.
    ASSERT_EQ(truncate("KINFOLIO.NAM", c.length), 0);
    shell::FeedKeys({"x"});
    database::OpenNameFile();
    EXPECT_EQ(db.fileok != 0, c.valid) << c.what;
    EXPECT_EQ(db.npersons, c.valid ? c.count : 0) << c.what;
    EXPECT_EQ(kintest::Row(25).substr(0, invalid.size()), c.valid ? std::string(invalid.size(), ' ') : invalid)
        << c.what;
    EXPECT_LE(shell::files.file[database::kNameFileNumber].data.size(),
              static_cast<size_t>(database::kNameMaxRecords) * database::kNameRecordLength)
        << c.what;
    database::CloseDatabaseFiles();
  }
}

// A count of 0 is valid. A refused file also leaves npersons at 0, so only fileok tells the two
// apart.
TEST_F(NameFile, EmptyDatabaseOpens) {
  writers::NameFile f;
  kintest::WriteNameFile(f);
  database::OpenNameFile();
  EXPECT_TRUE(db.fileok);
  EXPECT_EQ(db.npersons, 0);
}

}  // namespace
