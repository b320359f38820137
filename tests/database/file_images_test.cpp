// One command, one version of each database file: a file replaced on the
// disk after a command first opened it is not read again by that command,
// not even after the files were closed half-way (as the summary base closes
// them); the next command reads the new file.
#include <gtest/gtest.h>

#include "database/database_files.h"
#include "database/index_file.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/select_file.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "tests/support/kintest.h"

namespace {

using database::db;

class FileImages : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
    kintest::WriteFamily();
  }
};

// NAME: version v has 7 + v individuals.
void WriteNames(int v) {
  writers::NameFile f = kintest::FamilyNames();
  f.persons.resize(7 + static_cast<size_t>(v), {.given = "X", .surname = "Y"});
  kintest::WriteNameFile(f);
}
int ReadNames() {
  database::OpenNameFile();
  return db.fileok ? db.npersons - 7 : -1;
}

// The other files are read under the family's NAME file.
bool OpenFamilyNames() {
  database::OpenNameFile();
  return db.fileok != 0;
}

// MISC: version v's first birthplace is "V" and v's digit.
void WriteMisc(int v) {
  writers::WriteBytes("KINFOLIO.MSC",
                      writers::MiscFileBytes({.records = {{.birthpl = "V" + std::to_string(v)}}}));
}
int ReadMisc() {
  if (!OpenFamilyNames()) return -1;
  database::OpenMiscFile();
  return db.fileok ? database::ReadMiscRecord(1).birthpl[1] - '0' : -1;
}

// INDEX: version v lists ID v first.
void WriteIndex(int v) {
  writers::WriteBytes("KINFOLIO.IDX",
                      writers::IndexFileBytes({.entries = {static_cast<int16_t>(v), static_cast<int16_t>(3 - v), 3, 4, 5, 6, 7, 8}}));
}
int ReadIndex() {
  if (!OpenFamilyNames()) return -1;
  database::LoadIndexFile(true);
  return db.fileok ? database::indexfile.idxtab[1] : -1;
}

// Relative work file: version v is the family's table with root v.
void WriteRelatives(int v) {
  writers::RelWorkFile t = kintest::FamilyRelatives();
  t.ancestors[0].ancid = static_cast<int16_t>(v);
  writers::WriteBytes("KINFOLIO.REL", writers::RelWorkFileBytes(t));
}
int ReadRelatives() {
  if (!OpenFamilyNames()) return -1;
  database::OpenRelWorkFile();
  return db.fileok ? database::relwork.rootid : -1;
}

// Selection work file: version v selects the first v individuals.
void WriteSelection(int v) {
  writers::SelectWorkFile s = kintest::FamilySelection();
  for (size_t i = 0; i < s.codes.size(); i++) s.codes[i] = i < static_cast<size_t>(v) ? 1 : 0;
  writers::WriteBytes("KINFOLIO.SEL", writers::SelectWorkFileBytes(s));
}
int ReadSelection() {
  if (!OpenFamilyNames()) return -1;
  database::OpenSelectWorkFile();
  if (!db.fileok) return -1;
  database::LoadSelectWorkFile();
  return db.fileok ? shell::run.slctcnt : -1;
}

TEST_F(FileImages, ASecondOpenInOneCommandReadsTheFirstVersion) {
  struct Case {
    const char* what;
    void (*write)(int version);
    int (*read)();  // the version the file's reader sees; -1 refused
  } cases[] = {
      {"NAME", WriteNames, ReadNames},
      {"MISC", WriteMisc, ReadMisc},
      {"INDEX", WriteIndex, ReadIndex},
      {"relative work file", WriteRelatives, ReadRelatives},
      {"selection work file", WriteSelection, ReadSelection},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kintest::WriteFamily();
    c.write(1);
    EXPECT_EQ(c.read(), 1);
    c.write(2);
    EXPECT_EQ(c.read(), 1) << "opened again in the same command";
    shell::CloseAllFiles();  // as the summary base closes them during a report
    EXPECT_EQ(c.read(), 1) << "opened again after the files were closed";
    database::CloseDatabaseFiles();  // the end of the command
    EXPECT_EQ(c.read(), 2) << "the next command";
    database::CloseDatabaseFiles();
  }
}

// A held image stands for the file: the command never opens the name, so
// neither a missing file nor a different one on the disk is seen.
TEST_F(FileImages, AHeldImageIsOpenedInsteadOfTheFile) {
  writers::RelWorkFile t = kintest::FamilyRelatives();
  t.ancestors[0].ancid = 5;
  std::remove("KINFOLIO.REL");
  ASSERT_TRUE(OpenFamilyNames());
  database::HoldFileImage(database::kRelWorkFileNumber, database::RelWorkFileName(), writers::RelWorkFileBytes(t));
  EXPECT_EQ(ReadRelatives(), 5);
  EXPECT_FALSE(kintest::FileExists("KINFOLIO.REL")) << "nothing is written";
  t.ancestors[0].ancid = 7;
  writers::WriteBytes("OTHER.REL", writers::RelWorkFileBytes(t));
  shell::block.filespec[shell::kFileRelWork] = "OTHER.REL";
  EXPECT_EQ(ReadRelatives(), 7) << "another name is another file";
}

}  // namespace
