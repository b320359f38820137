// The path window (F7 in the calculator): its rows for each relationship of
// a pair, paging and scrolling, the keys the panel names, and the screen put
// back cell for cell.
#include "relationship/path_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "relationship/calculator.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/forms.h"
#include "tests/relationship/tangled_family.h"
#include "tests/support/kintest.h"

namespace {

using shell::ExtKey;
using shell::FKey;
using shell::TypeText;

// The whole grid, every cell's character and attribute.
std::vector<shell::Cell> Grid() {
  std::vector<shell::Cell> g(static_cast<size_t>(shell::kRows) * shell::kCols);
  std::memcpy(g.data(), shell::console.cells, sizeof shell::console.cells);
  return g;
}

bool SameGrid(const std::vector<shell::Cell>& a, const std::vector<shell::Cell>& b) {
  return std::memcmp(a.data(), b.data(), a.size() * sizeof(shell::Cell)) == 0;
}

// The window's rows (columns 44-78 of rows 14-23) and its title.
std::vector<std::string> Window() {
  std::vector<std::string> rows{kintest::Cols(13, 44, 60)};
  for (int r = 14; r <= 23; r++) rows.push_back(kintest::Cols(r, 44, 78));
  return rows;
}

class PathWindow : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
    writers::NameFile f;
    f.persons = tangledfamily::kFamily;
    kintest::WriteNameFile(f);
    shell::SetColor(10);
    shell::DrawBox(shell::kPanelBox);
    shell::PaintForm(shell::kCalculatorForm);
  }
  // The calculator on first and second, then keys; the window's rows at each
  // wait after them go to shown, the grid before the first key and after the
  // last to before and after.
  void Run(int first, int second, const std::vector<std::string>& keys) {
    shell::FeedKeys(kintest::Keys({TypeText(std::to_string(first)), {"\r"}, TypeText(std::to_string(second)), {"\r"}}));
    shell::FeedProbe([this] { before = Grid(); });
    for (size_t i = 0; i < keys.size(); i++) {
      shell::FeedKeys({keys[i]});
      if (i + 1 < keys.size()) shell::FeedProbe([this] { shown.push_back(Window()); });
    }
    shell::FeedProbe([this] { after = Grid(); });
    shell::FeedKeys({"\x1b", "\x1b"});
    relationship::RelationshipCalculator();
    EXPECT_EQ(shell::KeysLeft(), 0u);
  }
  std::vector<shell::Cell> before, after;
  std::vector<std::vector<std::string>> shown;
};

TEST_F(PathWindow, DoubleCousinsPageFromOneWayToTheOther) {
  Run(9, 10, {FKey(7), ExtKey(shell::kPgDn), ExtKey(shell::kPgDn), ExtKey(shell::kPgUp), "\x1b"});
  ASSERT_EQ(shown.size(), 4u);
  const std::vector<std::string> eli = {
      "\xCD 1 of 2 \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
      "first cousin                       ",
      "Common ancestor                    ",
      "    5 Eli WELL                     ",
      "    6 Fae WELL                     ",
      "Down to 9                          ",
      "    8 Hen WELL                     ",
      "    9 Ivy ROOT                     ",
      "Down to 10                         ",
      "    7 Gil WELL                     ",
      "   10 Jed WELL                     "};
  EXPECT_EQ(shown[0], eli);
  const std::vector<std::string> abe = {
      "\xCD 2 of 2 \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
      "first cousin                       ",
      "Common ancestor                    ",
      "    1 Abe ROOT            1800-1870",
      "    2 Bea ROOT            1802-    ",
      "Down to 9                          ",
      "    3 Cal ROOT                     ",
      "    9 Ivy ROOT                     ",
      "Down to 10                         ",
      "    4 Dot ROOT                     ",
      "   10 Jed WELL                     "};
  EXPECT_EQ(shown[1], abe);
  EXPECT_EQ(shown[2], abe);  // no third: the tone, nothing else
  EXPECT_EQ(shown[3], eli);
  EXPECT_EQ(shell::headless.tones, 1);
  EXPECT_TRUE(SameGrid(after, before));
}

TEST_F(PathWindow, TheCalculatorsAnswerFirstThenTheNearer) {
  // Sam to Kit: great-uncle through Abe, whom the calculator meets first,
  // then nephew through Jed, Kit's father and Sam's grandfather.
  Run(11, 18, {FKey(7), ExtKey(shell::kPgDn), "\x1b"});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{"\xCD 1 of 2 \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
                                                "great-uncle                        ",
                                                "Common ancestor                    ",
                                                "    1 Abe ROOT            1800-1870",
                                                "Down to 11                         ",
                                                "    4 Dot ROOT                     ",
                                                "   10 Jed WELL                     ",
                                                "   11 Kit WELL                     ",
                                                "Down to 18                         ",
                                                "   18 Sam ROOT                     ",
                                                std::string(35, ' ')}));
  EXPECT_EQ(shown[1][1], "nephew                             ");
  EXPECT_EQ(shown[1][3], "   10 Jed WELL                     ");
  EXPECT_TRUE(SameGrid(after, before));
}

TEST_F(PathWindow, ALongLineScrolls) {
  // A line of twelve generations and a son of its first: 17 rows for 10.
  writers::NameFile f;
  for (int16_t i = 0; i < 12; i++)
    f.persons.push_back({.given = "G" + std::to_string(i + 1), .surname = "LINE", .sex = 'M', .father = i});
  f.persons.push_back({.given = "Son", .surname = "LINE", .sex = 'M', .father = 1});
  kintest::WriteNameFile(f);
  std::vector<std::string> keys{FKey(7)};
  for (int i = 0; i < 8; i++) keys.push_back(ExtKey(shell::kDown));
  keys.push_back(ExtKey(shell::kUp));
  keys.push_back("\x1b");
  Run(12, 13, keys);
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown[0][1], "9th great-uncle                    ");
  EXPECT_EQ(shown[0][10], "    7 G7 LINE                      ");
  EXPECT_EQ(shown[1][1], "Common ancestor                    ");
  EXPECT_EQ(shown[7][1], "    5 G5 LINE                      ");
  EXPECT_EQ(shown[7][9], "Down to 13                         ");
  EXPECT_EQ(shown[7][10], "   13 Son LINE                     ");
  EXPECT_EQ(shown[8], shown[7]);  // the end: the tone
  EXPECT_EQ(shown[9], shown[6]);
  EXPECT_EQ(shell::headless.tones, 1);
  EXPECT_TRUE(SameGrid(after, before));
}

TEST_F(PathWindow, SamePersonAndNoRelation) {
  Run(9, 9, {FKey(7), "\x1b"});
  EXPECT_EQ(shown[0][1], "same person                        ");
  EXPECT_EQ(shown[0][2], "    9 Ivy ROOT                     ");
  EXPECT_TRUE(SameGrid(after, before));
  shown.clear();
  SetUp();
  Run(9, 20, {FKey(7), "\x1b"});
  EXPECT_EQ(shown[0][1], "no relation                        ");
  EXPECT_EQ(shown[0][2], std::string(35, ' '));
  EXPECT_TRUE(SameGrid(after, before));
}

TEST_F(PathWindow, ThePanelNamesItsKeysAndF7WantsAnAnswer) {
  std::string keys;
  int keyattr = 0, wordattr = 0;
  shell::FeedProbe([&] {
    keys = kintest::Cols(17, 44, 78);
    keyattr = kintest::Attr(17, 46);
    wordattr = kintest::Attr(17, 49);
  });
  shell::FeedKeys({FKey(7), "\x1b"});  // at the first ID: no answer yet
  relationship::RelationshipCalculator();
  EXPECT_EQ(keys, "  F3 Find Name   F7 Path           ");
  EXPECT_EQ(keyattr, kintest::PairAttr(5));
  EXPECT_EQ(wordattr, kintest::PairAttr(6));
  EXPECT_EQ(shell::headless.tones, 1);
  EXPECT_EQ(kintest::Cols(17, 44, 78), std::string(35, ' '));  // gone with the calculator
}

}  // namespace
