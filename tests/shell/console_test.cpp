// Console grid operations and the headless keyboard.
#include <gtest/gtest.h>

#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/console_terminal.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

// Checks the text console through its headless back-end: how a cell attribute becomes a terminal
// rendition, what printing leaves in the 25 by 80 grid, and how scripted keys are handed out. The
// fixture starts the headless shell before each of its tests, since they read colours, cells and
// keys from state shared by the whole process. A test then acts through shell calls and reads the
// result back through kintest helpers. The colour table and the death test do without the fixture:
// the first passes in all it needs, the second starts the shell inside its own child process.
class Console : public ::testing::Test {
 protected:
  void SetUp() override { kintest::StartUpHeadless(); }
};

// The terminal's colours of cell attributes, in the terminal's own colour
// numbers: with 16 colours, and with 8 (bright made bold).
TEST(TerminalColours, EachDosColourBecomesItsTerminalColour) {
  struct Look {
    int fg, bg;
    bool bold, blink, reverse;
  };
  struct Case {
    // The low four bits are the foreground, the next three the background and the top bit blink.
    // DOS and terminal numbers swap the red and blue bits: 0x1E has foreground 14 and background
    // 1, which become 11 and 4. With 8 colours, 11 becomes 3 plus bold.
    uint8_t attr;
    const char* what;
    Look sixteen, eight;
  } cases[] = {
      {0x07, "grey on black", {7, 0, false, false, false}, {7, 0, false, false, false}},
      {0x1E, "yellow on blue", {11, 4, false, false, false}, {3, 4, true, false, false}},
      {0x30, "black on cyan", {0, 6, false, false, false}, {0, 6, false, false, false}},
      {0x4F, "white on red", {15, 1, false, false, false}, {7, 1, true, false, false}},
      {0x61, "blue on brown", {4, 3, false, false, false}, {4, 3, false, false, false}},
      {0x2C, "light red on green", {9, 2, false, false, false}, {1, 2, true, false, false}},
      {0x5D, "light magenta on magenta", {13, 5, false, false, false}, {5, 5, true, false, false}},
      {0x8A, "blinking light green on black", {10, 0, false, true, false}, {2, 0, true, true, false}},
      {0x73, "cyan on grey", {6, 7, false, false, false}, {6, 7, false, false, false}},
      {0x09, "light blue on black", {12, 0, false, false, false}, {4, 0, true, false, false}},
  };
  for (const auto& c : cases) {
    const std::pair<Look, shell::TerminalRendition> seen[] = {
        {c.sixteen, shell::RenditionOf(c.attr, true, true)},
        {c.eight, shell::RenditionOf(c.attr, true, false)},
    };
    for (const auto& [want, got] : seen) {
      EXPECT_EQ(got.fg, want.fg) << c.what;
      EXPECT_EQ(got.bg, want.bg) << c.what;
      EXPECT_EQ(got.bold, want.bold) << c.what;
      EXPECT_EQ(got.blink, want.blink) << c.what;
      EXPECT_EQ(got.reverse, want.reverse) << c.what;
    }
  }
}

// Without colours, the cells of input fields and highlights (pairs 5, 6, 8
// and 9, and normal text reversed as a list's highlighted row) are reversed and nothing is bold, so that fields stand out from the
// labels; a field pair that looks like normal text is not reversed.
TEST_F(Console, WithoutColoursOnlyFieldsAndHighlightsAreReversed) {
  struct Case {
    int pair;
    bool reverse;
  } cases[] = {{1, false}, {4, false}, {5, true}, {6, true}, {8, true}, {9, true}, {10, false}, {11, false}};
  for (const auto& c : cases) {
    const uint8_t attr = static_cast<uint8_t>(kintest::PairAttr(c.pair));
    const shell::TerminalRendition r = shell::RenditionOf(attr, false, false);
    EXPECT_EQ(r.reverse, c.reverse) << "pair " << c.pair;
    EXPECT_FALSE(r.bold) << "pair " << c.pair;
    EXPECT_EQ(r.fg, -1) << "pair " << c.pair;
  }
  EXPECT_TRUE(shell::RenditionOf(shell::ReversedNormalAttr(), false, false).reverse);
  // Blink stays; a field pair painted like pair 1 stays plain.
  EXPECT_TRUE(shell::RenditionOf(static_cast<uint8_t>(kintest::PairAttr(5) | 0x80), false, false).blink);
  // Pair 9 was reversed in the table above; once it has pair 1's colours it must not be, so the
  // choice follows the colours now in the shared block.
  shell::block.fgcolor[9] = shell::block.fgcolor[1];
  shell::block.bgcolor[9] = shell::block.bgcolor[1];
  EXPECT_FALSE(shell::RenditionOf(static_cast<uint8_t>(kintest::PairAttr(9)), false, false).reverse);
}

TEST_F(Console, MessageLineBlanksAroundTheText) {
  shell::Locate(25, 1);
  // The filler shows which columns the message overwrites: 9 blanks, 5 letters and 64 blanks make
  // 78, so columns 79 and 80 keep theirs.
  shell::Print(std::string(80, '#'));
  shell::WriteMessage(10, "Hello");
  EXPECT_EQ(kintest::Row(25), std::string(9, ' ') + "Hello" + std::string(64, ' ') + "##");
}

TEST_F(Console, NumbersWithAndWithoutMask) {
  struct Case {
    const char* mask;
    int value;
    std::string shown;
  } cases[] = {{"###", 7, "  7"}, {"###", -12, "-12"}, {"#####", 32767, "32767"}, {"#", 12, "%12"}, {"", 3, " 3 "}, {"", -5, "-5 "}};
  for (const auto& c : cases) {
    shell::Locate(1, 1);
    shell::Print(std::string(10, ' '));
    shell::Locate(1, 1);
    if (*c.mask) shell::PrintUsing(c.mask, c.value); else shell::PrintNumber(c.value);
    EXPECT_EQ(kintest::Cols(1, 1, c.shown.size()), c.shown) << c.mask << " " << c.value;
  }
}

TEST_F(Console, ExtendedKeysWholeWhenPolledSplitWhenRead) {
  shell::FeedKeys({shell::FKey(1), shell::ExtKey(shell::kDel), "a"}, 0);
  // The explicit length 2 is needed because the string starts with NUL.
  EXPECT_EQ(shell::PollKey(), std::string("\0;", 2));
  // ReadChar hands out an extended key one byte per call, so Del takes two calls before "a" is
  // next.
  EXPECT_EQ(shell::ReadChar(), '\0');
  EXPECT_EQ(shell::ReadChar(), static_cast<char>(shell::kDel));
  EXPECT_EQ(shell::WaitKey(), "a");
  EXPECT_EQ(shell::PollKey(), "");
}

TEST_F(Console, ScriptedKeyCanArriveInTheMiddleOfPolling) {
  // The 3 is the number of polls that come back empty before the key arrives.
  shell::FeedKeys({"\x1b"}, 3);
  EXPECT_EQ(shell::PollKey(), "");
  EXPECT_EQ(shell::PollKey(), "");
  EXPECT_EQ(shell::PollKey(), "");
  EXPECT_EQ(shell::PollKey(), "\x1b");
}

TEST_F(Console, ClsBlanksInCurrentColours) {
  shell::SetColor(6);
  shell::Cls();
  EXPECT_EQ(kintest::Attr(25, 80), kintest::PairAttr(6));
  EXPECT_EQ(shell::CursorRow(), 1);
}

TEST(ConsoleDeathTest, ScriptRunningOutEndsTheTestWithAMessage) {
  // The statement runs in a child process, so its exit with code 86 leaves the test run alive; the
  // message is matched against the child's stderr.
  EXPECT_EXIT(
      {
        kintest::StartUpHeadless();
        shell::ReadChar();
      },
      ::testing::ExitedWithCode(86), "key script ran out");
}

}  // namespace
