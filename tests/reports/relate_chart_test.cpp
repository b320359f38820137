// kintally --relate ID1 ID2 --format html: the page of each kind of answer,
// names escaped, one chart or every one with --all, record IDs, and the
// outputs refused or replaced as the report pages' are.
#include "reports/relate_chart_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/version.h"
#include "tests/relationship/tangled_family.h"
#include "tests/support/kintest.h"

namespace {

// Runs the chart command over a small fixed family and judges each page by searching its text. The
// fixture writes the name and block files before each test, and its helper turns a short argument
// list into a full command run from a reset state. One test checks the pages of related, identical
// and unrelated pairs by their wording and by the number of charts and boxes. The other covers
// record IDs, output files and refusals, and ends by checking that the refused runs left the NAME
// file unchanged.
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

class RelateChart : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
    writers::NameFile names;
    names.persons = tangledfamily::kFamily;
    // Index 9 is ID 10. The name holds angle brackets, an ampersand and apostrophes, so leaving
    // any of them unescaped breaks the title expected for 9 and 10.
    names.persons[9].given = "Jed <b>&'x'";  // 10
    kintest::WriteNameFile(names);
    kintest::WriteBlock(shell::DefaultSharedBlock());
  }
  // Puts --relate first and --format html last, so a case lists just its IDs and further options.
  // The reset keeps a run from starting with the state an earlier one left.
  kintest::Ran Chart(std::vector<std::string> args) {
    args.insert(args.begin(), "--relate");
    args.insert(args.end(), {"--format", "html"});
    kintest::ResetAll();
    return kintest::RunCommand(args);
  }
};

TEST_F(RelateChart, EachKindOfAnswerHasItsPage) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> texts;  // in the page
    // Counted over the whole page. First cousins take six boxes: the pair, a parent of each and
    // the two shared grandparents. With --all there are two such charts, so 12. A grandfather
    // takes three, the mother standing between.
    size_t charts, boxes;
  } cases[] = {
      // Double first cousins: the calculator's relationship only, then both.
      {{"9", "10"},
       {"<title>Jed &lt;b&gt;&amp;&#39;x&#39; WELL is the first cousin of Ivy ROOT</title>",
        "2 relationships, 1 drawn, nearest first. Words and codes under common law.",
        "first cousin (Cousin), through Eli WELL and Fae WELL"},
       1, 6},
      {{"9", "10", "--all", "--civil"},
       {"Relationship 2 of 2: cousin in the fourth degree (Cousin), through Abe ROOT and Bea ROOT", "civil law"}, 2, 12},
      // A grandfather: the ancestor is the second individual, at the top.
      {{"11", "3"}, {"Cal ROOT is the grandfather of Kit WELL", ">grandfather<", ">mother<"}, 1, 3},
      {{"3", "11"}, {">first individual<", ">daughter<", ">grandson<"}, 1, 3},
      {{"9", "9"}, {"Ivy ROOT and Ivy ROOT: the same person"}, 0, 0},
      {{"9", "20"}, {"Ivy ROOT and Vic LONE are not related by blood"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const kintest::Ran ran = Chart(c.args);
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    // Searching backwards from position 0 can match only at the very start, so nothing may come
    // before the doctype.
    EXPECT_EQ(ran.out.rfind("<!DOCTYPE html>", 0), 0u);
    for (const std::string& t : c.texts) EXPECT_NE(ran.out.find(t), std::string::npos) << t;
    EXPECT_EQ(Occurrences(ran.out, "<svg"), c.charts);
    EXPECT_EQ(Occurrences(ran.out, "class=\"box\""), c.boxes);
    EXPECT_EQ(ran.out.find("<b>"), std::string::npos);
    EXPECT_EQ(ran.out.find("<script"), std::string::npos);
    // Compares the first hit of each search. Where neither text occurs, both are npos and still
    // equal, so a page without a chart can pass too.
    EXPECT_EQ(ran.out.find("http:"), ran.out.find("http://www.w3.org/2000/svg"));  // nothing fetched
  }
}

TEST_F(RelateChart, RecordIdsAndRefusals) {
  std::vector<writers::IdMapEntry> rows;
  // Row n stands for ID n, which makes @I9@ resolve to 9; kFamily counts from 0, hence n - 1.
  for (size_t n = 1; n <= tangledfamily::kFamily.size(); n++)
    rows.push_back({.xref = "@I" + std::to_string(n) + "@", .surname = tangledfamily::kFamily[n - 1].surname, .given = ""});
  // Default-made like the fixture's NameFile, so the map gets the same set stamp.
  const writers::NameFile f;
  ASSERT_TRUE(writers::WriteText("KINFOLIO.CSV", writers::IdMapText(f.setstamp, rows)));
  EXPECT_EQ(Chart({"@I9@", "I10"}).out, Chart({"9", "10"}).out);
  ASSERT_TRUE(writers::WriteText("old.html", "old"));
  const kintest::Ran replaced = Chart({"9", "10", "--output", "old.html"});
  EXPECT_EQ(replaced.status, 0);
  EXPECT_EQ(replaced.out, "");
  EXPECT_EQ(kintest::ReadFile("old.html"), Chart({"9", "10"}).out);
  const std::string name = kintest::ReadFile("KINFOLIO.NAM");
  struct Refusal {
    std::vector<std::string> args;
    // 1 for a run that was refused, 2 for a usage error, whose text also points to the help.
    int status;
    std::string err;
  } refusals[] = {
      {{"9", "21"}, 1, "kintally: ID 21 is not in 1..20\n"},
      {{"9", "@I99@"}, 1, "kintally: record ID @I99@ is not in KINFOLIO.CSV\n"},
      {{"9", "10", "--output", "KINFOLIO.NAM"}, 1,
       "kintally: KINFOLIO.NAM is the NAME file of this run: a page never replaces it\n"},
      {{"9", "10", "--output", "kinfolio.blk"}, 1,
       "kintally: kinfolio.blk is the shared block file of this run: a page never replaces it\n"},
      {{"9", "10", "--output", "LPT1:"}, 1, "kintally: --format html writes a file, not the device LPT1:\n"},
      {{"-"}, 2, "kintally: --format html draws one pair, without --path\nsee kintally --help\n"},
      {{"9", "10", "--path"}, 2, "kintally: --format html draws one pair, without --path\nsee kintally --help\n"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.args.back());
    const kintest::Ran ran = Chart(r.args);
    EXPECT_EQ(ran.status, r.status);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, r.err);
  }
  EXPECT_EQ(kintest::ReadFile("KINFOLIO.NAM"), name);
  kintest::ResetAll();
  // Run without Chart, which would add the --format html whose absence is tested here.
  const kintest::Ran text = kintest::RunCommand({"--relate", "9", "10", "--output", "x.html"});
  EXPECT_EQ(text.status, 2);
  EXPECT_EQ(text.err, "kintally: --output for --relate goes with --format html\nsee kintally --help\n");
}

}  // namespace
