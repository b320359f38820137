// Loading a printer set-up from the set-up table, its messages and the
// diskette prompt. Tables are written with the writer library.
#include "tests/support/kintest.h"

#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/printer_setup.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace {

using kintest::FolderTest;

// Gives each test its own folder, a headless console and known printer strings. The copy in old
// lets the failing loads prove that they changed nothing.
class PrinterSetup : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
    // Slot 0 packs four bytes: set-up number, byte 7, width and length, here 1, 7, 80 and 66.
    // Slots 1 to 5 hold the control strings. Byte 7 is 7 because the tables below store 0 or 9, so
    // a load can't leave this slot looking untouched.
    shell::block.prtstr = {std::string{'\x01', '\x07', '\x50', '\x42'}, "a", "b", "c", "d", "e"};
    old = shell::block.prtstr;
  }
  std::vector<std::string> old;
};

const std::string kFF = "\xFF";

// An initialised entry with the given values and no control strings.
writers::PrinterSetup Entry(uint8_t width, uint8_t length, uint8_t byte7 = 0) {
  writers::PrinterSetup s;
  s.width = width;
  s.length = length;
  s.byte7 = byte7;
  return s;
}

// Loads set-up 3 and then set-up 1 from one table, which also shows that the second load replaces
// what the first one left.
TEST_F(PrinterSetup, EntryStoredWithStringsCutAtByte255ExceptTheLast) {
  writers::PrinterSetup s1 = Entry(132, 72, 9);
  // The literal is split because E is a hex digit and would otherwise be read as part of the
  // escape.
  s1.strings[0] = "\x1b" "E";
  s1.strings[1] = "\x1b(s";
  // Six characters fill the string's whole space, so there is no byte 255 to cut at.
  s1.strings[2] = "123456";
  s1.strings[3] = "\x0c";
  s1.strings[4] = "\x1b";
  writers::PrinterSetup s2 = Entry(80, 66);
  s2.strings[0] = "SECOND";
  // Set-up 3 is the third entry, two records on from set-up 1, so reading the wrong record would
  // bring in SECOND instead.
  writers::WriteBytes("KINPRINT.TBL", writers::PrinterSetupBytes({s2, s2, s1}));
  shell::run.psetup = 3;  // record 5
  shell::LoadPrinterSetup();
  // Set-up 3, byte 7 of 9, width 132 (hex 84) and length 72 (hex 48).
  EXPECT_EQ(shell::block.prtstr[0], (std::string{'\x03', '\x09', '\x84', '\x48'}));
  EXPECT_EQ(shell::block.prtstr[1], "\x1b" "E");
  EXPECT_EQ(shell::block.prtstr[2], "\x1b(s");
  EXPECT_EQ(shell::block.prtstr[3], "123456");
  EXPECT_EQ(shell::block.prtstr[4], "\x0c");
  // The last string keeps its filler: one escape character and five bytes of 255 make up the six.
  EXPECT_EQ(shell::block.prtstr[5], "\x1b" + kFF + kFF + kFF + kFF + kFF);
  shell::run.psetup = 1;  // record 3
  shell::LoadPrinterSetup();
  EXPECT_EQ(shell::block.prtstr[0], (std::string{'\x01', '\x00', '\x50', '\x42'}));
  EXPECT_EQ(shell::block.prtstr[1], "SECOND");
  // Set-up 3 had left a string in this slot, and the empty one of set-up 1 must overwrite it.
  EXPECT_EQ(shell::block.prtstr[2], "");
  EXPECT_EQ(shell::headless.tones, 0);
  EXPECT_EQ(shell::KeysLeft(), 0u);
  // The table must be closed again after a load, under whichever file number it was opened.
  for (int n = 1; n <= shell::kMaxFileNumber; n++) EXPECT_FALSE(shell::files.file[n].isopen) << n;
}

TEST_F(PrinterSetup, EntryNotInitialisedOrBeyondTheEndIsReported) {
  writers::PrinterSetup unset;
  unset.initialised = false;
  writers::WriteBytes("KINPRINT.TBL", writers::PrinterSetupBytes({{}, {}, unset}));
  std::vector<std::string> shown;  // the message line while it waits for the key
  // Set-up 3 has an entry that is marked as not initialised, while set-up 9 lies past the three
  // entries. Both must give the same message.
  for (int setup : {3, 9}) {
    shell::run.psetup = static_cast<int16_t>(setup);
    // Pair 9 is made current so that the check after the loop can tell that the cleared line is
    // painted in pair 1 and not in the current colours.
    shell::SetColor(9);
    // Queued before the key, so the message is copied while it is still on the screen.
    shell::FeedProbe([&shown] { shown.push_back(kintest::Row(25)); });
    shell::FeedKeys({"x"});
    shell::LoadPrinterSetup();
    EXPECT_EQ(shell::KeysLeft(), 0u);
    EXPECT_EQ(shell::block.prtstr, old) << setup;
    EXPECT_EQ(kintest::Row(25), std::string(80, ' ')) << "cleared after the key";
  }
  // With 17 blanks and the 17 characters of the table's name in front, this makes up the full 80
  // columns.
  const std::string tail = "  has not been initialized..." + std::string(15, ' ') + "  ";
  EXPECT_EQ(shown, (std::vector<std::string>{std::string(17, ' ') + "Table for SETUP 3" + tail,
                                                         std::string(17, ' ') + "Table for SETUP 9" + tail}));
  EXPECT_EQ(kintest::Attr(25, 1), kintest::PairAttr(1));
}

TEST_F(PrinterSetup, MissingTableAsksForTheDiskette) {
  const std::string prompt =
      std::string(12, ' ') + "Place diskette with KINPRINT.TBL   in default drive..." + std::string(12, ' ') + "  ";
  std::vector<std::string> shown;
  auto look = [&shown] { shown.push_back(kintest::Row(25)); };
  shell::run.psetup = 1;
  shell::SetColor(9);
  // The queue runs in order: look, retry, look, give up. Two copies of the prompt therefore prove
  // that the failed retry asked again.
  shell::FeedProbe(look);
  shell::FeedKeys({"x"});  // retry, still missing
  shell::FeedProbe(look);
  shell::FeedKeys({"\x1b"});  // give up
  shell::LoadPrinterSetup();
  EXPECT_EQ(shown, (std::vector<std::string>{prompt, prompt}));
  EXPECT_EQ(shell::block.prtstr, old);
  EXPECT_EQ(kintest::Attr(25, 13), kintest::PairAttr(9)) << "in the colours of the moment";
  EXPECT_FALSE(kintest::FileExists("KINPRINT.TBL")) << "never created";

  // The diskette goes in at the prompt; the retry then reads it.
  shell::FeedProbe([] { writers::WriteBytes("KINPRINT.TBL", writers::PrinterSetupBytes({Entry(96, 60)})); });
  shell::FeedKeys({"x"});
  shell::LoadPrinterSetup();
  // Width 96 is hex 60 and length 60 is hex 3C.
  EXPECT_EQ(shell::block.prtstr[0], (std::string{'\x01', '\x00', '\x60', '\x3c'}));
  EXPECT_EQ(shell::KeysLeft(), 0u);
}

}  // namespace
