// The demo family's GEDCOM file, imported with kinbuild, gives the database
// makedemo writes: every individual, parent, marriage and place, the INDEX
// order, the relatives of the demo's root and the demo's selection, compared
// field by field through the program's own readers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "database/index_file.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/select_file.h"
#include "relationship/relative_index.h"
#include "shell/console.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "tests/kinbuild/gedcom_fixture.h"

namespace {

// Equality covers all three fields, and a vector of steps compares in order, so two databases must
// list a person's marriages in the same sequence.
struct Step {
  int16_t partner, maryr;
  bool place;  // marplace recorded
  bool operator==(const Step&) const = default;
};

struct PersonView {
  std::string given, surname, birthpl, deathpl;
  char sex;
  int16_t father, mother, child, birthyr, birthmd, deathyr, deathmd;
  uint8_t nflags;
  std::vector<Step> marriages;
};

struct DatabaseView {
  std::vector<PersonView> persons;
  std::vector<int16_t> index;
  int sortkey, marflag;
  // A set, so the comparison ignores the order in which the index lists the relatives.
  std::set<int16_t> relatives;  // everyone in the relative work file
  std::vector<int16_t> selected;
};

// The database in the current folder, read with the program's readers.
DatabaseView ReadDatabase() {
  DatabaseView v;
  kintest::StartUpHeadless();
  database::OpenNameFile();
  EXPECT_TRUE(database::db.fileok) << kintest::Row(25);
  database::OpenMiscFile();
  EXPECT_TRUE(database::db.fileok) << kintest::Row(25);
  for (int id = 1; id <= database::db.npersons; id++) {
    database::ReadIndividual(id);
    // Taken by value, so r keeps this person's fields whatever the later calls leave in the shared
    // db.name.
    const database::NameRecord r = database::db.name;
    // The names are copied at 30 and 20 characters and not up to a terminator, so padding is
    // compared too. child is reduced to 0 or 1: whether it is set is compared, not its value.
    PersonView p{.given = std::string(r.given, 30), .surname = std::string(r.surname, 20), .birthpl = "", .deathpl = "",
                 .sex = r.sex, .father = r.father, .mother = r.mother, .child = r.child != 0, .birthyr = r.birthyr,
                 .birthmd = r.birthmd, .deathyr = r.deathyr, .deathmd = r.deathmd, .nflags = r.nflags, .marriages = {}};
    // Without a MISC record both places stay empty strings.
    if (r.miscrec > 0) {
      database::MiscRecord m = database::ReadMiscRecord(r.miscrec);
      p.birthpl = std::string(m.birthpl, 22);
      p.deathpl = std::string(m.deathpl, 22);
    }
    // Each record of the chain is read in two ways: NextMarriage gives the partner as seen from
    // this ID, the record itself gives the year and whether a place is set.
    for (int16_t rec : database::MarriageChain(id, r.marrec)) {
      database::Marriage m = database::NextMarriage(id, rec);
      database::MiscRecord x = database::ReadMiscRecord(rec);
      p.marriages.push_back(Step{.partner = m.partner, .maryr = x.maryr, .place = x.marplace != 0});
    }
    v.persons.push_back(p);
  }
  database::ReadNameHeader();  // the INDEX and work files are checked against the header
  database::LoadIndexFile();
  EXPECT_TRUE(database::db.fileok) << kintest::Row(25);
  // The first and last entries of idxtab are left out; only those between them are compared.
  v.index.assign(database::indexfile.idxtab.begin() + 1, database::indexfile.idxtab.end() - 1);
  v.sortkey = database::indexfile.sortkey;
  v.marflag = database::indexfile.marflag;
  // Two entries more than there are individuals, so that an ID is its own index: 68 individuals
  // give 70 entries, with ID 1 at index 1. Every ID is marked here before the relative index is
  // built; the selection itself is loaded further down.
  database::db.seltab.assign(static_cast<size_t>(database::db.npersons) + 2, 1);
  database::ReadNameHeader();
  database::OpenRelWorkFile();
  EXPECT_TRUE(database::db.fileok) << kintest::Row(25);
  relationship::BuildRelativeIndex();
  // order is read from 1 to relcount, not from 0.
  for (int k = 1; k <= relationship::relindex.relcount; k++) v.relatives.insert(relationship::relindex.order[k]);
  // 2 is base B, the selection taken from the selection work file.
  shell::run.sbase = 2;
  database::OpenSelectWorkFile();
  database::LoadSelectWorkFile();
  EXPECT_TRUE(database::db.fileok) << kintest::Row(25);
  for (int id = 1; id <= database::db.npersons; id++)
    if (database::db.seltab[id]) v.selected.push_back(static_cast<int16_t>(id));
  shell::ResetFiles();
  return v;
}

class Demo : public kintest::KinbuildTest {};

TEST_F(Demo, TheGedcomFileGivesMakedemosDatabase) {
  // Both databases use the same file names, so each gets its own folder.
  std::filesystem::create_directory("made");
  std::filesystem::create_directory("built");
  pid_t pid = fork();
  // execl returns only when it fails. The child then leaves with _exit, which skips the exit
  // handlers and stdio buffers it shares with the test process, and status 127 fails the check
  // below.
  if (pid == 0) {
    execl(MAKEDEMO_PATH, MAKEDEMO_PATH, "made", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // The import and the two commands after it work in this folder. ReadDatabase expects the
  // relative work file and the selection, so both commands must run before it.
  std::filesystem::current_path("built");
  ASSERT_EQ(Run({"import", KINBUILD_DEMO_GED}), 0) << err;
  // The counts add up: 32 + 35 + 1 = 68.
  EXPECT_EQ(out, "Imported 68 individuals (32 men, 35 women, 1 unknown), 27 families, 26 marriages.\n");
  EXPECT_EQ(err, std::string(KINBUILD_DEMO_GED) +
                     ": line 65: birth date: month 13 is no month of the year; kept as written\n");
  ASSERT_EQ(Run({"relatives", "33"}), 0) << err;
  ASSERT_EQ(Run({"select", "--surname", "Ashgrove"}), 0) << err;
  EXPECT_EQ(out, "Selected 26 of 68 individuals.\n");
  const DatabaseView built = ReadDatabase();
  // Relative to built, the folder the test is in by now.
  std::filesystem::current_path("../made");
  const DatabaseView made = ReadDatabase();

  // An ASSERT, because the loop uses one index for both lists and would run past the end of a
  // shorter built list.
  ASSERT_EQ(built.persons.size(), made.persons.size());
  for (size_t i = 0; i < made.persons.size(); i++) {
    SCOPED_TRACE("ID " + std::to_string(i + 1));
    const PersonView &b = built.persons[i], &m = made.persons[i];
    EXPECT_EQ(b.given, m.given);
    EXPECT_EQ(b.surname, m.surname);
    EXPECT_EQ(b.sex, m.sex);
    EXPECT_EQ(b.father, m.father);
    EXPECT_EQ(b.mother, m.mother);
    EXPECT_EQ(b.child, m.child);
    EXPECT_EQ(b.birthyr, m.birthyr);
    EXPECT_EQ(b.birthmd, m.birthmd);
    EXPECT_EQ(b.deathyr, m.deathyr);
    EXPECT_EQ(b.deathmd, m.deathmd);
    EXPECT_EQ(b.nflags, m.nflags);
    EXPECT_EQ(b.birthpl, m.birthpl);
    EXPECT_EQ(b.deathpl, m.deathpl);
    EXPECT_EQ(b.marriages, m.marriages);
  }
  EXPECT_EQ(built.index, made.index);
  EXPECT_EQ(built.sortkey, made.sortkey);
  EXPECT_EQ(built.marflag, made.marflag);
  EXPECT_EQ(built.relatives, made.relatives);
  // Two empty sets would be equal as well; the fixed count shows that relatives were really found.
  EXPECT_EQ(built.relatives.size(), 49u);
  EXPECT_EQ(built.selected, made.selected);
}

}  // namespace
