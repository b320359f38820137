// Start-up: the shared block decides whether the program runs at all, and the
// run state is prepared from it.
#include "tests/support/kintest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/handover.h"
#include "shell/run_state.h"
#include "shell/startup.h"

namespace {


// The helpers under test do the small conversions that the rest of the shell's painting and text
// rests on, so the expected values here fix their edge cases.
TEST(Helpers, NumTextUpCase1MakeAttr) {
  EXPECT_EQ(shell::NumText(0), "0");
  // The sign is dropped, so -12 and 12 give the same text.
  EXPECT_EQ(shell::NumText(-12), "12");
  EXPECT_EQ(shell::NumText(123), "123");
  EXPECT_EQ(shell::UpCase1("abc"), 'A');
  EXPECT_EQ(shell::UpCase1("7x"), '7');
  // The foreground is the low part and the background counts sixteens: 14 + 1 * 16 = 30.
  EXPECT_EQ(shell::MakeAttr(14, 1), 30);
  // Foreground 20 is 16 + 4. The 4 stays in the low bits, the 16 moves up to bit 7 as 128, and
  // background 1 adds 16: 4 + 16 + 128 = 148. The two checks below take the same byte apart again.
  EXPECT_EQ(shell::MakeAttr(20, 1), 148);
  EXPECT_EQ(shell::AttrForeground(148), 20);
  EXPECT_EQ(shell::AttrBackground(148), 1);
}

// Start-up from the shared block, and F9 handing it back.
class StartUp : public kintest::FolderTest {};

TEST_F(StartUp, RunStateFromDateAndPrinterString) {
  shell::block = shell::DefaultSharedBlock();
  // The string is built from a list of characters because a plain literal would end at its zero
  // byte. 0x84 is 132 and 0x42 is 66, the form width and length expected below.
  shell::block.prtstr[0] = std::string{'\x02', '\x00', '\x84', '\x42'};
  // The date is month-day-year and must be set before PrepareRunState reads it. The month and day
  // are packed as 12 * 100 + 31 = 1231.
  shell::headless.date = "12-31-1999";
  shell::PrepareRunState();
  EXPECT_EQ(shell::run.dateyr, 1999);
  EXPECT_EQ(shell::run.datemd, 1231);
  EXPECT_EQ(shell::run.today, "31 Dec 1999");
  EXPECT_EQ(shell::run.psetup, 2);
  EXPECT_EQ(shell::run.fwidth, 132);
  EXPECT_EQ(shell::run.flength, 66);
  EXPECT_EQ(shell::run.normattr, shell::MakeAttr(7, 1));
  // Colours outside the tables' ranges: normattr is still what pair 1 paints.
  shell::block.fgcolor[1] = 99;
  shell::block.bgcolor[1] = -4;
  // The run state is derived once per call, so changed colours reach normattr only after a second
  // call. It is then compared with a cell really painted in pair 1, not with a number, so both
  // must treat 99 and -4 alike.
  shell::PrepareRunState();
  shell::SetColor(1);
  shell::Locate(2, 2);
  shell::Print("x");
  EXPECT_EQ(shell::run.normattr, shell::ScreenAttr(2, 2));
}

// Both cases must end the same way: status 0, a hand-over to the initialiser and an untouched
// screen. Their order matters, because the folder is shared by the loop: once the second case has
// written a block file, there is no missing file left to test.
TEST_F(StartUp, NoBlockHandsOverToInitialiserPaintingNothing) {
  struct Case {
    const char* name;
    bool writeblock;
  } cases[] = {{"missing block file", false}, {"beepfreq 0", true}};
  for (const auto& c : cases) {
    kintest::ResetAll();
    if (c.writeblock) {
      shell::SharedBlock b = shell::DefaultSharedBlock();
      b.beepfreq = 0;
      kintest::WriteBlock(b);
    }
    // Taken after ResetAll, so an equal screen at the end means that the run itself painted
    // nothing.
    std::string before = kintest::Screen();
    EXPECT_EQ(kintest::RunProgram({}), 0) << c.name;
    EXPECT_EQ(shell::handover.program, "kinprep") << c.name;
    EXPECT_EQ(kintest::Screen(), before) << c.name;
  }
}

// A block file that exists but can't be read as one is treated differently from a missing one: an
// error on stderr and status 2, with no hand-over to another program.
TEST_F(StartUp, BrokenBlockFileExitsWithStatus2AndLeavesItAlone) {
  struct Case {
    std::string path;
    std::string shown;  // the path as the message shows it
  } cases[] = {
      {"KINFOLIO.BLK", "KINFOLIO.BLK"},
      {"K\033]0;x\a\033[2J.BLK", "K\\x1B]0;x\\x07\\x1B[2J.BLK"},  // no terminal control reaches stderr
  };
  for (const auto& c : cases) {
    kintest::ResetAll();
    writers::WriteText(c.path, "KINFOLIO SHARED BLOCK 1\nbeepfreq=loud\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(kintest::RunProgram({}, c.path), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("shared block file " + c.shown + ": line 2"), std::string::npos) << err;
    EXPECT_EQ(err.find('\033'), std::string::npos) << err;
    // Comparing the whole text shows that the refused file was not rewritten or repaired on the
    // way out.
    EXPECT_EQ(kintest::ReadFile(c.path), "KINFOLIO SHARED BLOCK 1\nbeepfreq=loud\n");
    EXPECT_EQ(shell::handover.count, 0);
  }
}

TEST_F(StartUp, InputFieldsColouredLikeNormalTextAreRefused) {
  struct Case {
    const char* name;
    int pair;         // pair given pair 1's colours (0: none)
    int fg8;          // foreground of pair 8 when not -1
    std::string pairs;  // as the message names them; "" = the program runs
  } cases[] = {
      {"default colours", 0, -1, ""},
      {"text fields", 8, -1, "colour pairs 1 and 8 "},
      {"number fields", 9, -1, "colour pairs 1 and 9 "},
      {"both", 9, 7 + 256, "colour pairs 1, 8 and 9 "},  // 263 paints as 7: the attribute byte decides
  };
  for (const auto& c : cases) {
    kintest::ResetAll();
    shell::SharedBlock b = shell::DefaultSharedBlock();
    // Copying pair 1's colours makes the two pairs paint the same attribute, which is the
    // condition refused. With pair 0 the block keeps its defaults.
    if (c.pair) {
      b.fgcolor[c.pair] = b.fgcolor[1];
      b.bgcolor[c.pair] = b.bgcolor[1];
    }
    if (c.fg8 >= 0) {
      // In the last case pair 8 gets foreground 263 on pair 1's background. 263 - 256 = 7, the
      // default foreground of pair 1, so the numbers differ while the painted colours don't.
      b.fgcolor[8] = static_cast<int16_t>(c.fg8);
      b.bgcolor[8] = b.bgcolor[1];
    }
    kintest::WriteBlock(b);
    testing::internal::CaptureStderr();
    // Only the accepted block reaches the main menu and needs F9 to leave it. A refused one must
    // end before reading a key, so none is fed.
    int status = kintest::RunProgram(c.pairs.empty() ? std::vector<std::string>{shell::FKey(9)}
                                                      : std::vector<std::string>{});
    std::string err = testing::internal::GetCapturedStderr();
    if (c.pairs.empty()) {
      EXPECT_EQ(status, 0) << c.name;
      EXPECT_EQ(err, "") << c.name;
    } else {
      EXPECT_EQ(status, 2) << c.name;
      EXPECT_NE(err.find("KINFOLIO.BLK: " + c.pairs + "show the same colours"), std::string::npos) << c.name << err;
      EXPECT_EQ(shell::handover.count, 0) << c.name;
    }
  }
}

}  // namespace

namespace {

// Fails the first hand-over, then records like the usual test recorder.
int failures = 0;
// The count is tested before it is lowered: with failures at 1 the first call returns false
// without recording anything, and the second finds 0 and records. Set failures before each use,
// since it goes on falling below zero.
bool FailOnce(const std::string& program, const std::vector<std::string>& args) {
  if (failures-- > 0) return false;
  return shell::RecordProgram(program, args);
}

TEST_F(StartUp, F9WritesTheBlockBackAndStartsTheSuiteMenu) {
  shell::SharedBlock b = shell::DefaultSharedBlock();
  kintest::WriteBlock(b);
  std::string text = kintest::ReadFile("KINFOLIO.BLK");
  // The appended line has a key belonging to another program. The double backslash puts the four
  // characters \x01 in the file, not a control byte, so the line must come back letter for letter.
  writers::WriteText("KINFOLIO.BLK", text + "kinedit.window=\\x01 3\n");
  EXPECT_EQ(kintest::RunProgram({shell::FKey(9)}), 0);
  EXPECT_EQ(shell::handover.program, "kinhome");
  EXPECT_EQ(shell::handover.args, std::vector<std::string>{"KINFOLIO.BLK"});
  std::string back = kintest::ReadFile("KINFOLIO.BLK");
  // The leading and trailing newlines make the search match only a whole line, not a part of a
  // longer one.
  EXPECT_NE(back.find("\nkinedit.window=\\x01 3\n"), std::string::npos) << back;
  EXPECT_EQ(kintest::Cols(3, 16, 62), "* * *  SUMMARY Reports & KINRECK Program  * * *");
  // 0xC9 and 0xBC are the double-line top left and bottom right corners in the PC character set,
  // so the frame spans rows 1 to 24 and columns 1 to 79.
  EXPECT_EQ(shell::ScreenChar(1, 1), 0xC9);
  EXPECT_EQ(shell::ScreenChar(24, 79), 0xBC);
  EXPECT_EQ(kintest::Attr(1, 1), kintest::PairAttr(11));
}

TEST_F(StartUp, F9KeepsTheBlockFilesModeAndWritesThroughItsSymlink) {
  // The suite's next program reads the link's target: that is what must change.
  ASSERT_EQ(mkdir("suite", 0755), 0);
  shell::SharedBlock b = shell::DefaultSharedBlock();
  // File names in the block are padded with blanks, here to 14 characters, and the edited name
  // must come back padded to the same width.
  b.filespec[2] = "OLD.NAM       ";
  kintest::WriteBlock(b, "suite/kinfolio.blk");
  // An owner-only mode makes a replacement file created with ordinary permissions show up in the
  // check below.
  ASSERT_EQ(chmod("suite/kinfolio.blk", 0600), 0);
  ASSERT_EQ(symlink("suite/kinfolio.blk", "KINFOLIO.BLK"), 0);
  // F1: a new NAME file name, the rest of the field blanked, F1 stores it; then F9.
  const std::string f1 = shell::FKey(1), home = shell::ExtKey(shell::kHome), rest = shell::ExtKey(shell::kCtrlEnd);
  EXPECT_EQ(kintest::RunProgram(kintest::Keys({{f1, home}, shell::TypeText("NEW.NAM"), {rest, f1, shell::FKey(9)}})), 0);
  struct stat st;
  // lstat describes the link itself, so a link replaced by a plain file fails here. The later stat
  // names the target directly and checks its mode.
  ASSERT_EQ(lstat("KINFOLIO.BLK", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat("suite/kinfolio.blk", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string error;
  // Loading by the target's own path proves that the new name went through the link. The load
  // fills shell::block, which the next line reads.
  ASSERT_EQ(shell::LoadSharedBlock("suite/kinfolio.blk", error), 1) << error;
  EXPECT_EQ(shell::block.filespec[2], "NEW.NAM       ");
}

TEST_F(StartUp, SuiteMenuThatCannotStartAsksForTheProgramDisk) {
  kintest::WriteBlock(shell::DefaultSharedBlock());
  failures = 1;
  // Set after SetUp, whose ResetAll puts the usual recorder back.
  shell::handover.start = FailOnce;
  std::string prompt;
  int promptattr = 0;
  // Keys and probes are taken in the order fed: F9 leaves the menu and the first hand-over fails,
  // the probe then looks at the prompt while a key is awaited, and "x" answers it so that the
  // second hand-over can succeed.
  shell::FeedKeys({shell::FKey(9)});
  shell::FeedProbe([&] {
    prompt = kintest::Row(25);
    promptattr = kintest::Attr(25, 22);
  });
  shell::FeedKeys({"x"});
  std::string arg0 = "kintally", arg1 = "KINFOLIO.BLK";
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  EXPECT_EQ(shell::RunKintally(2, argv, nullptr), 0);
  // FailOnce records nothing when it refuses, so a count of 1 means that exactly one later try got
  // through.
  EXPECT_EQ(shell::handover.count, 1);
  EXPECT_EQ(shell::KeysLeft(), 0u);
  // The message has 36 characters: 21 + 36 + 21 = 78 columns, then two blanks to fill the row of
  // 80. It starts in column 22, where the probe read the attribute.
  EXPECT_EQ(prompt, std::string(21, ' ') + "Put PROGRAM disk in default drive..." + std::string(21, ' ') + "  ");
  EXPECT_EQ(promptattr, kintest::PairAttr(11));
}

// Started with standard streams closed, the program must not let a database
// file take their descriptors: its answers would be written into the file.
// Answers lost with a closed standard output, or a list of pairs that a
// closed standard input cannot give, are a failure.
TEST_F(StartUp, ClosedStandardStreamsLeaveTheDatabaseAlone) {
  kintest::WriteBlock(shell::DefaultSharedBlock());
  kintest::WriteFamily();
  const std::vector<std::string> before = kintest::FolderNames();
  const std::string names = kintest::ReadFile("KINFOLIO.NAM");
  struct Case {
    const char* what;
    std::vector<int> closed;
    std::vector<const char*> args;
  } cases[] = {
      {"stdout", {1}, {"--relate", "1", "3"}},
      {"stderr", {2}, {"--relate", "1", "99"}},  // an ID outside the file: a message on stderr
      {"stdout and stderr", {1, 2}, {"--relate", "1", "3", "--path"}},
      {"all three, pairs from stdin", {0, 1, 2}, {"--relate", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pid_t pid = fork();
    if (pid == 0) {
      for (int fd : c.closed) close(fd);
      std::vector<char*> argv{const_cast<char*>(KINTALLY_PATH)};
      for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
      argv.push_back(nullptr);
      execv(KINTALLY_PATH, argv.data());
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(kintest::ReadFile("KINFOLIO.NAM"), names);
    EXPECT_EQ(kintest::FolderNames(), before);  // nothing created either
  }
}

}  // namespace
