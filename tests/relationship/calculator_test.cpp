// Relationship calculator screen, driven by scripted keys on a small family:
// the panel each pair of IDs fills, renaming under the other counting rule,
// the ID checks on the message line, and Esc in both walks.
#include "relationship/calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/name_file.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/forms.h"
#include "shell/main_screen.h"
#include "tests/relationship/stone_family.h"
#include "tests/support/kintest.h"

namespace {

using shell::FKey;
using shell::TypeText;

// The fields of the panel once a pair has been evaluated.
struct Panel {
  std::string rel, rgl, agl, id3, name3, born, died;
};

Panel ReadPanel() {
  return Panel{kintest::Cols(18, 59, 70), kintest::Cols(18, 76, 78), kintest::Cols(20, 76, 78),
               kintest::Cols(21, 45, 49), kintest::Cols(21, 52, 77), kintest::Cols(22, 58, 68),
               kintest::Cols(23, 58, 68)};
}

std::string Pad(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

class Calculator : public stonefamily::PanelTest {
 protected:
  std::vector<std::string> Id(int id) { return kintest::Keys({TypeText(std::to_string(id)), {"\r"}}); }
  // Runs the calculator: first ID, then each step's keys with a snapshot after it, then Esc twice.
  std::vector<Panel> Run(int first, const std::vector<std::vector<std::string>>& steps) {
    std::vector<Panel> shown;
    shell::FeedKeys(Id(first));
    for (const auto& keys : steps) {
      shell::FeedKeys(keys);
      shell::FeedProbe([&shown] { shown.push_back(ReadPanel()); });
    }
    shell::FeedKeys({"\x1b", "\x1b"});
    relationship::RelationshipCalculator();
    EXPECT_EQ(shell::KeysLeft(), 0u);
    return shown;
  }
};

TEST_F(Calculator, PairsFillThePanel) {
  const std::string none = "_____", noname(26, '_'), nodate = "__ ___ ____";
  struct Case {
    int first, second;
    Panel panel;
  } cases[] = {
      {8, 9, {Pad("Brother", 12), "  0", " -1", "    5", Pad("Dan STONE", 26), std::string(11, ' '), std::string(11, ' ')}},
      {8, 10, {Pad("Cousin", 12), "  0", " -2", "    3", Pad("Bob STONE", 26), "   ??? 1830", " 5 ???     "}},
      {8, 12, {Pad("1C1R", 12), "  1", " -2", "    3", Pad("Bob STONE", 26), "   ??? 1830", " 5 ???     "}},
      {8, 1, {Pad("ggFather", 12), " -3", " -3", "    1", Pad("Adam STONE", 26), "15 Mar 1800", " 2 Nov 1870"}},
      {8, 13, {Pad("Son", 12), "  1", "  0", "    8", Pad("Gus Henry STONE", 26), std::string(11, ' '), std::string(11, ' ')}},
      {8, 11, {Pad("Nephew", 12), "  1", " -1", "    5", Pad("Dan STONE", 26), std::string(11, ' '), std::string(11, ' ')}},
      {11, 8, {Pad("Uncle", 12), " -1", " -2", "    5", Pad("Dan STONE", 26), std::string(11, ' '), std::string(11, ' ')}},
      {15, 3, {Pad("gFather", 12), " -2", " -2", "    3", Pad("Bob STONE", 26), "   ??? 1830", " 5 ???     "}},
      {15, 6, {Pad("Mother", 12), " -1", " -1", "    6", Pad("Ella STONE", 26), "   ??? 1862", "           "}},
      {8, 8, {Pad("Same Person", 12), "  0", "   ", none, noname, nodate, nodate}},
      {8, 14, {Pad("No Relation", 12), "  0", "   ", none, noname, nodate, nodate}},
  };
  for (const auto& c : cases) {
    Prepare();
    std::vector<Panel> shown = Run(c.first, {Id(c.second)});
    ASSERT_EQ(shown.size(), 1u);
    const Panel& p = shown[0];
    std::string pair = std::to_string(c.first) + "/" + std::to_string(c.second);
    EXPECT_EQ(p.rel, c.panel.rel) << pair;
    EXPECT_EQ(p.rgl, c.panel.rgl) << pair;
    EXPECT_EQ(p.agl, c.panel.agl) << pair;
    EXPECT_EQ(p.id3, c.panel.id3) << pair;
    EXPECT_EQ(p.name3, c.panel.name3) << pair;
    EXPECT_EQ(p.born, c.panel.born) << pair;
    EXPECT_EQ(p.died, c.panel.died) << pair;
  }
}

TEST_F(Calculator, F2RenamesTheLastResultWithoutAnotherWalk) {
  // 8/12 is 1C1R under common law and 2Cousin under civil law; then Same
  // Person only redraws, whatever came before.
  std::vector<Panel> shown = Run(8, {Id(12), {FKey(2)}, {FKey(2)}, Id(8), {FKey(2)}});
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].rel, Pad("1C1R", 12));
  EXPECT_EQ(shown[1].rel, Pad("2Cousin", 12));
  EXPECT_EQ(shown[1].rgl, "  1");
  EXPECT_EQ(shown[1].agl, " -2");
  EXPECT_EQ(shown[1].name3, Pad("Bob STONE", 26));
  EXPECT_EQ(shown[2].rel, Pad("1C1R", 12));
  EXPECT_EQ(shown[3].rel, Pad("Same Person", 12));
  EXPECT_EQ(shown[4].rel, Pad("Same Person", 12));
}

TEST_F(Calculator, PromptsAndRulesOnTheMessageLine) {
  std::vector<std::string> rows;
  shell::FeedProbe([&rows] { rows.push_back(kintest::Row(25)); });
  shell::FeedKeys(Id(8));
  shell::FeedProbe([&rows] { rows.push_back(kintest::Row(25)); });
  shell::FeedKeys({FKey(2)});  // no second ID yet: rules switch, then the blank field is refused
  int fieldattr = 0;
  shell::FeedProbe([&rows, &fieldattr] {
    rows.push_back(kintest::Row(25));
    fieldattr = kintest::Attr(25, 46);
  });
  shell::FeedKeys({"\x1b", "\x1b"});
  relationship::RelationshipCalculator();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], Pad(std::string(30, ' ') + "Enter First ID=", 80));
  EXPECT_EQ(rows[1].substr(0, 78), Pad("    (Common Law rules)", 29) + "Enter Second ID=" + "      " +
                                       Pad("(Press F2 to change rules)", 27));
  EXPECT_EQ(rows[2].substr(0, 51), Pad("    (Civil Law rules)", 29) + "Enter Second ID=" + "      ");
  EXPECT_EQ(fieldattr, kintest::PairAttr(9));
  EXPECT_EQ(shell::headless.tones, 1);
  // Leaving repaints the panel's templates and the frames in their usual colours.
  EXPECT_EQ(kintest::Cols(15, 45, 49), "_____");
  EXPECT_EQ(kintest::Attr(13, 43), kintest::PairAttr(10));
  EXPECT_EQ(kintest::Attr(1, 1), kintest::PairAttr(11));
  EXPECT_EQ(kintest::Row(25), std::string(80, ' '));
}

TEST_F(Calculator, IdsOutsideTheFileAreRefusedAndKeptForCorrection) {
  // "99" is refused and stays on the line; typing again overwrites it from the
  // field's first column, and blanks around the digits are ignored.
  std::vector<std::string> fields;
  shell::FeedKeys(kintest::Keys({TypeText("99"), {"\r"}}));
  shell::FeedProbe([&fields] { fields.push_back(kintest::Cols(25, 46, 50)); });
  shell::FeedKeys(kintest::Keys({TypeText(" 8 "), {"\r"}}));
  shell::FeedProbe([&fields] { fields.push_back(kintest::Cols(15, 45, 77)); });
  shell::FeedKeys(kintest::Keys({TypeText("0"), {"\r"}}));
  shell::FeedProbe([&fields] { fields.push_back(kintest::Cols(25, 46, 50)); });
  shell::FeedKeys({"\x1b", "\x1b"});
  relationship::RelationshipCalculator();
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0], "99   ");
  EXPECT_EQ(fields[1], "    8  " + Pad("Gus Henry STONE", 26));
  EXPECT_EQ(fields[2], "0    ");
  EXPECT_EQ(shell::headless.tones, 2);
}

TEST_F(Calculator, EscStopsEitherWalk) {
  std::vector<std::string> seen;
  // Esc while the first individual's ancestors are marked: back to the first ID, panel cleared.
  shell::FeedKeys(Id(15));
  shell::FeedKeys({"\x1b"}, 2);
  shell::FeedProbe([&seen] { seen.push_back(kintest::Row(25).substr(30, 15) + "|" + kintest::Cols(15, 45, 49)); });
  // Esc during the second walk: No Relation and the whole prompt line again.
  shell::FeedKeys(Id(8));
  shell::FeedKeys(Id(12));
  shell::FeedKeys({"\x1b"}, 1);
  shell::FeedProbe([&seen] { seen.push_back(kintest::Cols(18, 59, 70) + "|" + kintest::Row(25).substr(4, 18)); });
  // The stopped search left no second individual: F2 switches to civil law
  // and evaluates the typed ID.
  shell::FeedKeys(kintest::Keys({TypeText("12"), {FKey(2)}}));
  shell::FeedProbe([&seen] { seen.push_back(kintest::Cols(18, 59, 70) + "|" + kintest::Cols(16, 45, 49)); });
  shell::FeedKeys({"\x1b", "\x1b"});
  relationship::RelationshipCalculator();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "Enter First ID=|_____");
  EXPECT_EQ(seen[1], Pad("No Relation", 12) + "|(Common Law rules)");
  EXPECT_EQ(seen[2], Pad("2Cousin", 12) + "|   12");  // marks cleared after the stopped search
}

// Generation levels too wide for their fields overflow across the frame
// (past column 80 and onto the next row for five digits); whatever comes
// next, the panel and the main screen show no stray characters.
TEST_F(Calculator, OverflowedLevelsLeaveNoDebris) {
  struct Case {
    int generations;  // individual 1 is the ancestor of a line this long
  } cases[] = {{150}, {10000}};
  for (const auto& c : cases) {
    kintest::StartUpHeadless();
    writers::NameFile f;
    f.persons.push_back({.given = "Root", .surname = "LINE"});
    for (int i = 1; i <= c.generations; i++)
      f.persons.push_back({.given = "Heir", .surname = "LINE", .father = static_cast<int16_t>(i)});
    kintest::WriteNameFile(f);
    shell::PaintMainScreen();
    const std::string before = kintest::Screen();
    const int last = c.generations + 1;
    std::string overflowed;
    std::vector<std::string> rows;  // the screen after the next pair
    shell::FeedKeys(Id(last));
    shell::FeedKeys(Id(1));
    shell::FeedProbe([&overflowed] { overflowed = kintest::Row(18) + kintest::Row(19); });
    shell::FeedKeys(Id(last - 1));  // the father: levels that fit
    shell::FeedProbe([&rows] {
      for (int r = 1; r <= 25; r++) rows.push_back(kintest::Row(r));
    });
    shell::FeedKeys({"\x1b", "\x1b"});
    relationship::RelationshipCalculator();
    std::string what = std::to_string(c.generations) + " generations";
    EXPECT_NE(overflowed.find("RGL=%-" + std::to_string(c.generations)), std::string::npos) << what << overflowed;
    // After the next pair: frames whole, column 80 and the rows below blank.
    ASSERT_EQ(rows.size(), 25u) << what;
    for (int r : {18, 20}) EXPECT_EQ(rows[r - 1].substr(78), "\xba ") << what << " row " << r;
    for (int r : {19, 21}) EXPECT_EQ(rows[r - 1].substr(0, 2), "\xba ") << what << " row " << r;
    EXPECT_EQ(rows[17].substr(75, 3), " -1") << what;
    EXPECT_EQ(kintest::Screen(), before) << what;
  }
}

TEST_F(Calculator, MissingOrEmptyNameFile) {
  struct Case {
    bool empty;  // an empty NAME file rather than none
    std::string message;
    std::string hint;  // a second message, after the first one's key ("" none)
  } cases[] = {{false, "Unable to open file ", "Run kinbuild import FILE.ged to make the database..."},
               {true, "No Individuals in Family File ...", ""}};
  for (const auto& c : cases) {
    Prepare();
    if (c.empty) {
      kintest::WriteNameFile(writers::NameFile{});
    } else {
      std::remove("KINFOLIO.NAM");
    }
    std::string message, hint;
    shell::FeedProbe([&message] { message = kintest::Row(25); });
    shell::FeedKeys({"x"});
    if (!c.hint.empty()) {
      shell::FeedProbe([&hint] { hint = kintest::Row(25); });
      shell::FeedKeys({"x"});
    }
    relationship::RelationshipCalculator();
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_NE(hint.find(c.hint), std::string::npos) << hint;
    EXPECT_EQ(shell::KeysLeft(), 0u);
  }
}

}  // namespace
