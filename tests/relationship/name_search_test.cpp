// Name search at the calculator's ID prompts: which names a text finds, the
// window of matches and its keys, and that the calculator goes on exactly as
// after a typed ID, with the screen whole again.
#include "relationship/name_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/name_file.h"
#include "relationship/calculator.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/forms.h"
#include "tests/relationship/stone_family.h"
#include "tests/support/kintest.h"

namespace {

using shell::ExtKey;
using shell::FKey;
using shell::TypeText;

const std::string kEsc = "\x1b", kEnter = "\r";

std::string Pad(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

// The matches' rows of the window (columns 44-78 of rows 14-23).
std::vector<std::string> ListRows() {
  std::vector<std::string> rows;
  for (int r = 14; r <= 23; r++) rows.push_back(kintest::Cols(r, 44, 78));
  return rows;
}

// The row of the window in reverse video; 0 when none is.
int Highlighted() {
  for (int r = 14; r <= 23; r++)
    if (kintest::Attr(r, 44) == shell::ReversedNormalAttr()) return r;
  return 0;
}

class NameSearch : public stonefamily::PanelTest {
 protected:
  // Runs the calculator on the keys fed, then escs times Esc to leave it:
  // 1 from the first ID's prompt, 2 from the second's.
  void Run(int escs) {
    shell::FeedKeys(std::vector<std::string>(escs, kEsc));
    relationship::RelationshipCalculator();
    EXPECT_EQ(shell::KeysLeft(), 0u);
  }
  // Feeds keys; into gets the whole screen when the program next asks for a key.
  void ScreenAfter(const std::vector<std::string>& keys, std::string& into) {
    shell::FeedKeys(keys);
    shell::FeedProbe([&into] { into = kintest::Screen(); });
  }
};

TEST_F(NameSearch, FindsPartsOfNamesIgnoringCaseAndAccents) {
  writers::NameFile f;
  f.persons = stonefamily::kFamily;
  f.persons.push_back({.given = "Jos\x82", .surname = "M\x81LLER"});        // 16 José MüLLER
  f.persons.push_back({.given = "Hans", .surname = "STRA\xE1" "E"});        // 17 Hans STRAßE
  f.persons.push_back({.given = "Lise  Marie", .surname = "\x91RLING"});    // 18 Lise (cut at the double blank) æRLING
  f.persons.push_back({.given = "", .surname = "NOGIVEN"});                 // 19
  kintest::WriteNameFile(f);
  database::OpenNameFile();
  ASSERT_TRUE(database::db.fileok);
  struct Case {
    std::string text;
    std::vector<int> ids;
  } cases[] = {
      {"gus", {8}},
      {"GUS HENRY stone", {8}},     // given names and surname read as one name
      {"  henry   STONE ", {8}},    // blank runs count as one, ends dropped
      {"ry st", {8}},               // across the blank between them
      {"moor", {10, 12}},
      {"on", {1, 2, 3, 5, 6, 8, 9, 11, 13, 14, 15}},  // every STONE, and Ned LONE
      {"jose muller", {16}},        // accents in the name, none typed
      {"Jos\x82 M\x9aLLER", {16}},  // accents typed (É, Ü), other ones in the name
      {"strasse", {17}},            // sharp s as SS
      {"aerling", {18}},            // ae as AE
      {"marie", {}},                // after the double blank that ends the given names
      {"lise aer", {18}},
      {"nogiven", {19}},
      {"zzz", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(relationship::FindNames(c.text), c.ids) << c.text;
  // The current record is left as it was.
  database::ReadIndividual(3);
  relationship::FindNames("stone");
  EXPECT_EQ(std::string(database::db.name.given, 3), "Bob");
}

TEST_F(NameSearch, TakingAMatchIsTypingItsId) {
  // At both prompts: the screen after the search equals the screen after
  // typing the ID, window and search line gone without a trace.
  const std::vector<std::string> typedfirst = kintest::Keys({TypeText("8"), {kEnter}});
  const std::vector<std::string> foundfirst = kintest::Keys({{FKey(3)}, TypeText("gus"), {kEnter, kEnter}});
  const std::vector<std::string> typedsecond = kintest::Keys({TypeText("12"), {kEnter}});
  const std::vector<std::string> foundsecond = kintest::Keys({{FKey(3)}, TypeText("kim"), {kEnter, kEnter}});
  std::string want[2], got[2];
  ScreenAfter(typedfirst, want[0]);
  ScreenAfter(typedsecond, want[1]);
  Run(2);
  Prepare();
  ScreenAfter(foundfirst, got[0]);
  ScreenAfter(foundsecond, got[1]);
  Run(2);
  EXPECT_EQ(got[0], want[0]);
  EXPECT_EQ(got[1], want[1]);
  EXPECT_NE(got[1].find("Relationship:1C1R"), std::string::npos) << got[1];
  EXPECT_EQ(shell::headless.tones, 0);
}

TEST_F(NameSearch, TheWindowListsTheMatches) {
  std::vector<std::string> rows, message;
  std::string title;
  int highlighted = 0;
  shell::FeedKeys(kintest::Keys({{FKey(3)}, TypeText("moor"), {kEnter}}));
  shell::FeedProbe([&] {
    rows = ListRows();
    title = kintest::Cols(13, 43, 79);
    highlighted = Highlighted();
    message.push_back(kintest::Row(25));
  });
  shell::FeedKeys({ExtKey(shell::kDown)});
  shell::FeedProbe([&] { highlighted = highlighted * 100 + Highlighted(); });
  shell::FeedKeys({kEsc});
  Run(1);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], Pad("   10 Ida MOOR", 35));
  EXPECT_EQ(rows[1], Pad("   12 Kim MOOR", 35));
  EXPECT_EQ(rows[2], std::string(35, ' '));
  EXPECT_EQ(title.substr(0, 11), "\xc9\xcd 1 of 2 \xcd");
  EXPECT_EQ(highlighted, 1415);
  EXPECT_EQ(message[0].substr(12, 55), "Up Down PgUp PgDn to move, Enter to take, Esc to return");
}

TEST_F(NameSearch, LongNamesWidenTheWindowToTheLeft) {
  // A 40-character name is shown whole, the window reaching left over the
  // screen as far as it needs, with the record IDs of the map where they fit;
  // every other cell of the screen stays as it was, and the highlighted row
  // is in reverse video over the whole width.
  writers::NameFile f;
  f.persons.push_back({.given = "Bartholomew Augustus George", .surname = "WINTERBOTTOM", .birthyr = 1801, .deathyr = 1877});
  f.persons.push_back({.given = "Ann", .surname = "WINTER", .deathyr = 1850});
  f.persons.push_back({.given = "Amy", .surname = "WINTER", .birthyr = 1820, .deathyr = 9999});
  kintest::WriteNameFile(f);
  // Ann's record ID is not ASCII (the map is UTF-8, the screen CP437): not shown.
  writers::WriteText("KINFOLIO.CSV", "id,xref,surname,given\n1,@I0000@,x,y\n2,@I\xC3\xA9@,x,y\n3,@I0002@,x,y\n");
  const std::vector<std::string> want = {
      "    1 @I0000@ Bartholomew Augustus George WINTERBOTTOM 1801-1877",
      "    2         Ann WINTER                                   -1850",
      "    3 @I0002@ Amy WINTER                               1820-    ",
  };
  const int left = 79 - static_cast<int>(want[0].size()) - 1;  // the window's left frame
  shell::Cell before[25][80], during[25][80];
  shell::FeedProbe([&] { std::memcpy(before, shell::console.cells, sizeof before); });
  shell::FeedKeys(kintest::Keys({{FKey(3)}, TypeText("winter"), {kEnter, ExtKey(shell::kDown)}}));
  shell::FeedProbe([&] { std::memcpy(during, shell::console.cells, sizeof during); });
  // A record ID too long for the row: the column goes, the name stays whole.
  std::string shorter;
  shell::FeedKeys({kEsc});
  shell::FeedProbe([] { writers::WriteText("KINFOLIO.CSV", "id,xref\n1,@ABCDEFGHIJKLMNOPQRSTU@\n"); });
  shell::FeedKeys(kintest::Keys({{FKey(3)}, TypeText("bart"), {kEnter}}));
  shell::FeedProbe([&] { shorter = kintest::Cols(14, 23, 78); });
  shell::FeedKeys({kEsc});
  Run(1);
  auto text = [&](int r, int c1, int c2) {
    std::string s;
    for (int c = c1; c <= c2; c++) s += static_cast<char>(during[r - 1][c - 1].ch);
    return s;
  };
  EXPECT_EQ(text(13, left, left + 10), "\xc9\xcd 2 of 3 \xcd");
  for (int i = 0; i < 3; i++) EXPECT_EQ(text(14 + i, left + 1, 78), want[static_cast<size_t>(i)]);
  for (int r = 1; r <= 24; r++)
    for (int c = 1; c <= 80; c++) {
      const shell::Cell got = during[r - 1][c - 1], was = before[r - 1][c - 1];
      if (r >= 14 && r <= 23 && c > left && c < 79) {
        EXPECT_EQ(got.attr, r == 15 ? shell::ReversedNormalAttr() : kintest::PairAttr(1)) << r << "," << c;
      } else if (r < 13 || c < left) {
        EXPECT_TRUE(got.ch == was.ch && got.attr == was.attr) << "outside the window: " << r << "," << c;
      }
    }
  EXPECT_NE(shell::ReversedNormalAttr(), kintest::PairAttr(1));
  EXPECT_NE(shell::ReversedNormalAttr(), kintest::PairAttr(5));
  EXPECT_EQ(shorter, "    1 Bartholomew Augustus George WINTERBOTTOM 1801-1877");
}

TEST_F(NameSearch, KeysMoveThroughManyMatches) {
  // 25 matches: pages of 10; the highlight and the first row shown after each key.
  writers::NameFile f;
  for (int i = 1; i <= 25; i++) f.persons.push_back({.given = "Kid" + std::to_string(i), .surname = "ROW"});
  kintest::WriteNameFile(f);
  struct Step {
    std::string key;
    int sel, top, tones;  // the highlighted ID, the first ID shown, tones so far
  } steps[] = {
      {"", 1, 1, 0},
      {ExtKey(shell::kUp), 1, 1, 1},  // already at the top
      {ExtKey(shell::kDown), 2, 1, 1},
      {ExtKey(shell::kPgDn), 12, 11, 1},
      {ExtKey(shell::kPgDn), 22, 16, 1},
      {ExtKey(shell::kPgDn), 25, 16, 1},
      {ExtKey(shell::kPgDn), 25, 16, 2},  // already at the end
      {ExtKey(shell::kDown), 25, 16, 3},
      {ExtKey(shell::kPgUp), 15, 6, 3},
      {ExtKey(shell::kHome), 1, 1, 3},
      {ExtKey(shell::kEnd), 25, 16, 3},
      {ExtKey(shell::kUp), 24, 16, 3},
      {"x", 24, 16, 4},  // no meaning in the window
      {"H", 24, 16, 5},  // the letter, not the Up key of the same code
      {FKey(2), 24, 16, 6},
  };
  shell::FeedKeys(kintest::Keys({{FKey(3)}, TypeText("row"), {kEnter}}));
  std::vector<std::string> shown;
  for (const Step& s : steps) {
    if (!s.key.empty()) shell::FeedKeys({s.key});
    shell::FeedProbe([&shown] {
      int r = Highlighted();
      shown.push_back((r ? kintest::Cols(r, 44, 48) : "none") + "|" + kintest::Cols(14, 44, 48) + "|" +
                      std::to_string(shell::headless.tones) + "|" + kintest::Cols(13, 45, 54));
    });
  }
  std::string panel;
  shell::FeedKeys({kEnter});
  shell::FeedProbe([&panel] { panel = kintest::Cols(15, 45, 77); });
  Run(2);
  ASSERT_EQ(shown.size(), std::size(steps));
  for (size_t i = 0; i < shown.size(); i++) {
    const Step& s = steps[i];
    auto id = [](int n) { return std::string(5 - std::to_string(n).size(), ' ') + std::to_string(n); };
    std::string title = " " + std::to_string(s.sel) + " of 25 ";
    EXPECT_EQ(shown[i], id(s.sel) + "|" + id(s.top) + "|" + std::to_string(s.tones) + "|" +
                            title + std::string(10 - title.size(), '\xcd'))
        << "step " << i;
  }
  EXPECT_EQ(panel, "   24  " + Pad("Kid24 ROW", 26));
}

TEST_F(NameSearch, EscAndNoMatchGoBack) {
  // Esc from the search text and from the window: the prompt line as it was,
  // the typed "1" still in the field, and Enter then takes it. A text without
  // matches shows a message and the search text again, kept.
  std::string before, afteresc, afterlist, nomatch, again, panel;
  shell::FeedKeys(kintest::Keys({TypeText("1")}));
  shell::FeedProbe([&] { before = kintest::Screen(); });
  shell::FeedKeys(kintest::Keys({{FKey(3)}, TypeText("stone"), {kEsc}}));
  shell::FeedProbe([&] { afteresc = kintest::Screen(); });
  shell::FeedKeys(kintest::Keys({{FKey(3)}, TypeText("stone"), {kEnter, ExtKey(shell::kDown), kEsc}}));
  shell::FeedProbe([&] { afterlist = kintest::Screen(); });
  shell::FeedKeys(kintest::Keys({{FKey(3)}, TypeText("zz"), {kEnter}}));
  shell::FeedProbe([&] { nomatch = kintest::Row(25); });
  shell::FeedKeys({"x"});
  shell::FeedProbe([&] { again = kintest::Row(25); });
  shell::FeedKeys({kEnter});  // the kept text, still without matches
  shell::FeedKeys({"x", kEsc});
  shell::FeedKeys({kEnter});
  shell::FeedProbe([&] { panel = kintest::Cols(15, 45, 77); });
  Run(2);
  // The editor's cursor starts again at the field's first column.
  EXPECT_EQ(afteresc, before);
  EXPECT_EQ(afterlist, before);
  EXPECT_EQ(nomatch, kintest::MessageRow(20, "No Name contains ZZ ..."));
  EXPECT_EQ(again.substr(19, 40), "Find Name=ZZ                            ");
  EXPECT_EQ(panel, "    1  " + Pad("Adam STONE", 26));
  EXPECT_EQ(shell::headless.tones, 0);
}

TEST_F(NameSearch, EscAtTheNoMatchMessageLeavesTheSearch) {
  // Esc answers the message by leaving, as it does everywhere in the search:
  // else Esc and a function key by turns would search again without end.
  std::string before, after, panel;
  shell::FeedKeys(kintest::Keys({TypeText("1")}));
  shell::FeedProbe([&] { before = kintest::Screen(); });
  shell::FeedKeys(kintest::Keys({{FKey(3)}, TypeText("zz"), {kEnter, kEsc}}));
  shell::FeedProbe([&] { after = kintest::Screen(); });
  shell::FeedKeys({kEnter});
  shell::FeedProbe([&] { panel = kintest::Cols(15, 45, 77); });
  Run(2);
  EXPECT_EQ(after, before);
  EXPECT_EQ(panel, "    1  " + Pad("Adam STONE", 26));
}

TEST_F(NameSearch, BlankSearchTextIsRefused) {
  std::string row;
  shell::FeedKeys({FKey(3), kEnter});
  shell::FeedProbe([&] { row = kintest::Row(25); });
  shell::FeedKeys({kEsc});
  Run(1);
  EXPECT_EQ(shell::headless.tones, 1);
  EXPECT_EQ(row.substr(19, 10), "Find Name=");
}

TEST_F(NameSearch, WindowOverAResultLeavesItWhole) {
  // After a result F3 at the second prompt covers the panel; Esc gives it
  // back cell for cell, colours included.
  std::string before, after;
  std::vector<int> attrs;
  shell::FeedKeys(kintest::Keys({TypeText("8"), {kEnter}, TypeText("1"), {kEnter}}));
  shell::FeedProbe([&] { before = kintest::Screen(); });
  shell::FeedKeys(kintest::Keys({{FKey(3)}, TypeText("e"), {kEnter, ExtKey(shell::kPgDn), kEsc}}));
  shell::FeedProbe([&] {
    after = kintest::Screen();
    for (int r = 13; r <= 25; r++)
      for (int c = 43; c <= 79; c++) attrs.push_back(kintest::Attr(r, c));
  });
  std::vector<int> want;
  Run(2);
  EXPECT_EQ(after, before);
  EXPECT_NE(before.find("ggFather"), std::string::npos);
  Prepare();
  shell::FeedKeys(kintest::Keys({TypeText("8"), {kEnter}, TypeText("1"), {kEnter}}));
  shell::FeedProbe([&] {
    for (int r = 13; r <= 25; r++)
      for (int c = 43; c <= 79; c++) want.push_back(kintest::Attr(r, c));
  });
  Run(2);
  EXPECT_EQ(attrs, want);
}

}  // namespace
