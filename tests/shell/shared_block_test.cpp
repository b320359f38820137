// Shared block file: values survive a write and a read whatever their bytes,
// other programs' lines come back unchanged in their place, and broken files
// are refused with the line and the reason.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

using shell::SharedBlock;

TEST(SharedBlockFormat, EscapesRoundTrip) {
  // Each row is checked in both directions. Only the last of several trailing blanks is escaped,
  // which is enough to make the end of the value visible, and leading blanks stay as they are. The
  // value that starts with a zero byte needs its length given, or the string would be empty.
  struct Case {
    std::string value;
    std::string escaped;
  } cases[] = {
      {"plain", "plain"},
      {"back\\slash", "back\\\\slash"},
      {std::string("\x00\x08\x84", 3), "\\x00\\x08\\x84"},
      {"KINFOLIO.NAM  ", "KINFOLIO.NAM \\x20"},
      {" lead", " lead"},
      {"\x7f", "\\x7F"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::EscapeValue(c.value), c.escaped);
    std::string back, error;
    // Stops at a failed decode, since the comparison after it would have nothing to compare.
    ASSERT_TRUE(shell::UnescapeValue(c.escaped, back, error)) << c.escaped;
    EXPECT_EQ(back, c.value);
  }
  std::string v, error;
  // The reader takes hex digits in either case, although the writer produces capitals: 4a is J and
  // 4B is K.
  EXPECT_TRUE(shell::UnescapeValue("ab\\x4a\\x4B", v, error));
  EXPECT_EQ(v, "abJK");
  // Trailing blanks that were not escaped are kept as well, not trimmed.
  EXPECT_TRUE(shell::UnescapeValue("trailing  ", v, error));
  EXPECT_EQ(v, "trailing  ");
}

// Text for a terminal in UTF-8: the characters a reader sees stay, nothing a
// terminal would take as a command does.
TEST(SharedBlockFormat, ShownUtf8LinesKeepTextAndEscapeControls) {
  // Line feeds pass through, but tabs and carriage returns are escaped. In text that is not valid
  // UTF-8 each byte is escaped by itself, and so are both bytes of a C1 control. The no-break
  // space, U+00A0, is the first character past the C1 range and stays.
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"Zoë Müller\n", "Zoë Müller\n"},
      {"a\x1B[2Jb\tc\r\n", "a\\x1B[2Jb\\x09c\\x0D\n"},
      {"\xC2\x9B" "1m \xC2\xA0", "\\xC2\\x9B1m \xC2\xA0"},      // a C1 control; a no-break space stays
      {"\x9B \xC0\x80 \xED\xA0\x80", "\\x9B \\xC0\\x80 \\xED\\xA0\\x80"},  // bare, overlong, a surrogate
      {"\xF0\x9F\x98\x80 \xE2\x82", "\xF0\x9F\x98\x80 \\xE2\\x82"},  // an emoji; a sequence cut short
      {"back\\slash\x7F", "back\\\\slash\\x7F"},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::ShownUtf8Lines(c.text), c.shown) << c.shown;
}

TEST(SharedBlockFormat, DefaultBlockSurvivesWriteAndRead) {
  SharedBlock b = shell::DefaultSharedBlock();
  // The value holds zero bytes, so its length of 21 is given explicitly. The literal is split
  // before 2113 because those digits would otherwise extend the hex escape.
  b.optstr[6] = std::string("Y1YYY\x01\x00NYYNN1\x84\x00\x08\x00" "2113", 21);
  SharedBlock back;
  std::string error;
  // The default block must also satisfy the reader's own checks, or it could not be loaded after
  // being saved.
  ASSERT_TRUE(shell::ParseSharedBlock(shell::FormatSharedBlock(b), back, error)) << error;
  EXPECT_EQ(back.beepfreq, b.beepfreq);
  EXPECT_EQ(back.boxchars, b.boxchars);
  EXPECT_EQ(back.fgcolor, b.fgcolor);
  EXPECT_EQ(back.bgcolor, b.bgcolor);
  EXPECT_EQ(back.prtstr, b.prtstr);
  EXPECT_EQ(back.filespec, b.filespec);
  // The name is padded to 14 characters, and the blanks at its end must survive the trip through
  // the file.
  EXPECT_EQ(back.filespec[2].size(), 14u);
  EXPECT_EQ(back.optstr[6], b.optstr[6]);
  for (int i = 0; i < shell::kDevices; i++) EXPECT_EQ(back.device[i], b.device[i]);
}

TEST(SharedBlockFormat, OtherProgramsLinesKeptInPlace) {
  // Known entries stand between lines of another program. The last line would be a bad escape in a
  // known entry, but here it must come back as it is, so foreign values are not decoded.
  std::string text =
      "KINFOLIO SHARED BLOCK 1\n"
      "kinedit.window=3,4\n"
      "beepfreq=800\n"
      "beepdur=2\n"
      "boxchars=\\xC9\\xCD\\xBB\\xBA\\xBA\\xC8\\xCD\\xBC\n"
      "prtstr.0=\\x01\\x00P\\x42\n"
      "filespec.2=OLD.NAM\\x20\n"
      "optstr.2=another program's\\x01options\n"
      "kinedit.last=\\x\n";
  SharedBlock b;
  std::string error;
  ASSERT_TRUE(shell::ParseSharedBlock(text, b, error)) << error;
  // The one value changed. It is 14 characters long, so it is written with six plain blanks and a
  // seventh as an escape, in the place of the old line.
  b.filespec[2] = "NEW.NAM       ";
  std::string out = shell::FormatSharedBlock(b);
  // Entries that the text lacked are written after the lines it had, starting with fgcolor.0, so
  // the comparison stops there. The known prtstr.0 comes back in the writer's own form, with hex
  // 42 as a plain B.
  EXPECT_EQ(out.substr(0, out.find("fgcolor.0")),
            "KINFOLIO SHARED BLOCK 1\n"
            "kinedit.window=3,4\n"
            "beepfreq=800\n"
            "beepdur=2\n"
            "boxchars=\\xC9\\xCD\\xBB\\xBA\\xBA\\xC8\\xCD\\xBC\n"
            "prtstr.0=\\x01\\x00P" "B\n"
            "filespec.2=NEW.NAM      \\x20\n"
            "optstr.2=another program's\\x01options\n"
            "kinedit.last=\\x\n");
}

TEST(SharedBlockFormat, BrokenFilesNameLineAndReason) {
  const std::string head = "KINFOLIO SHARED BLOCK 1\n";
  const std::string valid = head + "beepfreq=800\nboxchars=12345678\nprtstr.0=abcd\n";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "line 1: the file is empty"},
      {"KINFOLIO SHARED BLOCK 2\n", "line 1"},
      {head + "beepfreq\n", "line 2: an entry must have the form NAME=VALUE"},
      {head + "=5\n", "line 2: an entry must have the form NAME=VALUE"},
      {head + "beepfreq=12a\n", "line 2: \"beepfreq\""},
      {head + "beepfreq=40000\n", "line 2: \"beepfreq\""},
      {head + "beepfreq=+-5\n", "line 2: \"beepfreq\""},
      {head + "fgcolor.01=1\n", "line 2: bad slot number"},
      {head + "fgcolor.x=1\n", "line 2: bad slot number"},
      {head + "filespec.999=A\n", "line 2: bad slot number"},
      {head + "boxchars=\\q\n", "line 2: bad escape"},
      {head + "beepdur=1\nbeepdur=2\n", "line 3: \"beepdur\" is given twice"},
      {head + "beepfreq=800\nboxchars=12345678\nprtstr.0=ab\n", "prtstr.0 must hold at least 4 bytes"},
      {head + "beepfreq=800\nprtstr.0=abcd\n", "boxchars must hold 8"},
      {valid + "filespec.2=FAMILY/KINFOLIO.NAM\n", "line 5: filespec.2 must hold at most 14 characters"},
      {valid + "filespec.3=x\nfilespec.0=LPT1:X\n", "line 6: filespec.0 must hold at most 5 characters"},
      {"KINFOLIO SHARED BLOCK 1\r\nbeepfreq=800\r\n", "line 1: the file has CR LF line ends"},
      // Names are shown as the writer escapes values: no terminal control gets out.
      {head + "fgcolor.\033]0;x\a\033[2J=1\n", "bad slot number in \"fgcolor.\\x1B]0;x\\x07\\x1B[2J\""},
  };
  for (const auto& c : cases) {
    SharedBlock b;
    std::string error;
    EXPECT_FALSE(shell::ParseSharedBlock(c.text, b, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    // The whole message must be printable ASCII, even where it quotes a name from the file that
    // contains escape sequences.
    for (unsigned char ch : error) EXPECT_TRUE(ch >= 32 && ch < 127) << c.text << " -> " << error;
  }
}

// With no beepfreq line the frequency stays 0, which turns off the checks that demand box
// characters and printer strings. The lists still get their full number of slots, so callers can
// index them.
TEST(SharedBlockFormat, NoBeepMeansNoBlockAndIsNotChecked) {
  SharedBlock b;
  std::string error;
  EXPECT_TRUE(shell::ParseSharedBlock("KINFOLIO SHARED BLOCK 1\n", b, error)) << error;
  EXPECT_EQ(b.beepfreq, 0);
  EXPECT_EQ(b.filespec.size(), static_cast<size_t>(shell::kFileSlots));
}

class SharedBlockFile : public kintest::FolderTest {};

TEST_F(SharedBlockFile, SaveReplacesAtomicallyAndKeepsOldOnFailure) {
  shell::block = shell::DefaultSharedBlock();
  ASSERT_TRUE(shell::SaveSharedBlock("KINFOLIO.BLK"));
  std::string saved = kintest::ReadFile("KINFOLIO.BLK");
  std::string error;
  // The loader returns 1 for a block it has read, 0 for a file that does not exist and -1 for one
  // it refuses.
  EXPECT_EQ(shell::LoadSharedBlock("KINFOLIO.BLK", error), 1);
  EXPECT_EQ(shell::LoadSharedBlock("MISSING.BLK", error), 0);
  // The new file cannot be written whole: the old one stays, nothing is left beside it.
  shell::block.beepfreq = 1000;
  {
    // Sixteen bytes are fewer than the header line needs, so the write fails inside the first
    // line. The inner braces end the limit before the checks that follow.
    kintest::FileSizeLimit full(16);
    EXPECT_FALSE(shell::SaveSharedBlock("KINFOLIO.BLK"));
  }
  // Byte for byte the first save, so the frequency of 1000 never reached the file.
  EXPECT_EQ(kintest::ReadFile("KINFOLIO.BLK"), saved);
  // A partly written new file under another name would show up in this list.
  EXPECT_EQ(kintest::FolderNames(), std::vector<std::string>{"KINFOLIO.BLK"});
}

// Tests both sides of the limit: 262144 bytes are accepted and 262145 are not. The accepted file
// is a header followed by empty lines, so empty lines are no error.
TEST_F(SharedBlockFile, FilesBeyondTheLargestBlockAreRefusedUnread) {
  const std::string header = "KINFOLIO SHARED BLOCK 1\n";
  struct Case {
    const char* what;
    long length;  // the header, then empty lines up to this size (sparse beyond 1 MB)
    int result;
  } cases[] = {
      {"largest block", static_cast<long>(shell::kMaxBlockBytes), 1},
      {"one byte more", static_cast<long>(shell::kMaxBlockBytes) + 1, -1},
      {"a gigabyte", 1L << 30, -1},
  };
  for (const auto& c : cases) {
    // Writes at most 1 MB of real data. For the gigabyte case truncate then extends the file with
    // a hole, so the test needs neither the memory nor the disk space; for the two smaller sizes
    // it changes nothing.
    std::string text = header + std::string(std::min(c.length, 1L << 20) - header.size(), '\n');
    writers::WriteText("BIG.BLK", text);
    ASSERT_EQ(truncate("BIG.BLK", c.length), 0);
    std::string error;
    EXPECT_EQ(shell::LoadSharedBlock("BIG.BLK", error), c.result) << c.what << ": " << error;
    if (c.result < 0) {
      EXPECT_EQ(error, "it is larger than 262144 bytes, the most a shared block may hold") << c.what;
    }
  }
}

TEST_F(SharedBlockFile, PipeGivenAsTheBlockIsRefusedAtOnce) {
  // Nobody has the other end of the pipe open, so an ordinary open for reading would wait for a
  // writer.
  ASSERT_EQ(mkfifo("PIPE.BLK", 0644), 0);
  alarm(10);  // a hang in open fails the test instead of stalling the run
  std::string error;
  EXPECT_EQ(shell::LoadSharedBlock("PIPE.BLK", error), -1);
  // Cancels the alarm, which would otherwise end the process during a later test.
  alarm(0);
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
