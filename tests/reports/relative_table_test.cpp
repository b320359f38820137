// The Relative summary on the small family's relative table: labels under
// both counting rules, without labels, and in strips; and the short
// relationship codes.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "reports/relative_table.h"
#include "reports/report_command.h"
#include "shell/console_headless.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/report_text.h"

namespace {

using reportfixture::Options;
using reportfixture::ReportCase;
using reportfixture::ReportTest;

// Base A, Relationship summary, to the report file, from the first page.
const std::vector<std::string> kRelativeA = {"A", "2", "3", "\r", "Y"};

// Each case gives the settings, relative file, form size and keys of one report and the exact text
// it must write. The cases share one relative table, so their totals can be compared: 11 relatives
// when everyone counts, 9 when two of them are left out.
TEST_F(ReportTest, RelativeSummaries) {
  // TOT adds up a row and ACC runs down the rows: 1 + 2 = 3, then 2 + 1 + 1 = 4 making 7, then 4
  // more making 11. In the base B case 14 individuals are selected and 9 of them are related,
  // which leaves the 5 of the first note; the 2 of the second note are the relatives missing from
  // the selection.
  const ReportCase cases[] = {
      {.what = "labels under common law",
       .o = {},
       .rel = reportfixture::Relatives(),
       .flength = 24,
       .keys = kRelativeA,
       .expected = R"(
        Kinfolio: Relative Table
        For: Peter ADAMS{1}
        Date Produced: 31 Dec 1999{12}
{8}
           AGL\RGL    -2     -1      0      1    TOT    ACC{1}
                                     *      C{15}
              0        .      .      1      2      3      3{1}
{8}
                              P      S     NN{15}
             -1        .      2      1      1      4      7{1}
{8}
                      gP     UA     1C   1C1R{15}
             -2        1      1      1      1      4     11{1}
{8}
{8}
            TOTAL      1      3      3      4     11{8}
{8}
{8}
            5 selected records were not related{13}
{8}
{60}
{60}
{60}
{60}
)"},
      {.what = "no labels, on base C: every selected individual is related and every related one selected, so no notes",
       .o = {.sr = 'N'},
       .rel = reportfixture::Relatives(),
       .flength = 20,
       .keys = {"C", "2", "3", "\r", "Y"},
       .expected = R"(
        Kinfolio: Relative Table
        For: Peter ADAMS{1}
        Date Produced: 31 Dec 1999{12}
{8}
           AGL\RGL    -2     -1      0      1    TOT    ACC{1}
              0        .      .      1      2      3      3{1}
{8}
             -1        .      2      1      1      4      7{1}
{8}
             -2        1      1      1      1      4     11{1}
{8}
{8}
            TOTAL      1      3      3      4     11{8}
{8}
{8}
{60}
{60}
{60}
{60}
{60}
)"},
      {.what = "civil-law labels in two strips on forms of 40 columns, the second without row labels, title or notes; base B leaves out Ruth and Una",
       .o = {.rr = '2', .img = 0},
       .rel = reportfixture::Relatives(),
       .select = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16},
       .fwidth = 40,
       .flength = 24,
       .keys = {"B", "2", "3", "\r", "Y", "Y", "Y"},
       .expected = R"(
Kinfolio: Relative Table
For: Peter ADAMS{1}
Date Produced: 31 Dec 1999{12}

   AGL\RGL    -2     -1      0      1{3}
                             *      C{3}
      0        .      .      1      2{3}

                      P            NN{3}
     -1        .      2      .      1{3}

              gP            1C     2C{3}
     -2        1      .      1      1{3}


    TOTAL      1      2      2      4{3}


    5 selected records were not related{1}

   2 related records were not selected{2}

{40}
{40}





   TOT    ACC{27}
{40}
     3      3{27}

{40}
     3      6{27}

{40}
     3      9{27}


     9{34}


{40}
{40}
{40}
{40}
{40}
)"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// One relative's position and its code under each rule. For the cousin rows, go up -agl
// generations and down rgl - agl. Common law takes the smaller number less 1 as the degree and the
// size of rgl as the removal; civil law takes the sum less 3. So agl -4, rgl 2 is 4 up and 6 down:
// 3C2R, or 7C.
struct CodeCase {
  // agl is zero or negative, the level of the shared ancestor; rgl is the relative's own level,
  // negative above the base person. The prefix has one g fewer than the size of rgl: up to two are
  // written out, and from three on a number stands for all but the last, so rgl 4 gives g2g and
  // rgl 13 gives g11g.
  int agl, rgl;
  const char* common;  // under common law
  const char* civil;   // under civil law
};

// The codes of each kind of relative, with the generation prefixes and both
// counting rules for cousins.
constexpr CodeCase kCodes[] = {
    {.agl = 0, .rgl = 0, .common = "*", .civil = "*"},
    {.agl = 0, .rgl = 1, .common = "C", .civil = "C"},
    {.agl = 0, .rgl = 2, .common = "gC", .civil = "gC"},
    {.agl = 0, .rgl = 3, .common = "ggC", .civil = "ggC"},
    {.agl = 0, .rgl = 4, .common = "g2gC", .civil = "g2gC"},
    {.agl = 0, .rgl = 5, .common = "g3gC", .civil = "g3gC"},
    {.agl = 0, .rgl = 13, .common = "g11gC", .civil = "g11gC"},
    {.agl = -1, .rgl = -1, .common = "P", .civil = "P"},
    {.agl = -2, .rgl = -2, .common = "gP", .civil = "gP"},
    {.agl = -3, .rgl = -3, .common = "ggP", .civil = "ggP"},
    {.agl = -4, .rgl = -4, .common = "g2gP", .civil = "g2gP"},
    {.agl = -1, .rgl = 0, .common = "S", .civil = "S"},
    {.agl = -1, .rgl = 1, .common = "NN", .civil = "NN"},
    {.agl = -1, .rgl = 2, .common = "gNN", .civil = "gNN"},
    {.agl = -1, .rgl = 3, .common = "ggNN", .civil = "ggNN"},
    {.agl = -1, .rgl = 4, .common = "g2gNN", .civil = "g2gNN"},
    {.agl = -2, .rgl = -1, .common = "UA", .civil = "UA"},
    {.agl = -3, .rgl = -2, .common = "gUA", .civil = "gUA"},
    {.agl = -4, .rgl = -3, .common = "ggUA", .civil = "ggUA"},
    {.agl = -5, .rgl = -4, .common = "g2gUA", .civil = "g2gUA"},
    {.agl = -2, .rgl = 0, .common = "1C", .civil = "1C"},        // first cousin
    {.agl = -2, .rgl = 1, .common = "1C1R", .civil = "2C"},      // the cousin's child
    {.agl = -3, .rgl = -1, .common = "1C1R", .civil = "2C"},     // the parent's cousin
    {.agl = -3, .rgl = 0, .common = "2C", .civil = "3C"},        // second cousin
    {.agl = -3, .rgl = 1, .common = "2C1R", .civil = "4C"},
    {.agl = -4, .rgl = -2, .common = "1C2R", .civil = "3C"},
    {.agl = -4, .rgl = 2, .common = "3C2R", .civil = "7C"},
};

TEST(RelationCode, CodesUnderBothRules) {
  for (const CodeCase& c : kCodes)
    for (int civil : {0, -1}) {
      // The civil flag is 0 or -1, and any nonzero value picks the civil column here.
      std::string want = civil ? c.civil : c.common;
      // RelationCode returns a field of 15 characters, so the wanted code is padded with blanks
      // and the comparison covers the width as well.
      want.resize(15, ' ');
      EXPECT_EQ(reports::RelationCode(c.agl, c.rgl, civil), want) << "AGL " << c.agl << " RGL " << c.rgl;
    }
}


// To the screen: the report scrolls in rows 1-24, each line cut at 79
// characters, while row 25 asks its questions; at "END of REPORT..." the
// rows show the end of the table.
TEST_F(ReportTest, RelativeSummaryOnTheScreen) {
  // The last two arguments are the form's width and length; the empty list gives no selection of
  // its own.
  Write({}, reportfixture::Relatives(), true, {}, 160, 21);
  std::string screen;
  shell::FeedKeys({"A", "2", "1", "Y", " "});  // a key at the last screenful
  // Keys and probe are queued in order before the report starts. The probe sits between the last
  // two keys, so it copies the screen while the report still waits at its end. The lambda writes
  // to screen by reference, which must therefore outlive the run.
  shell::FeedProbe([&screen] { screen = kintest::Screen(); });
  shell::FeedKeys({" "});
  reports::RunSummaryReport();
  std::string shown;  // the rows without their trailing blanks
  for (size_t start = 0; start < screen.size();) {
    size_t end = screen.find('\n', start);
    // The last row may have no newline; it then runs to the end of the text.
    if (end == std::string::npos) end = screen.size();
    std::string row = screen.substr(start, end - start);
    // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes
    // an empty line.
    shown += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
    start = end + 1;
  }
  const char* expected = R"(
        Kinfolio: Relative Table
        For: Peter ADAMS
        Date Produced: 31 Dec 1999

           AGL\RGL    -2     -1      0      1    TOT    ACC
                                     *      C
              0        .      .      1      2      3      3

                              P      S     NN
             -1        .      2      1      1      4      7

                      gP     UA     1C   1C1R
             -2        1      1      1      1      4     11


            TOTAL      1      3      3      4     11


            5 selected records were not related





                               END of REPORT...
)";
  // Skips the newline that follows the opening of the raw string.
  EXPECT_EQ(kintest::PageDiff(expected + 1, shown), "");
}

// The notes under the table count individuals down to one: Eve selected
// though no relative, Ruth a relative left out of the selection.
TEST_F(ReportTest, NotesCountDownToOne) {
  // Of these 11 selected, 10 are relatives and Eve is not. The table has 11 relatives, so Ruth
  // alone remains for the second note.
  Write({}, reportfixture::Relatives(), true, {1, 2, 3, 6, 7, 8, 9, 13, 14, 15, 16}, 160, 60);
  const std::string text = Run({"B", "2", "3", "\r", "Y"});
  // The leading newline and blanks are part of the search, so the note's column is checked along
  // with its count.
  EXPECT_NE(text.find("\n            1 selected records were not related{13}\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n           1 related records were not selected{14}\n"), std::string::npos) << text;
}

// A note's count of five digits stays whole, its text moved one column on.
TEST_F(ReportTest, NotesKeepEveryDigit) {
  writers::NameFile names;
  writers::RelWorkFile rel;
  rel.ancgens = rel.descgens = 1;
  // ID 1 is the base person, alone at level 0, with an empty level 1 block that the loop below
  // fills; ID 2 is the father at level -1.
  rel.ancestors = {writers::RelAncestor{.ancval = 1, .ancid = 1, .blocks = {{.blklev = 0, .entries = {{.entid = 1}}}, {.blklev = 1}}},
                   writers::RelAncestor{.ancval = 2, .ancid = 2, .blocks = {{.blklev = -1, .entries = {{.entid = 2}}}}}};
  // IDs 3 to 10002 are 10000 children of ID 1. With ID 1 and the father that makes 10002
  // relatives, and as ID 1 alone is selected, 10001 are left out.
  for (int id = 1; id <= 10002; id++) {
    writers::Person p;
    p.surname = "SMITH";
    p.given = "Kim";
    p.sex = 'M';
    // ID 1 gets father 2 and the children get father 1; ID 2 has no father set, being the top of
    // the line.
    if (id == 1 || id > 2) p.father = static_cast<int16_t>(id == 1 ? 2 : 1);
    names.persons.push_back(p);
    if (id > 2) rel.ancestors[0].blocks[1].entries.push_back({.entid = static_cast<int16_t>(id), .up = 0});
  }
  Write({}, rel, true, {1}, 160, 60);
  // Comes after Write, so that this large family is the NAME file the report reads.
  kintest::WriteNameFile(names);
  writers::SelectWorkFile s;
  // One code per person, to match the new NAME file; 0 means not selected, and index 0 is ID 1.
  s.codes.assign(names.persons.size(), 0);
  s.codes[0] = 1;
  writers::WriteBytes("KINFOLIO.SEL", writers::SelectWorkFileBytes(s));
  const std::string text = Run({"B", "2", "3", "\r", "Y"});
  // Eight blanks and five digits end in column 13, where a single digit after eleven blanks ends
  // in column 12. A failure prints just the start of the long text.
  EXPECT_NE(text.find("\n        10001 related records were not selected{"), std::string::npos) << text.substr(0, 2000);
}

}  // namespace
