// Whole Surname, Descendant and Ancestor summaries on the small family
// (report_fixture.h), one case per option set that changes the layout: the
// marriage and place columns, heads of family and their lines, married
// surnames, margins, the heads' relationships and the duplicate listing.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "database/bytes.h"
#include "database/relwork_file.h"
#include "shell/files.h"
#include "shell/shared_block.h"
#include "tests/reports/report_fixture.h"

namespace {

using reportfixture::Options;
using reportfixture::ReportCase;
using reportfixture::ReportTest;

// Base A, Surname summary, to the report file, from the first page.
const std::vector<std::string> kSurnameA = {"A", "1", "3", "\r", "Y"};

TEST_F(ReportTest, SurnameSummaries) {
  // The ADAMS line of the first case shows how the columns count. Four men and three women make
  // 8*, the star standing for Lee, who has no sex. #MAR is 5 for 4 married people because Peter
  // married twice, and MP is 4 or less by marriage place: Peter's marriage of 1900 has none. DY>0
  // is 5 with the 9999 of Mary and Carl, DY<9 only 3, and HIDY is Ruth's 1960.
  const ReportCase cases[] = {
      {.what = "marriage and place columns, spare and gap from a page of 132",
       .o = {},
       .flength = 14,
       .keys = kSurnameA,
       .expected = R"(
                                                                 Kinfolio                                                31 Dec 1999
                                                         Surname Summary Report{1}
{8}
           Surname      SNDX       #M   #F  TOT#      BP BY>0 LOBY HIBY     MAR #MAR   MP MY>0 LOMY HIMY    DY>0   DP DY<9 LODY HIDY
        ADAMS           A352        4    3     8*      3    8 1850 1922       4    5    4    5 1875 1920       5    2    3 1910 1960
        BAKER           B260        2    2     4            4 1830 1911                                        3         3 1890 1999
        CLARK           C462             2     2            1 1880 1880       1    1         1 1900 1900       1         1 1915 1915
        DAVIS           D120        1          1            1 1860 1860                                        1         1 1930 1930
        EVANS           E152             1     1            1 1990 1990{61}
{8}
        Total #Names= 5             7    8    16*      3   15 1830 1990       5    6    4    6 1875 1920      10    2    8 1890 1999
{8}
{132}
                                                                 Page 1{4}
)"},
      {.what = "heads of family counted and listed on a page of 80; a page break between a head and its group's line",
       .o = {.ms = 'N', .pp = 'N', .ch = 'Y', .pw = 80, .img = 0},
       .flength = 20,
       .keys = kSurnameA,
       .expected = R"(
                                   Kinfolio                          31 Dec 1999
                           Surname Summary Report{1}

   Surname      SNDX    NOP   #M   #F  TOT#  BY>0 LOBY HIBY  DY>0 DY<9 LODY HIDY
ADAMS           A352{60}
                   1 John                             1850-1910{15}
                          1    4    3     8*    8 1850 1922     5    3 1910 1960
BAKER           B260{60}
                   8 Tom                              1830-1890{15}
                          1    2    2     4     4 1830 1911     3    3 1890 1999
CLARK           C462{60}
                   4 Ann                              1880-1915{15}
                   9 Eve                                  -{19}
                          2         2     2     1 1880 1880     1    1 1915 1915
DAVIS           D120{60}
                  10 Sam                              1860-1930{15}
                          1    1          1     1 1860 1860     1    1 1930 1930
EVANS           E152{60}
                  11 Zoe                              1990-{19}
                                   Page 1{4}
   Surname      SNDX    NOP   #M   #F  TOT#  BY>0 LOBY HIBY  DY>0 DY<9 LODY HIDY
                          1         1     1     1 1990 1990{21}

Total #Names= 5           6    7    8    16*   15 1830 1990    10    8 1890 1999

{80}
{80}
{80}
{80}
{80}
{80}
{80}
{80}
{80}
{80}
{80}
{80}
{80}
{80}
                                   Page 2{4}
)"},
      {.what = "only heads with children, by the father only, and only men listed; base B leaves out parents",
       .o = {.ms = 'N', .pp = 'N', .ch = 'Y', .os = 'Y', .pn2 = 'Y', .pw = 80, .img = 0},
       .select = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       .flength = 18,
       .keys = {"B", "1", "3", "\r", "Y"},
       .expected = R"(
                                   Kinfolio                          31 Dec 1999
                           Surname Summary Report{1}

   Surname      SNDX    NOP   #M   #F  TOT#  BY>0 LOBY HIBY  DY>0 DY<9 LODY HIDY
ADAMS           A352{60}
                   1 John                             1850-1910{15}
                          1    3    2     6*    6 1850 1922     4    2 1910 1950
BAKER           B260{60}
                   8 Tom                              1830-1890{15}
                          1    1          1     1 1830 1830     1    1 1890 1890
CLARK           C462      2         2     2     1 1880 1880     1    1 1915 1915
DAVIS           D120{60}
                  10 Sam                              1860-1930{15}
                          1    1          1     1 1860 1860     1    1 1930 1930

Total #Names= 4           5    5    4    10*    9 1830 1922     7    5 1890 1950

                                   Page 1{4}
)"},
      {.what = "an INDEX file without married surnames: wives keep theirs, and each run of a surname is a group",
       .o = {.ms = 'N', .pp = 'N', .pw = 80, .img = 0},
       .marflag = false,
       .flength = 17,
       .keys = kSurnameA,
       .expected = R"(
                                   Kinfolio                          31 Dec 1999
                           Surname Summary Report{1}

   Surname      SNDX      #M   #F  TOT#    BY>0 LOBY HIBY    DY>0 DY<9 LODY HIDY
ADAMS           A352       2          3*      3 1850 1922       2    1 1910 1910
BAKER           B260            1     1       1 1855 1855       1{15}
ADAMS           A352       2          2       2 1877 1905       1    1 1950 1950
DAVIS           D120            1     1       1 1885 1885{23}
ADAMS           A352            1     1       1 1879 1879       1    1 1960 1960
BAKER           B260       2    2     4       4 1830 1911       3    3 1890 1999
CLARK           C462            2     2       1 1880 1880       1    1 1915 1915
DAVIS           D120       1          1       1 1860 1860       1    1 1930 1930
EVANS           E152            1     1       1 1990 1990{23}

Total #Names= 9            7    8    16*     15 1830 1990      10    8 1890 1999

                                   Page 1{4}
)"},
      {.what = "both margins on a page just too narrow: no spare columns, none taken away",
       .o = {.pw = 120, .img = 4, .omg = 4},
       .flength = 14,
       .keys = {"A", "1", "3", "\r", "1", "Y"},
       .expected = R"(
                                                       Kinfolio                                          31 Dec 1999
                                               Surname Summary Report{1}
{4}
       Surname      SNDX    #M   #F  TOT#    BP BY>0 LOBY HIBY   MAR #MAR   MP MY>0 LOMY HIMY  DY>0   DP DY<9 LODY H
    ADAMS           A352     4    3     8*    3    8 1850 1922     4    5    4    5 1875 1920     5    2    3 1910 1
    BAKER           B260     2    2     4          4 1830 1911                                    3         3 1890 1
    CLARK           C462          2     2          1 1880 1880     1    1         1 1900 1900     1         1 1915 1
    DAVIS           D120     1          1          1 1860 1860                                    1         1 1930 1
    EVANS           E152          1     1          1 1990 1990{54}
{4}
    Total #Names= 5          7    8    16*    3   15 1830 1990     5    6    4    6 1875 1920    10    2    8 1890 1
{4}
{116}
                                                       Page 1{4}
)"},
  };
  // A head is someone without a parent in the base, so NOP is 6 on base A: John, Tom, Ann, Eve,
  // Sam and Zoe. In the third case CLARK still counts 2 heads though no woman is listed. Without
  // married surnames #Names is 9 for five different surnames, since it counts runs: Ruth stands
  // alone because Rose, now DAVIS, comes between her and Peter.
  RunCases(std::begin(cases), std::end(cases));
}

// Both cases choose report 2; the relative work file on disk decides whether it comes out as a
// Descendant or an Ancestor summary. The extra "Y" in the first case's keys asks for the duplicate
// listing.
TEST_F(ReportTest, DescendantAndAncestorSummaries) {
  // In the first case Peter and Ruth are heads because base B leaves out John and Mary. Carl has
  // two entries on level 2 but counts once, so that level has 2* and the total is 4*. A lineage
  // gives the place among the listed children at each step: (1,2) is the second child of Peter,
  // (2,1*) the first under Ruth, with the star for the repeated entry.
  const ReportCase cases[] = {
      {.what = "Descendant summary on base B: heads with their relationships, and the duplicate listing",
       .o = {.ch = 'Y'},
       .rel = reportfixture::Descendants(),
       .select = {3, 6, 7, 12},
       .flength = 22,
       .keys = {"B", "2", "Y", "3", "\r", "Y"},
       .expected = R"(
                                                                 Kinfolio                                                31 Dec 1999
                                                      Descendant Summary Report for{1}
                                                                John ADAMS{1}
{8}
        GENLEVEL       NOP   #M   #F  TOT#        BP BY>0 LOBY HIBY       MAR #MAR   MP MY>0 LOMY HIMY      DY>0   DP DY<9 LODY HIDY
             1{118}
                           3 ADAMS, Peter                                  1877-1950  Son{10}
                          12 ADAMS, Ruth                                   1879-1960  Daughter{5}
                         2    1    1     2         1    2 1877 1879         1    2    1    2 1900 1920         2    1    2 1950 1960
             2                1          2*             2 1902 1922                                            1{20}
{8}
        Total            2    2    1     4*        1    4 1877 1922         1    2    1    2 1900 1920         3    1    2 1950 1960
{8}
        1 ID's occurred more than once in the Descendant file{71}
{8}
        Multiple Relationships:{101}
        ID=7      NAME: Carl ADAMS{98}
                  RELATION: gSon          LINEAGE: (1,2){76}
                  RELATION: gSon          LINEAGE: (2,1*){75}
{8}
{132}
                                                                 Page 1{4}
)"},
      {.what = "Ancestor summary on base A: generations -1 and -2 with marriages and places",
       .o = {},
       .rel = reportfixture::Ancestors(),
       .flength = 13,
       .keys = {"A", "2", "3", "\r", "Y"},
       .expected = R"(
                                                                 Kinfolio                                                31 Dec 1999
                                                       Ancestor Summary Report for{1}
                                                                Carl ADAMS{1}
{8}
        GENLEVEL          #M   #F  TOT#         BP BY>0 LOBY HIBY        MAR #MAR   MP MY>0 LOMY HIMY       DY>0   DP DY<9 LODY HIDY
             0             1          1               1 1922 1922                                              1{20}
            -1             1    1     2          1    2 1877 1885          2    3    2    3 1900 1920          1    1    1 1950 1950
            -2             2    1     3          2    3 1850 1860          2    2    2    2 1875 1875          3    1    2 1910 1930
{8}
        Total              4    2     6          3    6 1850 1922          4    5    4    5 1875 1920          5    2    3 1910 1950
{8}
{132}
                                                                 Page 1{4}
)"},
  };
  // In the Ancestor case a marriage counts once for each partner present: level -2 has #MAR 2 for
  // the one marriage of John and Mary, and level -1 has 3, two for Peter and one for Rose. Sam
  // adds nothing there, as he has no marriage record.
  RunCases(std::begin(cases), std::end(cases));
}


// The rendered line of the report text that starts with prefix ("" when none).
std::string LineStarting(const std::string& text, const std::string& prefix) {
  // The search runs from the end, so a heading repeated on several pages gives its last
  // occurrence. The line end in front keeps the prefix from matching inside a line, and also means
  // that the very first line of the text is not found.
  size_t at = text.rfind("\n" + prefix);
  if (at == std::string::npos) return "";
  // at is the line end before the match. In "x\nTotal 5\n" it is 1 and the next line end is 9, so
  // 9 - 1 - 1 = 7 characters are taken. Without a closing line end the length becomes huge and
  // substr stops at the end of the text.
  return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// Damaged chains end: a marriage chain that returns to an earlier marriage
// counts each marriage once, and a chain of listings that returns to an
// earlier listing shows each listing once.
TEST_F(ReportTest, LoopingChainsEnd) {
  {
    SCOPED_TRACE("Peter's marriages: 5, 6, then back to 5");
    // Write is called once for both runs. Calling it again would put the undamaged MISC file back,
    // so the second run only has that one file replaced and keeps the options and form size.
    Write({}, {}, true, {}, 160, 14);
    const std::string sound = Run(kSurnameA);
    shell::CloseAllFiles();
    writers::MiscFile misc = reportfixture::Misc();
    // Index 5 is record 6. Peter is its spouse2, so his way on is next2, and the value 5 closes
    // the ring 5, 6, 5. Setting next1 would change Rose's chain instead.
    misc.records[5].next2 = 5;  // record 6: Peter is its second partner
    writers::WriteBytes("KINFOLIO.MSC", writers::MiscFileBytes(misc));
    const std::string looped = Run(kSurnameA);
    // LineStarting gives an empty text for a missing line, and two empty texts would be equal, so
    // the sound line must be shown to exist before the comparison means anything. The eight blanks
    // are the inside margin of the default options.
    EXPECT_NE(LineStarting(sound, "        ADAMS"), "");
    EXPECT_EQ(LineStarting(looped, "        ADAMS"), LineStarting(sound, "        ADAMS"));
  }
  {
    SCOPED_TRACE("Carl's second listing links back to his first");
    const writers::RelWorkFile table = reportfixture::Descendants();
    writers::Bytes bytes = writers::RelWorkFileBytes(table);
    // The indexes are ancestor, block and entry, all from 0: block 2 holds Lee, Carl under Peter
    // and Carl under Ruth, so entries 1 and 2 are Carl's two listings.
    const int first = writers::RelWorkEntryRecord(table, 0, 2, 1);
    const int second = writers::RelWorkEntryRecord(table, 0, 2, 2);
    // The link is changed in the finished bytes because the table built by Descendants() has no
    // field set for it; the writer works out the record numbers, which the two calls above look
    // up.
    database::PutInt16LE(&bytes[writers::RelWorkByte(second, database::kRelOffEntnext)], static_cast<int16_t>(first));
    Write({}, table, true, {3, 6, 7, 12}, 160, 60);
    // This must follow Write, which has just written the undamaged table under the same name.
    writers::WriteBytes("KINFOLIO.REL", bytes);
    const std::string text = Run({"B", "2", "Y", "3", "\r", "Y"});
    size_t relations = 0;
    for (size_t at = text.find("RELATION:"); at != std::string::npos; at = text.find("RELATION:", at + 1)) relations++;
    // Two is Carl's number of listings, one through Peter and one through Ruth. Fewer would mean
    // that a listing was lost, more that the ring was followed round again.
    EXPECT_EQ(relations, 2u);
  }
}

// The Surname summary, on a page of 80 without marriage and place columns,
// of names, whose INDEX is the order of their IDs.
std::string SurnameSummaryOf(ReportTest& t, const writers::NameFile& names) {
  writers::IndexFile index;
  for (size_t i = 0; i < names.persons.size(); i++) index.entries.push_back(static_cast<int16_t>(i + 1));
  // Write comes first because it also lays down the family's own NAME and INDEX files, which the
  // next two lines replace. The family's MISC file stays, with the marriage and place columns
  // turned off.
  t.Write({.ms = 'N', .pp = 'N', .pw = 80, .img = 0}, {}, true, {}, 160, 66);
  kintest::WriteNameFile(names);
  writers::WriteBytes("KINFOLIO.IDX", writers::IndexFileBytes(index));
  return t.Run(kSurnameA);
}

// The number of surnames after "#Names=" keeps all its digits: three with the
// sign position before them, four without it.
TEST_F(ReportTest, NamesCountKeepsEveryDigit) {
  // The two counts lie on either side of the step from three digits to four.
  for (int surnames : {999, 1000}) {
    writers::NameFile names;
    for (int i = 0; i < surnames; i++) {
      writers::Person p;
      // i is written as three letters in base 26 after the S, so every surname is different and
      // forms its own group, and the order of the IDs is already alphabetical. For i = 999 the
      // parts are 1, 12 and 11, which gives SBML.
      p.surname = {'S', static_cast<char>('A' + i / 676), static_cast<char>('A' + i / 26 % 26), static_cast<char>('A' + i % 26)};
      p.given = "Kim";
      names.persons.push_back(p);
    }
    const std::string text = SurnameSummaryOf(*this, names);
    // 17 characters reach exactly to the last digit in both texts: "Total #Names=" takes 13, then
    // come a blank and 999, or 1000. A lost digit or a shifted number would show.
    EXPECT_EQ(LineStarting(text, "Total").substr(0, 17), surnames == 999 ? "Total #Names= 999" : "Total #Names=1000");
    shell::CloseAllFiles();
  }
}

// A count past four digits widens its column by the digits it needs, so the
// Total line of a large tree shows every number whole; the columns whose
// numbers fit keep their places relative to their heading words.
TEST_F(ReportTest, CountsPastFourDigitsWidenTheirColumn) {
  writers::NameFile names;
  // 5001 men and 5000 women keep #M and #F at four digits while TOT# and BY>0 need five. The last
  // ID, 10001, still fits the 16-bit INDEX entries.
  for (int i = 0; i < 10001; i++) {
    writers::Person p;
    p.surname = "SMITH";
    p.given = "Kim";
    p.sex = i < 5001 ? 'M' : 'F';
    p.birthyr = 1900;
    names.persons.push_back(p);
  }
  const std::string text = SurnameSummaryOf(*this, names);
  // TOT# and BY>0 each take one column more, and the gaps between the column groups shrink from
  // four blanks to three, so the line still fills 80 columns and the death columns stay where they
  // were.
  EXPECT_EQ(LineStarting(text, "   Surname"),
            "   Surname      SNDX      #M   #F   TOT#    BY>0 LOBY HIBY   DY>0 DY<9 LODY HIDY");
  EXPECT_EQ(LineStarting(text, "SMITH"), "SMITH           S530    5001 5000  10001   10001 1900 1900{22}");
  EXPECT_EQ(LineStarting(text, "Total"), "Total #Names= 1         5001 5000  10001   10001 1900 1900{22}");
  shell::CloseAllFiles();
  // The CSV and the HTML page take the values whole, as they always did.
  ASSERT_TRUE(shell::SaveSharedBlock(shell::block, "KINFOLIO.BLK"));
  kintest::ResetAll();
  kintest::Ran csv = kintest::RunCommand({"--report", "surname", "--format", "csv"});
  // The empty cell after Total is the SNDX column, which a Total line leaves blank. The line end
  // in front ties the match to the start of a row.
  EXPECT_NE(csv.out.find("\nTotal,,5001,5000,10001,10001,1900,1900,"), std::string::npos) << csv.out << csv.err;
  // The state left by the CSV command is cleared so that the HTML command starts from the files
  // alone.
  kintest::ResetAll();
  kintest::Ran html = kintest::RunCommand({"--report", "surname", "--format", "html"});
  EXPECT_NE(html.out.find(">10001<"), std::string::npos) << html.err;
}

// A couple married 5,000 times: two individuals, but #MAR and MY>0 reach
// 10,000 through their marriage chains and widen their columns, as does a
// birth year of five digits; the counts of two stay 4 columns wide.
TEST_F(ReportTest, MarriageChainsPastFourDigitsWidenTheirColumn) {
  constexpr int kMarriages = 5000;
  writers::NameFile names;
  // Both partners enter the chain at record 1. The year 12000 is there for its five digits, to
  // widen HIBY while LOBY keeps four.
  names.persons = {{.given = "Kim", .surname = "SMITH", .sex = 'M', .birthyr = 12000, .marrec = 1},
                   {.given = "Lee", .surname = "SMITH", .sex = 'F', .birthyr = 1900, .marrec = 1}};
  writers::MiscFile misc;
  for (int k = 1; k <= kMarriages; k++) {
    // Records count from 1, so record k links to k + 1 and the last one holds 0, which ends the
    // chain.
    const int16_t next = k < kMarriages ? static_cast<int16_t>(k + 1) : 0;
    // Both links get the same value because the couple shares every marriage. Each partner
    // therefore walks all 5,000 records, and the two together give 10,000 in #MAR and MY>0.
    misc.records.push_back({.marriage = true, .spouse1 = 1, .next1 = next, .maryr = 1920, .marplace = 1, .spouse2 = 2, .next2 = next});
  }
  writers::IndexFile index;
  index.entries = {1, 2};
  // Only the place columns are turned off, so the marriage columns under test remain. The three
  // files written next replace the family's files from this call.
  Write({.pp = 'N', .pw = 132, .img = 0}, {}, true, {}, 160, 66);
  kintest::WriteNameFile(names);
  writers::WriteBytes("KINFOLIO.MSC", writers::MiscFileBytes(misc));
  writers::WriteBytes("KINFOLIO.IDX", writers::IndexFileBytes(index));
  const std::string text = Run(kSurnameA);
  EXPECT_EQ(LineStarting(text, "   Surname"),
            "   Surname      SNDX            #M   #F  TOT#         BY>0 LOBY  HIBY          MAR  #MAR  MY>0 LOMY HIMY"
            "         DY>0 DY<9 LODY HIDY");
  // MAR counts people and stays at 2, while #MAR and MY>0 count marriages and reach 10000.
  EXPECT_EQ(LineStarting(text, "Total"),
            "Total #Names= 1                  1    1     2            2 1900 12000            2 10000 10000 1920 1920{28}");
}

// The Surname summary's relation labels name the marks of the relative index
// built last: after a Relative summary of Peter's relatives, John is his
// Father and Tom his gFather; before any index is built, no head has a label.
TEST_F(ReportTest, SurnameSummaryLabelsComeFromTheLastRelativeIndex) {
  const Options o = {.ms = 'N', .pp = 'N', .ch = 'Y', .sr2 = 'Y', .pw = 80, .img = 0};
  // This puts the relative work file on disk but builds no index from it. The first run therefore
  // prints John without a label even though sr2 is 'Y'.
  Write(o, reportfixture::Relatives(), true, {}, 160, 60);
  std::string text = Run(kSurnameA);
  EXPECT_EQ(LineStarting(text, "                   1 John"), "                   1 John                             1850-1910{15}");
  shell::CloseAllFiles();
  // The returned text is not needed; the run is made for the index it leaves behind. There is no
  // base letter among the keys, so the base stays A, and no Write comes between the runs, as its
  // start-up would come between building the index and using it.
  Run({"2", "3", "\r", "Y"});  // the Relative summary on the same base builds the index
  shell::CloseAllFiles();
  text = Run({"1", "3", "\r", "Y"});
  // The labels follow from the places in Relatives(): John is ancestor 2, the father of Peter, and
  // Tom is ancestor 6, the father of Peter's mother.
  EXPECT_EQ(LineStarting(text, "                   1 John"),
            "                   1 John                             1850-1910  Father{7}");
  EXPECT_EQ(LineStarting(text, "                   8 Tom"),
            "                   8 Tom                              1830-1890  gFather{6}");
  // Ann is Peter's wife and has no entry in Relatives(), so she is a head without a label even
  // after the index is built.
  EXPECT_EQ(LineStarting(text, "                   4 Ann"), "                   4 Ann                              1880-1915{15}");
}

}  // namespace
