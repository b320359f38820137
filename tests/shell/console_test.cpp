// Console grid operations and the headless keyboard.
#include <gtest/gtest.h>

#include "shell/console.h"
#include "shell/console_headless.h"
#include "tests/support/kintest.h"

namespace {

class Console : public ::testing::Test {
 protected:
  void SetUp() override { kintest::StartUpHeadless(); }
};

TEST_F(Console, MessageLineBlanksAroundTheText) {
  shell::Locate(25, 1);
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
  shell::FeedKeys({shell::FKey(1), shell::ExtKey(shell::kDel), "a"});
  EXPECT_EQ(shell::PollKey(), std::string("\0;", 2));
  EXPECT_EQ(shell::ReadChar(), '\0');
  EXPECT_EQ(shell::ReadChar(), static_cast<char>(shell::kDel));
  EXPECT_EQ(shell::WaitKey(), "a");
  EXPECT_EQ(shell::PollKey(), "");
}

TEST_F(Console, ScriptedKeyCanArriveInTheMiddleOfPolling) {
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
  EXPECT_EXIT(
      {
        kintest::StartUpHeadless();
        shell::ReadChar();
      },
      ::testing::ExitedWithCode(86), "key script ran out");
}

}  // namespace
