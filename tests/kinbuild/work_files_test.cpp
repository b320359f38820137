// kinbuild relatives, select and find over a NAME file written with the
// writer library, read back with the program's own readers: the relative
// index must see every relative once with the right levels, Ahnentafel
// numbers exact, the selection the criteria given, and every command's
// usage and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "database/index_file.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/select_file.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "shell/console.h"
#include "shell/run_state.h"
#include "tests/kinbuild/gedcom_fixture.h"

namespace {

writers::Person P(const char* given, const char* surname, char sex, int father, int mother, int born) {
  writers::Person p;
  p.given = given;
  p.surname = surname;
  p.sex = sex;
  p.father = static_cast<int16_t>(father);
  p.mother = static_cast<int16_t>(mother);
  p.birthyr = static_cast<int16_t>(born);
  return p;
}

// Root 5 with parents, a full sister, a half-brother by another mother, an
// aunt and her son, a son of his own; grandparents on the father's side.
writers::NameFile Family() {
  writers::NameFile f;
  f.persons = {
      P("Grand", "ROWE", 'M', 0, 0, 1800),      P("Granny", "ROWE", 'F', 0, 0, 1802),
      P("Father", "ROWE", 'M', 1, 2, 1830),     P("Mother", "M\x81LLER", 'F', 0, 0, 1832),
      P("Root", "ROWE", 'M', 3, 4, 1860),       P("Sister", "ROWE", 'F', 3, 4, 1858),
      P("Half", "ROWE", 'M', 3, 8, 1870),       P("Second", "WIFE", 'F', 0, 0, 1840),
      P("Aunt", "ROWE", 'F', 1, 2, 1828),       P("Cousin", "COLE", 'M', 11, 9, 1850),
      P("Uncle", "COLE", 'M', 0, 0, 1825),      P("Son", "ROWE", 'M', 5, 13, 1890),
      P("Wife", "Z\x94LLER", 'F', 0, 0, 1862),
  };
  return f;
}

class WorkFiles : public kintest::KinbuildTest {
 protected:
  void SetUp() override {
    kintest::KinbuildTest::SetUp();
    kintest::WriteNameFile(Family());
  }
  // The relative work file opened and indexed as a relationship summary does,
  // with every individual selected.
  void BuildIndex() {
    kintest::StartUpHeadless();
    database::OpenNameFile();
    ASSERT_TRUE(database::db.fileok);
    database::db.seltab.assign(static_cast<size_t>(database::db.npersons) + 2, 1);
    database::OpenRelWorkFile();
    ASSERT_TRUE(database::db.fileok) << kintest::Row(25);
    relationship::BuildRelativeIndex();
    ASSERT_TRUE(database::db.fileok);
  }
  // AGL and RGL of an individual's first listing.
  std::pair<int, int> Levels(int id) {
    database::ReadIndividual(id);
    relationship::DecodeRelativeMark(id, 0);
    return {relationship::rel.AGL, relationship::rel.RGL};
  }
};

TEST_F(WorkFiles, RelativesAreListedOnceWithTheirLevels) {
  ASSERT_EQ(Run({"relatives", "5"}), 0) << err;
  EXPECT_EQ(out, "Relatives of 5 Root ROWE: 10 entries, 5 ancestor lines, 2 generations up, 2 down.\n");
  BuildIndex();
  EXPECT_EQ(database::relwork.rootid, 5);
  EXPECT_STREQ(database::RelWorkTitle(), "Relatives of");
  EXPECT_EQ(relationship::relindex.relcount, 10);  // all but the three who only married in
  EXPECT_EQ(relationship::relindex.dupcount, 0);   // the full sister is not listed twice
  struct Case {
    int id;
    int agl, rgl;
  } cases[] = {
      {3, -1, -1}, {4, -1, -1}, {1, -2, -2}, {2, -2, -2},  // parents, grandparents
      {6, -1, 0},  {7, -1, 0},                             // full and half sibling
      {9, -2, -1}, {10, -2, 0},                            // aunt, first cousin
      {12, 0, 1},                                          // son
  };
  for (const Case& c : cases) EXPECT_EQ(Levels(c.id), std::make_pair(c.agl, c.rgl)) << c.id;
  EXPECT_EQ(database::db.npersons, 13);
  // Ancestor records in Ahnentafel order.
  const int16_t ids[] = {5, 3, 4, 1, 2};
  for (int a = 0; a <= database::relwork.lastanc; a++) {
    database::RelWorkRecord r = database::ReadRelWorkRecord(database::kRelAncestorRecord + a);
    EXPECT_EQ(r.ancid, ids[a]) << a;
    EXPECT_EQ(r.ancval, a + 1) << a;
  }
}

TEST_F(WorkFiles, KindsAndGenerations) {
  struct Case {
    std::vector<std::string> args;
    const char* title;
    int relcount, lastanc, ancgens, descgens;
  } cases[] = {
      {{"relatives", "--descendants", "3"}, "Descendants of", 5, 0, 0, 2},  // Father: 3 children, a grandson
      {{"relatives", "--ancestors", "12"}, "Ancestors of", 7, 6, 3, 0},
      {{"relatives", "--generations", "1", "5"}, "Relatives of", 6, 2, 1, 1},  // parents, siblings, son
      {{"relatives", "--both", "1"}, "Descendants of", 8, 0, 0, 3},             // no parents recorded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    ASSERT_EQ(Run(c.args), 0) << err;
    BuildIndex();
    EXPECT_STREQ(database::RelWorkTitle(), c.title);
    EXPECT_EQ(relationship::relindex.relcount, c.relcount);
    EXPECT_EQ(database::relwork.lastanc, c.lastanc);
    EXPECT_EQ(database::relwork.ancgens, c.ancgens);
    EXPECT_EQ(database::relwork.descgens, c.descgens);
  }
}

// Second cousins who marry: their child is reached through both parents'
// lines, so the duplicate listing finds it.
TEST_F(WorkFiles, AnIndividualReachedThroughTwoLinesIsChained) {
  writers::NameFile f;
  f.persons = {P("Top", "A", 'M', 0, 0, 1800),  P("Top", "B", 'F', 0, 0, 1800), P("Son", "A", 'M', 1, 2, 1830),
               P("Dau", "A", 'F', 1, 2, 1832),  P("Gs", "A", 'M', 3, 0, 1860),  P("Gd", "C", 'F', 0, 4, 1861),
               P("Child", "A", 'M', 5, 6, 1890)};
  kintest::WriteNameFile(f);
  ASSERT_EQ(Run({"relatives", "--ancestors", "7"}), 0) << err;
  BuildIndex();
  EXPECT_EQ(database::relwork.lastanc, 8);  // 7; 5, 6; 3, 4; 1, 2, 1, 2
  EXPECT_EQ(relationship::relindex.dupcount, 2);  // Top A and Top B, each on two lines
  ASSERT_EQ(Run({"relatives", "5"}), 0) << err;
  BuildIndex();
  EXPECT_EQ(relationship::relindex.dupcount, 1);  // Child: under Gs and, through Dau, under Top A
}

// Numbers need all 56 bits of the real: 2^55 + 1 is the mother of the root's
// 54th paternal ancestor, and a double would round it to 2^55.
TEST_F(WorkFiles, AhnentafelNumbersAreExactToTheFormatsLimit) {
  writers::NameFile f;
  for (int k = 1; k <= 56; k++)
    f.persons.push_back(P("X", "LINE", k == 56 ? 'F' : 'M', k < 55 ? k + 1 : 0, k == 55 ? 56 : 0, 0));
  kintest::WriteNameFile(f);
  ASSERT_EQ(Run({"relatives", "--ancestors", "1"}), 0) << err;
  BuildIndex();
  ASSERT_EQ(database::relwork.lastanc, 55);
  const std::string bytes = kintest::ReadFile("KINFOLIO.REL");
  const size_t at = static_cast<size_t>(database::kRelAncestorRecord + 55 - 1) * 12;
  const uint8_t want[8] = {0x01, 0, 0, 0, 0, 0, 0, 128 + 56};
  EXPECT_EQ(std::memcmp(bytes.data() + at, want, 8), 0);

  // Past 126 generations the numbers outgrow the real: those lines are left out, and said so.
  f.persons.clear();
  for (int k = 1; k <= 130; k++) f.persons.push_back(P("X", "LINE", 'M', k < 130 ? k + 1 : 0, 0, 0));
  kintest::WriteNameFile(f);
  ASSERT_EQ(Run({"relatives", "--ancestors", "1"}), 0) << err;
  EXPECT_EQ(err,
            "kinbuild: ancestors more than 126 generations up are left out: their numbers are beyond the file's reals\n");
  BuildIndex();
  EXPECT_EQ(database::relwork.lastanc, 126);
  EXPECT_EQ(database::relwork.ancgens, 126);
}

// Generations of brother and sister marrying double the lines of ascent at
// every step; each line takes three records.
writers::NameFile Inbred(int generations, bool lastmother) {
  writers::NameFile f;
  for (int k = 0; k <= generations; k++) {
    int up = k < generations ? 2 * k + 3 : 0;
    int mother = up && (lastmother || k + 1 < generations) ? up + 1 : 0;
    f.persons.push_back(P("M", "LOOP", 'M', up, mother, 0));
    f.persons.push_back(P("F", "LOOP", 'F', up, up && k + 1 < generations ? up + 1 : 0, 0));
  }
  return f;
}

TEST_F(WorkFiles, ATableTooLargeForTheFileIsRefused) {
  struct Case {
    const char* what;
    writers::NameFile file;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"20 generations", Inbred(20, true), {"relatives", "1"}, 1},
      {"the same, 4 generations", Inbred(20, true), {"relatives", "--generations", "4", "1"}, 0},
      // 12,287 lines: two records each would fit, three do not.
      {"ancestors only", Inbred(13, false), {"relatives", "--ancestors", "1"}, 1},
      {"ancestors only, 12 generations", Inbred(13, false), {"relatives", "--ancestors", "--generations", "12", "1"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove("KINFOLIO.REL");
    kintest::WriteNameFile(c.file);
    EXPECT_EQ(Run(c.args), c.status) << err;
    EXPECT_EQ(kintest::FileExists("KINFOLIO.REL"), c.status == 0);
    if (c.status != 0) {
      EXPECT_NE(err.find("more than 32767 records"), std::string::npos) << err;
    }
  }
}

TEST_F(WorkFiles, SelectByIdsSurnameAndBirthYears) {
  struct Case {
    std::vector<std::string> args;
    std::vector<int> ids;
  } cases[] = {
      {{"--ids", "1,3-5,12"}, {1, 3, 4, 5, 12}},
      {{"--surname", "muller"}, {4}},                  // accents and case ignored
      {{"--surname", "Zöller"}, {13}},
      {{"--born", "1850-1860"}, {5, 6, 10}},
      {{"--born", "-1802"}, {1, 2}},
      {{"--surname", "rowe", "--born", "1860-"}, {5, 7, 12}},  // all criteria must hold
      {{"--ids", "1-6", "--surname", "ROWE"}, {1, 2, 3, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> args = {"select"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(Run(args), 0) << err;
    EXPECT_EQ(out, "Selected " + std::to_string(c.ids.size()) + " of 13 individuals.\n");
    kintest::StartUpHeadless();
    shell::run.sbase = 2;
    database::OpenNameFile();
    database::OpenSelectWorkFile();
    database::LoadSelectWorkFile();
    ASSERT_TRUE(database::db.fileok) << kintest::Row(25);
    std::vector<int> got;
    for (int id = 1; id <= 13; id++)
      if (database::db.seltab[id] != 0) got.push_back(id);
    EXPECT_EQ(got, c.ids);
  }
}

// A selection that selects nobody is refused and the old file stays.
TEST_F(WorkFiles, ASelectionOfNobodyLeavesTheOldFile) {
  ASSERT_EQ(Run({"select", "--surname", "rowe"}), 0) << err;
  const std::string before = kintest::ReadFile("KINFOLIO.SEL");
  EXPECT_EQ(Run({"select", "--surname", "rowe", "--born", "1900-"}), 1);
  EXPECT_EQ(err, "kinbuild: no individual meets the options given; KINFOLIO.SEL is left as it was\n");
  EXPECT_EQ(out, "");
  EXPECT_EQ(kintest::ReadFile("KINFOLIO.SEL"), before);
}

TEST_F(WorkFiles, FindListsIdsNamesAndYears) {
  ASSERT_EQ(Run({"find", "MUL"}), 0) << err;
  EXPECT_EQ(out, "    4  Mother MüLLER  1832-\n");
  ASSERT_EQ(Run({"find", "ro"}), 0) << err;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 8);  // the ROWEs, Root among them
  EXPECT_EQ(out.substr(0, out.find('\n') + 1), "    1  Grand ROWE  1800-\n");
  EXPECT_EQ(Run({"find", "nobody"}), 1);
  EXPECT_EQ(err, "kinbuild: no individual's name contains nobody\n");
  writers::NameFile f = Family();
  f.persons[0].deathyr = 9999;  // died, the year not known
  f.persons[1].deathyr = 1870;
  kintest::WriteNameFile(f);
  ASSERT_EQ(Run({"find", "gran"}), 0) << err;
  EXPECT_EQ(out, "    1  Grand ROWE  1800-?\n    2  Granny ROWE  1802-1870\n");
}

// Record IDs of the map beside the NAME file name individuals wherever an ID
// is typed, as kintally --relate takes them, and find shows them.
TEST_F(WorkFiles, RecordIdsNameIndividuals) {
  writers::WriteText("KINFOLIO.CSV", "setstamp,KF2612\nid,xref,surname,given\n5,@I0004@,ROWE,Root\n"
                                     "6,@I0005@,ROWE,Sister\n20,@I0019@,NOBODY,Beyond\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* text;  // standard output (status 0) or standard error
  } cases[] = {
      {{"relatives", "@I0004@"}, 0, "Relatives of 5 Root ROWE: 10 entries, 5 ancestor lines, 2 generations up, 2 down.\n"},
      {{"relatives", "I0004"}, 0, "Relatives of 5 Root ROWE: 10 entries, 5 ancestor lines, 2 generations up, 2 down.\n"},
      {{"relatives", "005"}, 0, "Relatives of 5 Root ROWE: 10 entries, 5 ancestor lines, 2 generations up, 2 down.\n"},
      {{"relatives", "@I0044@"}, 1, "kinbuild: record ID @I0044@ is not in KINFOLIO.CSV\n"},
      {{"relatives", "I0019"}, 1, "kinbuild: record ID I0019 is ID 20 in KINFOLIO.CSV, not in 1..13\n"},
      {{"select", "--ids", "@I0004@,I0005,1-2"}, 0, "Selected 4 of 13 individuals.\n"},
      {{"select", "--ids", "3,I0044"}, 1, "kinbuild: record ID I0044 is not in KINFOLIO.CSV\n"},
      {{"find", "MUL"}, 0, "    4  Mother MüLLER  1832-\n"},  // no record ID in the list: no column
      {{"find", "si"}, 0, "    6  @I0005@  Sister ROWE  1858-\n   10           Cousin COLE  1850-\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + (c.args.size() > 2 ? " " + c.args[2] : ""));
    EXPECT_EQ(Run(c.args), c.status);
    EXPECT_EQ(c.status == 0 ? out : err, c.text);
  }
  // A map of another database names nobody.
  writers::WriteText("KINFOLIO.CSV", "setstamp,OTHER1\nid,xref\n5,@I0004@\n");
  EXPECT_EQ(Run({"relatives", "@I0004@"}), 1);
  EXPECT_EQ(err, "kinbuild: record ID @I0004@: KINFOLIO.CSV belongs to another database (its setstamp OTHER1, the NAME "
                 "file's KF2612)\n");
  ASSERT_EQ(Run({"find", "sister"}), 0) << err;
  EXPECT_EQ(out, "    6  Sister ROWE  1858-\n");
}

// Usage, help and failures of every command: exit 2 for a bad command line,
// 1 for a failure, a message on standard error and nothing written.
TEST_F(WorkFiles, CommandLines) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* text;  // the start of standard output (status 0) or in standard error
  } cases[] = {
      {{"--help"}, 0, "usage: kinbuild COMMAND"},
      {{"import", "--help"}, 0, "usage: kinbuild import"},
      {{"relatives", "--help"}, 0, "usage: kinbuild relatives"},
      {{"select", "--help"}, 0, "usage: kinbuild select"},
      {{"find", "--help"}, 0, "usage: kinbuild find"},
      {{}, 2, "kinbuild: no command: import, relatives, select or find\nsee kinbuild --help\n"},
      {{"merge"}, 2, "kinbuild: unknown command merge\nsee kinbuild --help\n"},
      {{"--merge"}, 2, "kinbuild: unknown option --merge\nsee kinbuild --help\n"},
      {{"import"}, 2, "kinbuild: import needs one GEDCOM file"},
      {{"import", "--sorted", "x.ged"}, 2, "kinbuild: unknown option --sorted\nsee kinbuild import --help\n"},
      {{"relatives", "5", "6"}, 2, "kinbuild: relatives needs one ID"},
      {{"relatives", "%n"}, 2, "kinbuild: relatives wants an ID (a whole number, or a record ID such as @I14@ or I14), not %n"},
      {{"relatives", "12345678901234567890"}, 1, "kinbuild: there is no individual 12345678901234567890 (the database holds 13)"},
      {{"relatives", "0"}, 1, "kinbuild: there is no individual 0 (the database holds 13)"},
      {{"relatives", "I4"}, 1, "kinbuild: record ID I4: no map file KINFOLIO.CSV beside the NAME file (kinbuild import writes it)"},
      {{"relatives", "--generations", "0", "5"}, 2, "kinbuild: --generations needs a number above 0"},
      {{"relatives", "14"}, 1, "kinbuild: there is no individual 14 (the database holds 13)"},
      {{"select"}, 2, "kinbuild: select needs --ids, --surname or --born"},
      {{"select", "--ids", "5-3"}, 2, "kinbuild: --ids 5-3 is not a list of IDs"},
      {{"select", "--born", "1850-1800"}, 2, "kinbuild: --born 1850-1800 is not a range of years"},
      {{"select", "--ids"}, 2, "kinbuild: --ids needs a value"},
      {{"find"}, 2, "kinbuild: find needs one TEXT"},
      {{"find", "--block", "NONE.BLK", "x"}, 1, "kinbuild: shared block file NONE.BLK does not exist"},
      {{"select", "--surname", "rowe", "--surname", "cole"}, 2, "kinbuild: --surname is given twice"},
      {{"relatives", "--generations", "2", "5", "--generations", "3"}, 2, "kinbuild: --generations is given twice"},
      {{"find", "--block", "A.BLK", "--block", "B.BLK", "x"}, 2, "kinbuild: --block is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    EXPECT_EQ(Run(c.args), c.status);
    if (c.status == 0) {
      EXPECT_EQ(out.rfind(c.text, 0), 0u) << out;
      EXPECT_EQ(err, "");
    } else {
      EXPECT_NE(err.find(c.text), std::string::npos) << err;
      EXPECT_EQ(out, "");
    }
    if (c.status == 2) {  // what was wrong and where the help is, not the whole usage
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
      EXPECT_NE(err.find("\nsee kinbuild "), std::string::npos) << err;
    }
  }
  EXPECT_FALSE(kintest::FileExists("KINFOLIO.REL"));
  EXPECT_FALSE(kintest::FileExists("KINFOLIO.SEL"));
}

TEST_F(WorkFiles, ADamagedOrMissingNameFileIsTheReadersMessage) {
  writers::NameFile f = Family();
  f.npersons = 20;  // more than the file holds
  kintest::WriteNameFile(f);
  EXPECT_EQ(Run({"relatives", "5"}), 1);
  EXPECT_EQ(err, "kinbuild: Invalid NAME File...\n");
  std::remove("KINFOLIO.NAM");
  EXPECT_EQ(Run({"select", "--ids", "1"}), 1);
  EXPECT_EQ(err, "kinbuild: there is no database KINFOLIO.NAM here; run kinbuild import FILE.ged\n");
  EXPECT_FALSE(kintest::FileExists("KINFOLIO.NAM"));
}

}  // namespace

namespace {

// kintally's command line in a folder with no database, or no relative work
// file, says what makes the file beside the screen's message.
TEST_F(WorkFiles, KintallySaysWhatMakesAMissingFile) {
  kintest::WriteBlock(shell::DefaultSharedBlock(), "KINFOLIO.BLK");
  kintest::Ran ran = kintest::RunCommand({"--report", "surname", "--format", "csv"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find("kintally: Unable to open file KINFOLIO.MSC"), std::string::npos) << ran.err;
  EXPECT_NE(ran.err.find("kintally: run kinbuild import FILE.ged to make the database\n"), std::string::npos)
      << ran.err;
  ASSERT_EQ(Run({"import", kintest::FixturePath("marriages.ged")}), 0) << err;
  ran = kintest::RunCommand({"--report", "relationship", "--format", "csv"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find("kintally: Unable to open file KINFOLIO.REL"), std::string::npos) << ran.err;
  EXPECT_NE(ran.err.find("kintally: run kinbuild relatives ID to make the relative work file\n"), std::string::npos)
      << ran.err;
  std::remove("KINFOLIO.NAM");
  ran = kintest::RunCommand({"--relate", "1", "2"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find("kintally: Unable to open file KINFOLIO.NAM"), std::string::npos) << ran.err;
  EXPECT_NE(ran.err.find("kintally: run kinbuild import FILE.ged to make the database\n"), std::string::npos)
      << ran.err;
}

}  // namespace

namespace {

// A MISC or INDEX file from another import than the NAME file (its stamp
// differs) is refused, and the command line says what repairs the set.
TEST_F(WorkFiles, KintallySaysWhatRepairsAnUnmatchedSet) {
  const struct {
    const char* file;
    int stamp;  // offset of the stamp in the file's header
    const char* message;
  } cases[] = {{"KINFOLIO.MSC", database::kMiscOffSetstamp, "kintally: Unmatched NAME & MISC Files..."},
               {"KINFOLIO.IDX", database::kIndexOffSetstamp + 4, "kintally: Unmatched NAME & INDEX Files..."}};
  kintest::WriteBlock(shell::DefaultSharedBlock(), "KINFOLIO.BLK");
  for (const auto& c : cases) {
    ASSERT_EQ(Run({"import", kintest::FixturePath("marriages.ged")}), 0) << err;
    std::string bytes = kintest::ReadFile(c.file);
    ASSERT_GT(bytes.size(), static_cast<size_t>(c.stamp)) << c.file;
    bytes[c.stamp] ^= 1;
    ASSERT_TRUE(writers::WriteText(c.file, bytes)) << c.file;
    kintest::Ran ran = kintest::RunCommand({"--report", "surname"});
    EXPECT_EQ(ran.status, 1) << c.file;
    EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("kintally: run kinbuild import FILE.ged again to repair the database files\n"),
              std::string::npos)
        << ran.err;
    EXPECT_EQ(ran.out, "") << c.file;
  }
}

}  // namespace
