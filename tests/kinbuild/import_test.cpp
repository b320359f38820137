// kinbuild import: names, sexes, parents from the birth family, loops and
// broken links, marriages and their chains, the INDEX order, the files as the
// program's own readers see them, and files left alone when an import fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "database/index_file.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/writers/writers.h"
#include "shell/console.h"
#include "tests/kinbuild/gedcom_fixture.h"
#include "tests/support/kintest.h"
#include "tools/kinbuild/commands.h"

namespace {

using kintest::ImportFixture;

TEST(GedcomImport, NamesAndSexes) {
  kintest::Imported i = ImportFixture("names.ged");
  ASSERT_TRUE(i.ok) << i.error;
  struct Case {
    int id;
    const char* given;
    const char* surname;
    char sex;
  } cases[] = {
      {1, "John Quincy Jr.", "Adams-Worthington-Sm", 'M'},        // suffix after the given names; cut to 20
      {2, "Mary Ann", "Jones-Bell", 'F'},                          // GIVN and SURN win
      {3, "Bartholomew Maximilian Christo", "Lee", '?'},           // cut to 30; SEX U
      {4, "Anna Maria", "van Dyke", 'F'},                          // blanks collapse: a double blank would end the name
      {5, "Plato", "", '?'},                                       // no slashes: no surname; no SEX
  };
  for (const Case& c : cases) {
    EXPECT_EQ(i.Person(c.id).given, c.given) << c.id;
    EXPECT_EQ(i.Person(c.id).surname, c.surname) << c.id;
    EXPECT_EQ(i.Person(c.id).sex, c.sex) << c.id;
  }
  EXPECT_EQ(kinbuild::SummaryLine(i.r), "Imported 5 individuals (1 man, 2 women, 2 unknown), 0 families, 0 marriages.");
  EXPECT_TRUE(i.msgs.lines.empty()) << i.AllReports();
}

// An individual's parents as an import gave them.
struct ParentsCase {
  int id;
  const char* what;
  int father, mother;
};

template <size_t N>
void ExpectParents(const kintest::Imported& i, const ParentsCase (&cases)[N]) {
  for (const ParentsCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(i.Person(c.id).father, c.father);
    EXPECT_EQ(i.Person(c.id).mother, c.mother);
  }
}

// Only the birth family gives parents: adopted, foster and sealed children
// and a family named by an ADOP event have none from it.
TEST(GedcomImport, ParentsComeFromTheBirthFamily) {
  kintest::Imported i = ImportFixture("pedigree.ged");
  ASSERT_TRUE(i.ok) << i.error;
  struct Case {
    int id;
    int father, mother;
  } cases[] = {{5, 1, 2}, {6, 0, 0}, {7, 1, 2}, {8, 0, 0}, {9, 0, 0}, {1, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(i.Person(c.id).father, c.father) << c.id;
    EXPECT_EQ(i.Person(c.id).mother, c.mother) << c.id;
  }
  EXPECT_TRUE(i.msgs.lines.empty()) << i.AllReports();
}

// One parent's adoption keeps the link to the other, natural parent: ADOP
// HUSB or WIFE under the event's FAMC, and _FREL/_MREL under a CHIL line,
// each cut one side; PEDI and an adoption by both cut both.
TEST(GedcomImport, EachParentComesFromItsOwnBloodLink) {
  const std::string text =
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1@ INDI\n1 NAME Nat /Father/\n1 SEX M\n"
      "0 @I2@ INDI\n1 NAME Nat /Mother/\n1 SEX F\n"
      "0 @I3@ INDI\n1 NAME Step /Mother/\n1 SEX F\n"
      "0 @I4@ INDI\n1 NAME Step /Father/\n1 SEX M\n"
      "0 @I5@ INDI\n1 NAME By stepmother /Father/\n1 FAMC @F2@\n1 ADOP\n2 FAMC @F2@\n3 ADOP WIFE\n"
      "0 @I6@ INDI\n1 NAME By stepfather /Father/\n1 FAMC @F3@\n1 ADOP\n2 FAMC @F3@\n3 ADOP HUSB\n1 FAMC @F1@\n"
      "0 @I7@ INDI\n1 NAME By both /Father/\n1 FAMC @F1@\n1 ADOP\n2 FAMC @F1@\n3 ADOP BOTH\n"
      "0 @I8@ INDI\n1 NAME Step mother /Father/\n"
      "0 @I9@ INDI\n1 NAME Adopted father /Father/\n"
      "0 @I10@ INDI\n1 NAME Listed adopted /Father/\n1 ADOP\n2 FAMC @F1@\n"
      "0 @I11@ INDI\n1 NAME Pedigree /Father/\n1 FAMC @F1@\n2 PEDI adopted\n"
      "0 @I12@ INDI\n1 NAME Twice /Father/\n1 FAMC @F3@\n1 FAMC @F3@\n1 ADOP\n2 FAMC @F3@\n3 ADOP WIFE\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I10@\n"
      "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n1 CHIL @I8@\n2 _FREL Natural\n2 _MREL Step\n"
      "0 @F3@ FAM\n1 HUSB @I4@\n1 WIFE @I2@\n1 CHIL @I9@\n2 _FREL Adopted\n2 _MREL Birth\n"
      "0 TRLR\n";
  kintest::Imported i = kintest::Import(kintest::Bytes(text));
  ASSERT_TRUE(i.ok) << i.error;
  const ParentsCase cases[] = {
      {5, "ADOP WIFE: the husband stays the father", 1, 0},
      {6, "ADOP HUSB: the wife stays the mother; the father from the next family", 1, 2},
      {7, "ADOP BOTH", 0, 0},
      {8, "_MREL Step", 1, 0},
      {9, "_FREL Adopted", 0, 2},
      {10, "an ADOP family that lists the child without a FAMC back", 0, 0},
      {11, "PEDI adopted cuts both", 0, 0},
      {12, "an ADOP event cuts every FAMC to its family", 4, 0},
  };
  ExpectParents(i, cases);
  EXPECT_TRUE(i.msgs.lines.empty()) << i.AllReports();
}

// A one-word value that some program carried on with CONT lines is read from
// its first line, with a note that the rest was passed over.
TEST(GedcomImport, AOneWordValueIsItsFirstLine) {
  const std::string text =
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n2 CONT 2 SOUR @S1@\n1 FAMS @F1@\n"
      "0 @I2@ INDI\n1 NAME Bob /Lee/\n1 SEX M\n2 CONC \n1 FAMS @F1@\n"
      "0 @I3@ INDI\n1 NAME Cy /Lee/\n1 FAMC @F1@\n2 CONT see the note\n2 PEDI adopted\n3 CONT by the Lees\n"
      "0 @I4@ INDI\n1 NAME Di /Lee/\n"
      "0 @F1@ FAM\n1 HUSB @I2@\n2 CONT x\n1 WIFE @I1@\n1 CHIL @I4@\n2 _MREL Step\n3 CONT mother\n"
      "0 TRLR\n";
  kintest::Imported i = kintest::Import(kintest::Bytes(text));
  ASSERT_TRUE(i.ok) << i.error;
  EXPECT_EQ(i.Person(1).sex, 'F');
  EXPECT_EQ(i.Person(2).sex, 'M');  // CONC continues the line itself: "M" and nothing
  EXPECT_EQ(i.Person(3).father, 0);  // PEDI adopted, whatever follows it
  EXPECT_EQ(i.Person(4).father, 2);
  EXPECT_EQ(i.Person(4).mother, 0);  // _MREL Step
  EXPECT_EQ(i.r.model.marriages.size(), 1u);
  EXPECT_EQ(i.AllReports(),
            "line 5: SEX F goes on in CONT lines; only its first line is read\n"
            "line 15: FAMC @F1@ goes on in CONT lines; only its first line is read\n"
            "line 17: PEDI adopted goes on in CONT lines; only its first line is read\n"
            "line 22: HUSB @I2@ goes on in CONT lines; only its first line is read\n"
            "line 26: _MREL Step goes on in CONT lines; only its first line is read\n");
}

// Link words other programs write: guardian and related are no blood link,
// private and unknown are; a family that gives only the child uses up
// neither parent; the null pointer @VOID@ is no link and no warning.
TEST(GedcomImport, LinkWordsFamiliesWithoutParentsAndVoidPointers) {
  const std::string text =
      "0 HEAD\n1 GEDC\n2 VERS 7.0\n"
      "0 @I1@ INDI\n1 NAME Al /Ward/\n1 SEX M\n1 FAMS @F1@\n1 FAMS @VOID@\n"
      "0 @I2@ INDI\n1 NAME Bea /Ward/\n1 SEX F\n1 FAMS @F1@\n"
      "0 @I3@ INDI\n1 NAME Guardian /Ward/\n1 FAMC @F1@\n2 PEDI Guardian\n"
      "0 @I4@ INDI\n1 NAME Related /Ward/\n"
      "0 @I5@ INDI\n1 NAME Private /Ward/\n1 FAMC @F1@\n2 PEDI Private\n"
      "0 @I6@ INDI\n1 NAME Unknown /Ward/\n"
      "0 @I7@ INDI\n1 NAME Found later /Ward/\n1 FAMC @F2@\n1 FAMC @F1@\n"
      "0 @I8@ INDI\n1 NAME Void /Ward/\n1 FAMC @VOID@\n2 PEDI ADOPTED\n1 FAMC @F1@\n"
      "0 @I9@ INDI\n1 NAME Mother only /Ward/\n1 FAMC @F3@\n1 FAMC @F1@\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n2 _FREL Related\n2 _MREL Guardian\n"
      "1 CHIL @I6@\n2 _FREL Unknown\n2 _MREL Private\n1 CHIL @VOID@\n"
      "0 @F2@ FAM\n1 CHIL @I7@\n"
      "0 @F3@ FAM\n1 HUSB @VOID@\n1 WIFE @I2@\n1 CHIL @I9@\n"
      "0 TRLR\n";
  kintest::Imported i = kintest::Import(kintest::Bytes(text));
  ASSERT_TRUE(i.ok) << i.error;
  const ParentsCase cases[] = {
      {3, "PEDI Guardian", 0, 0},
      {4, "_FREL Related, _MREL Guardian", 0, 0},
      {5, "PEDI Private", 1, 2},
      {6, "_FREL Unknown, _MREL Private", 1, 2},
      {7, "a first family with the child only", 1, 2},
      {8, "FAMC @VOID@", 1, 2},
      {9, "a first family with a mother only", 1, 2},
  };
  ExpectParents(i, cases);
  EXPECT_EQ(i.r.model.marriages.size(), 1u);
  EXPECT_TRUE(i.msgs.lines.empty()) << i.AllReports();
}

// A file of the newer standard: UTF-8 without a CHAR line, its new
// structures read or passed over without a word, its null pointers no link.
TEST(GedcomImport, AVersion7FileImportsAsQuietlyAsAnOlderOne) {
  const std::string text =
      "0 HEAD\n1 GEDC\n2 VERS 7.0\n1 SCHMA\n2 TAG _SKYPEID http://xmlns.com/foaf/0.1/skypeID\n"
      "0 @N1@ SNOTE A shared note\n"
      "0 @I1@ INDI\n1 NAME Zo\xC3\xAB /M\xC3\xBCller/\n1 SEX X\n1 EXID 123\n2 TYPE http://example.com\n"
      "1 BIRT\n2 DATE JULIAN 1 JAN 1700\n3 PHRASE New Year's Day\n1 SNOTE @N1@\n1 FAMC @VOID@\n"
      "0 @I2@ INDI\n1 NAME Jo /M\xC3\xBCller/\n1 SEX M\n1 FAMC @F1@\n2 PEDI BIRTH\n"
      "0 @F1@ FAM\n1 HUSB @VOID@\n2 PHRASE unknown\n1 WIFE @I1@\n1 CHIL @I2@\n1 CHIL @VOID@\n"
      "0 TRLR\n";
  kintest::Imported i = kintest::Import(kintest::Bytes(text));
  ASSERT_TRUE(i.ok) << i.error;
  EXPECT_EQ(i.Person(1).surname, "M\x81ller");
  EXPECT_EQ(i.Person(1).sex, '?');
  EXPECT_EQ(i.Person(1).birthyr, 1700);
  EXPECT_EQ(i.Person(2).mother, 1);
  EXPECT_TRUE(i.msgs.lines.empty()) << i.AllReports();
  // Bytes that are not UTF-8 are still read as the file's only encoding.
  kintest::Imported bad = kintest::Import(kintest::Bytes("0 HEAD\n1 GEDC\n2 VERS 7.0.14\n0 @I1@ INDI\n1 NAME Zo\xEB\n0 TRLR\n"));
  EXPECT_EQ(bad.AllReports(), "line 5: invalid UTF-8 byte 0xEB read as Windows-1252\n");
}

// The suffix stays after the given names whichever lines give the parts; a
// romanised form in the file is used for a name CP437 cannot show.
TEST(GedcomImport, NamePartsSuffixesAndRomanisedForms) {
  struct Case {
    const char* lines;  // the NAME line and its subordinates
    const char* given;
    const char* surname;
    const char* mapped;  // the map's "surname,given"
  } cases[] = {
      {"1 NAME John /Smith/ Jr.\n2 GIVN John\n2 SURN Smith\n", "John Jr.", "Smith", "Smith,John Jr."},
      {"1 NAME John /Smith/ Jr.\n2 NSFX III\n", "John III", "Smith", "Smith,John III"},
      {"1 NAME John /Smith/\n2 GIVN John Paul\n2 NSFX Sr.\n", "John Paul Sr.", "Smith", "Smith,John Paul Sr."},
      {"1 NAME /Smith/ Jr.\n2 SURN Smyth\n", "Jr.", "Smyth", "Smyth,Jr."},
      {"1 NAME \xE4\xBC\x9F /\xE5\xBC\xA0/\n2 ROMN Wei /Chang/\n3 TYPE wade-giles\n", "Wei", "Chang",
       "\xE5\xBC\xA0,\xE4\xBC\x9F"},
      {"1 NAME \xE4\xBC\x9F /\xE5\xBC\xA0/\n2 ROMN x\n3 GIVN Wei\n3 SURN Zhang\n", "Wei", "Zhang",
       "\xE5\xBC\xA0,\xE4\xBC\x9F"},
      {"1 NAME Hans /M\xC3\xBCller/\n2 ROMN Hans /Mueller/\n", "Hans", "M\x81ller", "M\xC3\xBCller,Hans"},
      {"1 NAME \xE4\xBC\x9F /\xE5\xBC\xA0/\n2 ROMN Zhang Wei\n", "wei", "zhang", "\xE5\xBC\xA0,\xE4\xBC\x9F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    kintest::Imported i =
        kintest::Import(kintest::Bytes(std::string("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n") + c.lines + "0 TRLR\n"));
    ASSERT_TRUE(i.ok) << i.error;
    EXPECT_EQ(i.Person(1).given, c.given);
    EXPECT_EQ(i.Person(1).surname, c.surname);
    const std::string& map = i.r.files.idmap;  // after its stamp line
    EXPECT_EQ(map.substr(map.find('\n') + 1), std::string("id,xref,surname,given\n1,@I1@,") + c.mapped + "\n");
    EXPECT_TRUE(i.msgs.lines.empty()) << i.AllReports();
  }
}

TEST(GedcomImport, TheSummaryCountsInTheSingular) {
  kintest::Imported one = kintest::Import(kintest::Bytes("0 HEAD\n0 @I1@ INDI\n1 SEX F\n0 TRLR\n"));
  EXPECT_EQ(kinbuild::SummaryLine(one.r), "Imported 1 individual (0 men, 1 woman, 0 unknown), 0 families, 0 marriages.");
  kintest::Imported two = kintest::Import(kintest::Bytes(
      "0 HEAD\n0 @I1@ INDI\n1 SEX F\n0 @I2@ INDI\n1 SEX M\n0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n0 TRLR\n"));
  EXPECT_EQ(kinbuild::SummaryLine(two.r), "Imported 2 individuals (1 man, 1 woman, 0 unknown), 1 family, 1 marriage.");
}

// More marriages than the MISC file holds is refused from the FAM records
// alone, before parents, loops and chains are worked out.
TEST(GedcomImport, MoreMarriagesThanTheMiscFileHoldsIsRefusedAtOnce) {
  std::string text = "0 HEAD\n0 @I1@ INDI\n0 @I2@ INDI\n";
  for (int k = 1; k <= 32768; k++) text += "0 @F" + std::to_string(k) + "@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n";
  text += "0 @F0@ FAM\n1 HUSB @I1@\n1 WIFE @I9@\n";  // a broken link makes no marriage
  kintest::Imported i = kintest::Import(kintest::Bytes(text + "0 TRLR\n"));
  EXPECT_FALSE(i.ok);
  EXPECT_EQ(i.error, "the file holds 32768 marriages; the MISC file holds at most 32767 records; nothing written");
  EXPECT_TRUE(i.msgs.lines.empty()) << i.AllReports();  // refused before the records were read
}

TEST(GedcomImport, AnIndividualCannotBeItsOwnAncestor) {
  kintest::Imported i = ImportFixture("loop.ged");
  ASSERT_TRUE(i.ok) << i.error;
  EXPECT_EQ((i.Person(1).father != 0) + (i.Person(2).father != 0), 1);  // one of the two links is cut
  EXPECT_TRUE(i.Reported("line 11: the parent link of @I2@ to @I1@ would make @I2@ its own ancestor; link left out"))
      << i.AllReports();
}

TEST(GedcomImport, BrokenPointersAndDuplicateRecordsAreReported) {
  kintest::Imported i = ImportFixture("pointers.ged");
  ASSERT_TRUE(i.ok) << i.error;
  ASSERT_EQ(i.r.model.persons.size(), 2u);
  EXPECT_EQ(i.Person(1).given, "First");
  EXPECT_EQ(i.Person(2).father, 0);
  EXPECT_EQ(i.Person(2).mother, 1);
  EXPECT_TRUE(i.Reported("line 5: FAMC @F9@ names no family of this file; link left out")) << i.AllReports();
  EXPECT_TRUE(i.Reported("line 6: record @I1@ has the cross-reference of the record at line 3; record left out"))
      << i.AllReports();
  EXPECT_TRUE(i.Reported("line 12: HUSB @I99@ names no individual of this file; link left out")) << i.AllReports();
  EXPECT_EQ(i.msgs.lines.size(), 3u) << i.AllReports();
}

TEST(GedcomImport, MoreIndividualsThanTheDatabaseHoldsIsAnError) {
  std::string text = "0 HEAD\n1 CHAR ASCII\n";
  for (int k = 1; k <= 32768; k++) text += "0 @I" + std::to_string(k) + "@ INDI\n";
  kintest::Imported i = kintest::Import(kintest::Bytes(text + "0 TRLR\n"));
  EXPECT_FALSE(i.ok);
  EXPECT_EQ(i.error, "the file holds 32768 individuals; a family database holds at most 32767; nothing written");
}

// Surname, then given names, by the letters a reader sees; wives under their
// first partner's surname with --married-surnames.
TEST(GedcomImport, IndexOrder) {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n";
  const char* names[] = {"Zed /Zeller/", "Al /Österberg/", "Bo /Élan/", "Cy /Ørsted/", "Di /Oakes/",
                         "Ed /ashby/",   "Ab /Ashby/",     "Fi /Ebert/"};
  for (int k = 0; k < 8; k++) text += "0 @I" + std::to_string(k + 1) + "@ INDI\n1 NAME " + names[k] + "\n";
  kintest::Imported i = kintest::Import(kintest::Bytes(text + "0 TRLR\n"));
  ASSERT_TRUE(i.ok);
  EXPECT_EQ(i.r.files.index.entries, (std::vector<int16_t>{7, 6, 8, 3, 5, 4, 2, 1}));
  EXPECT_FALSE(i.r.files.index.marflag);

  kintest::Imported plain = ImportFixture("marriages.ged");
  kintest::Imported married = ImportFixture("marriages.ged", true);
  EXPECT_EQ(plain.r.files.index.entries, (std::vector<int16_t>{5, 2, 3, 1, 4}));    // Ames, Cole, Dunn, Marsh A, D
  EXPECT_EQ(married.r.files.index.entries, (std::vector<int16_t>{1, 2, 3, 4, 5}));  // all Marsh: Adam .. Eve
  EXPECT_TRUE(married.r.files.index.marflag);
}

// Spellings that sort alike are kept apart, each one run of the INDEX, so
// the Surname summary counts each once.
TEST(GedcomImport, EachSpellingIsOneRunOfTheIndex) {
  std::string text = "0 HEAD\n1 CHAR UTF-8\n";
  const char* names[] = {"Ana /Gonz\xC3\xA1lez/", "Bea /Gonzalez/", "Cy /Gonz\xC3\xA1lez/",
                         "Di /Smith/",             "Ed /SMITH/",     "Fay /Smith/"};
  for (int k = 0; k < 6; k++) text += "0 @I" + std::to_string(k + 1) + "@ INDI\n1 NAME " + names[k] + "\n";
  kintest::Imported i = kintest::Import(kintest::Bytes(text + "0 TRLR\n"));
  ASSERT_TRUE(i.ok);
  EXPECT_EQ(i.r.files.index.entries, (std::vector<int16_t>{2, 1, 3, 5, 4, 6}));
}

// --married-surnames takes the partner of the earliest dated marriage;
// undated marriages come after dated ones, then in FAMS order.
TEST(GedcomImport, MarriedSurnameIsThatOfTheEarliestMarriage) {
  const std::string text =
      "0 HEAD\n"
      "0 @I1@ INDI\n1 NAME Ann /Able/\n1 SEX F\n1 FAMS @F1@\n1 FAMS @F2@\n1 FAMS @F3@\n"
      "0 @I2@ INDI\n1 NAME Bob /Brown/\n1 SEX M\n"
      "0 @I3@ INDI\n1 NAME Carl /Carter/\n1 SEX M\n"
      "0 @I4@ INDI\n1 NAME Dan /Dodd/\n1 SEX M\n"
      "0 @I5@ INDI\n1 NAME Eve /Zorn/\n1 SEX F\n1 FAMS @F4@\n1 FAMS @F5@\n"
      "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n"
      "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I1@\n1 MARR\n2 DATE 1870\n"
      "0 @F3@ FAM\n1 HUSB @I4@\n1 WIFE @I1@\n1 MARR\n2 DATE 1850\n"
      "0 @F4@ FAM\n1 HUSB @I2@\n1 WIFE @I5@\n"
      "0 @F5@ FAM\n1 HUSB @I3@\n1 WIFE @I5@\n"
      "0 TRLR\n";
  kintest::Imported i = kintest::Import(kintest::Bytes(text), true);
  ASSERT_TRUE(i.ok) << i.error;
  // Brown: Bob, Eve (her first undated marriage); Carter; Dodd: Ann (1850), Dan.
  EXPECT_EQ(i.r.files.index.entries, (std::vector<int16_t>{2, 5, 3, 1, 4}));
}

class ImportFiles : public kintest::KinbuildTest {
 protected:
  // The block's database files opened with the program's own readers.
  void OpenDatabase() {
    kintest::StartUpHeadless();
    database::OpenNameFile();
    ASSERT_TRUE(database::db.fileok) << kintest::Row(25);
    database::OpenMiscFile();
    ASSERT_TRUE(database::db.fileok) << kintest::Row(25);
    database::LoadIndexFile();
    ASSERT_TRUE(database::db.fileok) << kintest::Row(25);
  }
};

// Marriages as the MISC file holds them: each partner's chain earliest first,
// the year, the place; families without two partners are no marriage.
TEST_F(ImportFiles, MarriagesAndPlacesReadBackWithTheProgramsReaders) {
  ASSERT_EQ(Run({"import", kintest::FixturePath("marriages.ged")}), 0) << err;
  EXPECT_EQ(out, "Imported 5 individuals (2 men, 3 women, 0 unknown), 4 families, 3 marriages.\n");
  EXPECT_EQ(err, "");
  OpenDatabase();
  EXPECT_EQ(database::db.npersons, 5);
  struct Step {
    int16_t partner, maryr;
    const char* place;  // "" = none
  };
  struct Case {
    int id;
    std::vector<Step> chain;
  } cases[] = {
      {1, {{2, 1850, "St Mary's, Lincoln"}, {3, 1862, ""}}},  // earliest first, though FAMS lists F2 first
      {2, {{1, 1850, "St Mary's, Lincoln"}}},
      {4, {{5, 0, ""}}},                                       // F3 has one partner only
      {5, {{4, 0, ""}}},                                       // no FAMS line, but WIFE of F4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    database::ReadIndividual(c.id);
    std::vector<int16_t> recs = database::MarriageChain(c.id, database::db.name.marrec);
    ASSERT_EQ(recs.size(), c.chain.size());
    for (size_t k = 0; k < recs.size(); k++) {
      database::Marriage m = database::NextMarriage(c.id, recs[k]);
      EXPECT_EQ(m.partner, c.chain[k].partner);
      database::MiscRecord r = database::ReadMiscRecord(recs[k]);
      EXPECT_EQ(r.maryr, c.chain[k].maryr);
      if (c.chain[k].place[0] == '\0') {
        EXPECT_EQ(r.marplace, 0);
      } else {
        ASSERT_NE(r.marplace, 0);
        database::MiscRecord pl = database::ReadMiscRecord(r.marplace);
        EXPECT_EQ(std::string(pl.birthpl, 18), c.chain[k].place);
      }
    }
  }
  database::ReadIndividual(1);
  EXPECT_NE(database::db.name.child, 0);  // Dan is his son
  database::ReadIndividual(3);
  EXPECT_EQ(database::db.name.child, 0);
  EXPECT_EQ(database::indexfile.nindex, 5);
  EXPECT_EQ(database::indexfile.sortkey, database::kSortKeySurname);
  EXPECT_EQ(kintest::ReadFile("KINFOLIO.CSV"),
            "setstamp," + kintest::ReadFile("KINFOLIO.NAM").substr(database::kNameOffSetstamp, 6) +
                "\nid,xref,surname,given\n1,@I1@,Marsh,Adam\n2,@I2@,Cole,Beth\n3,@I3@,Dunn,Cora\n4,@I4@,Marsh,Dan\n"
            "5,@I5@,Ames,Eve\n");
}

// With --married-surnames the Surname summary counts a wife under the
// surname the INDEX sorted her by: the partner of her earliest dated
// marriage, though FAMS lists the later one first.
TEST_F(ImportFiles, TheSurnameSummaryGroupsAWifeAsTheIndexSortsHer) {
  const std::string text =
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1@ INDI\n1 NAME Ann /Able/\n1 SEX F\n1 FAMS @F1@\n1 FAMS @F2@\n"
      "0 @I2@ INDI\n1 NAME Bob /Brown/\n1 SEX M\n1 FAMS @F2@\n"
      "0 @I3@ INDI\n1 NAME Zed /Young/\n1 SEX M\n1 FAMS @F1@\n"
      "0 @F1@ FAM\n1 HUSB @I3@\n1 WIFE @I1@\n1 MARR\n2 DATE 1920\n"
      "0 @F2@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 MARR\n2 DATE 1900\n"
      "0 TRLR\n";
  writers::WriteText("wed.ged", text);
  ASSERT_EQ(Run({"import", "--married-surnames", "wed.ged"}), 0) << err;
  kintest::WriteBlock(shell::DefaultSharedBlock(), "KINFOLIO.BLK");
  kintest::Ran ran = kintest::RunCommand({"--report", "surname", "--format", "csv"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  std::string groups;  // each row's surname and #M, #F, TOT#
  for (size_t at = ran.out.find('\n') + 1; at < ran.out.size(); at = ran.out.find('\n', at) + 1) {
    const std::string row = ran.out.substr(at, ran.out.find('\n', at) - at);
    size_t c1 = row.find(','), c2 = row.find(',', c1 + 1), c5 = c2;
    for (int k = 0; k < 3; k++) c5 = row.find(',', c5 + 1);
    groups += row.substr(0, c1) + row.substr(c2, c5 - c2) + "\n";
  }
  EXPECT_EQ(groups, "Brown,1,1,2\nYoung,1,0,1\nTotal,2,1,3\n") << ran.out;
}

TEST_F(ImportFiles, TheBlockNamesTheFiles) {
  shell::SharedBlock b = shell::DefaultSharedBlock();
  b.filespec[2] = "TREE.NAM";
  b.filespec[4] = "TREE.MSC";
  b.filespec[7] = "TREE.IDX";
  kintest::WriteBlock(b, "TREE.BLK");
  ASSERT_EQ(Run({"import", "--block", "TREE.BLK", kintest::FixturePath("names.ged")}), 0) << err;
  for (const char* f : {"TREE.NAM", "TREE.MSC", "TREE.IDX", "TREE.CSV"}) EXPECT_TRUE(kintest::FileExists(f)) << f;
  EXPECT_FALSE(kintest::FileExists("KINFOLIO.NAM"));
}

// A failed import leaves the old database as it was and writes nothing.
TEST_F(ImportFiles, AFailedImportChangesNoFile) {
  ASSERT_EQ(Run({"import", kintest::FixturePath("names.ged")}), 0) << err;
  const std::string before = kintest::ReadFile("KINFOLIO.NAM");
  std::filesystem::remove("KINFOLIO.CSV");
  std::filesystem::create_directory("KINFOLIO.CSV");  // the map cannot be written over a folder
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"not GEDCOM", {"import", kintest::FixturePath("notgedcom.txt")}, "not a GEDCOM file"},
      {"a missing file", {"import", "nosuch.ged"}, "kinbuild: cannot read nosuch.ged: No such file or directory\n"},
      {"an output that cannot be written", {"import", kintest::FixturePath("marriages.ged")},
       "kinbuild: cannot write KINFOLIO.CSV: Is a directory; no database file was changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ(kintest::ReadFile("KINFOLIO.NAM"), before);
  }
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator("."))
    files += e.path().filename() != "KINFOLIO.CSV" && e.path().filename() != "KINFOLIO.LCK";
  EXPECT_EQ(files, 3u);  // NAME, MISC and INDEX from the first import; no temporaries
  EXPECT_EQ(kintest::ReadFile("KINFOLIO.LCK"), "");  // the lock file, its journal empty again
}

TEST_F(ImportFiles, ReportLinesGoToStandardErrorWithTheFileName) {
  ASSERT_EQ(Run({"import", kintest::FixturePath("pointers.ged")}), 0);
  EXPECT_EQ(out, "Imported 2 individuals (0 men, 0 women, 2 unknown), 1 family, 0 marriages.\n");
  EXPECT_NE(err.find(kintest::FixturePath("pointers.ged") + ": line 5: FAMC @F9@"), std::string::npos) << err;
}

}  // namespace
