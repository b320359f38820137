// The main menu: which keys are commands, the key labels, and what F1 and F2
// store, including the summary-base changes that a new file name causes.
// Each test paints the main screen as start-up does, sets the run state it
// needs, and runs the menu loop on scripted keys that end with F9; the label
// test runs the whole program, through the commands of other subsystems.
#include "tests/support/kintest.h"

#include "database/name_file.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/forms.h"
#include "shell/handover.h"
#include "shell/main_menu.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace {

using shell::ExtKey;
using shell::FKey;
using Keys = std::vector<std::string>;

const std::string kEsc = "\x1b";

class MainMenu : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    Start();
  }
  void Start() { kintest::StartOnMainScreen(); }
  void Run(const Keys& keys) { kintest::RunMenu(keys); }
};

// Keys that put text into field n (0 = first) of the editor window, blanking the rest.
Keys Field(int n, const std::string& text) {
  Keys k{ExtKey(shell::kHome)};
  for (int i = 0; i < n; i++) k.push_back("\t");
  for (const auto& c : shell::TypeText(text)) k.push_back(c);
  if (text.size() < 14) k.push_back(ExtKey(shell::kCtrlEnd));
  return k;
}

std::string Letters() { return kintest::BaseLetters(); }

std::string Padded(const std::string& s, size_t width) { return s + std::string(width - s.size(), ' '); }

TEST_F(MainMenu, CommandKeysAndTheirLabels) {
  const std::string f1message = std::string(23, ' ') + Padded("Change FILE Names, then Press F1", 57);
  const std::string f2message = std::string(19, ' ') + Padded("Change PRINTER Parameters, then Press F1", 61);
  const std::string f3message = std::string(25, ' ') + Padded("Enter A-C for Selection BASE", 55);
  const std::string blank(80, ' ');
  struct Case {
    const char* what;
    Keys keys;            // the keys tried
    int beeps;
    std::string message;  // the message line at the next wait
    Keys after;           // keys that end the command, before the closing F9
  } cases[] = {
      {"colon is no command", {":"}, 1, blank, {}},
      {"a letter is no command", {"x", "\r", ExtKey(shell::kF7), ExtKey(shell::kF10)}, 4, blank, {}},
      {"F3 asks for the summary base", {FKey(3)}, 0, f3message, {kEsc}},
      {"equals sign acts as F3", {"="}, 0, f3message, {kEsc}},
      {"F5 without a summary base asks for one first", {FKey(5)}, 0, f3message, {kEsc}},
      {"F1 edits the file names", {FKey(1)}, 0, f1message, {kEsc}},
      {"semicolon acts as F1", {";"}, 0, f1message, {kEsc}},
      {"F2 edits the printer parameters", {FKey(2)}, 0, f2message, {kEsc}},
      {"less-than acts as F2", {"<"}, 0, f2message, {kEsc}},
  };
  for (const auto& c : cases) {
    Start();
    std::string message;
    shell::FeedKeys(c.keys);
    shell::FeedProbe([&message] { message = kintest::Row(25); });
    Run(c.after);
    EXPECT_EQ(shell::headless.tones, c.beeps) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
    EXPECT_EQ(shell::block.filespec, shell::DefaultSharedBlock().filespec) << c.what;
  }
  // "C" is F9: F9's label lights up, the block goes to the suite menu.
  Start();
  shell::FeedKeys({"C"});
  shell::MainMenu();
  EXPECT_EQ(shell::handover.program, "kinhome");
  EXPECT_EQ(kintest::Cols(21, 8, 9), "F9");
  EXPECT_EQ(kintest::Attr(21, 8), kintest::PairAttr(6));
}

TEST_F(MainMenu, RunningCommandsLabelIsLitUntilTheNextCommand) {
  // The whole program: at each wait, the colour pair of the labels F1-F6 (1
  // plain, 6 lit). F6 without a NAME file waits on the file's message, then
  // on the message that says what makes it.
  kintest::WriteBlock(shell::DefaultSharedBlock());
  std::vector<std::string> lit;
  auto look = [&lit] {
    std::string s;
    for (int row = 14; row <= 19; row++) s += kintest::Attr(row, 8) == kintest::PairAttr(6) ? '6' : '1';
    lit.push_back(s);
  };
  for (const std::string& key : {FKey(2), kEsc, FKey(1), kEsc, FKey(4), kEsc, FKey(6), std::string("x"), std::string("x")}) {
    shell::FeedProbe(look);
    shell::FeedKeys({key});
  }
  shell::FeedProbe(look);
  ASSERT_EQ(kintest::RunProgram({":", FKey(9)}), 0);
  EXPECT_EQ(shell::KeysLeft(), 0u);
  // Waits: menu, F2 editor, menu, F1 editor, menu, option page, menu, F6's two messages, menu.
  EXPECT_EQ(lit, (std::vector<std::string>{"111111", "161111", "111111", "611111", "111111", "111611", "111111",
                                           "111116", "111116", "111111"}));
  EXPECT_EQ(kintest::Cols(14, 8, 9) + kintest::Cols(17, 8, 9) + kintest::Cols(19, 8, 9), "F1F4F6");
  EXPECT_EQ(shell::run.menukey, shell::kF9);
  EXPECT_EQ(shell::headless.tones, 1) << "the colon";
  EXPECT_EQ(kintest::Attr(21, 8), kintest::PairAttr(6));
}

TEST_F(MainMenu, FileNamesAndTheSummaryBase) {
  struct Case {
    const char* what;
    int sbase;          // base before the edit
    Keys edit;          // keys inside the F1 editor, before its ending key
    std::string ender;  // key that ends the editor
    int wantsbase, wantslct, wantfile;
    bool seltabkept, relindexkept;
    std::string letters;  // pairs of A, B, C afterwards
  } cases[] = {
      {"MISC and INDX alone leave the base", 3, Keys{kintest::Keys({Field(1, "X.MSC"), Field(2, "X.IDX")})}, FKey(1), 3,
       5, 9, true, true, "115"},
      {"same name typed again in lower case", 1, Field(0, "kinfolio.nam"), FKey(1), 1, 5, 9, true, true, "511"},
      {"new NAME file drops base A", 1, Field(0, "OTHER.NAM"), FKey(1), 0, 0, 0, false, true, "111"},
      {"new NAME file resets counts without a base", 0, Field(0, "OTHER.NAM"), FKey(1), 0, 0, 0, false, true, "111"},
      {"new NAME file drops base C", 3, Field(0, "OTHER.NAM"), FKey(1), 0, 0, 0, false, true, "111"},
      {"new REL WORK turns C into B", 3, Field(3, "OTHER.REL"), FKey(1), 2, 5, 9, true, false, "151"},
      {"new REL WORK with base A", 1, Field(3, "OTHER.REL"), FKey(1), 1, 5, 9, true, false, "511"},
      {"new REL WORK and SELECT from C", 3, kintest::Keys({Field(3, "OTHER.REL"), Field(4, "OTHER.SEL")}), FKey(1), 0,
       0, 9, true, false, "111"},
      {"new SELECT drops base B", 2, Field(4, "OTHER.SEL"), FKey(1), 0, 0, 9, true, true, "111"},
      {"new SELECT leaves base C", 3, Field(4, "OTHER.SEL"), FKey(1), 3, 5, 9, true, true, "115"},
      {"any ending key stores", 1, Field(0, "OTHER.NAM"), ExtKey(shell::kPgDn), 0, 0, 0, false, true, "111"},
      {"Esc stores nothing", 1, Field(0, "OTHER.NAM"), kEsc, 1, 5, 9, true, true, "511"},
  };
  for (const auto& c : cases) {
    Start();
    shell::run.sbase = static_cast<int16_t>(c.sbase);
    shell::run.slctcnt = 5;
    shell::run.filecnt = 9;
    database::db.seltab.assign(10, -1);
    relationship::rel.relindexok = -1;
    shell::ShowSettings();
    Run(kintest::Keys({{FKey(1)}, c.edit, {c.ender}}));
    EXPECT_EQ(shell::run.sbase, c.wantsbase) << c.what;
    EXPECT_EQ(shell::run.slctcnt, c.wantslct) << c.what;
    EXPECT_EQ(shell::run.filecnt, c.wantfile) << c.what;
    EXPECT_EQ(!database::db.seltab.empty(), c.seltabkept) << c.what;
    EXPECT_EQ(relationship::rel.relindexok != 0, c.relindexkept) << c.what;
    EXPECT_EQ(Letters(), c.letters) << c.what;
    char counts[16];
    std::snprintf(counts, sizeof counts, "%5d of %5d", c.wantslct, c.wantfile);
    EXPECT_EQ(kintest::Cols(9, 64, 77), counts) << c.what;
  }
}

TEST_F(MainMenu, FileNamesStoredAndShownAgainAfterEsc) {
  Run(kintest::Keys({{FKey(1)}, Field(1, "x.msc"), Field(4, "sel.sel"), {FKey(1)}}));
  EXPECT_EQ(shell::block.filespec[4], "X.MSC         ");
  EXPECT_EQ(shell::block.filespec[9], "SEL.SEL       ");
  EXPECT_EQ(shell::block.filespec[2], "KINFOLIO.NAM  ");
  EXPECT_EQ(kintest::Cols(7, 19, 32), "X.MSC         ");

  Start();
  Run(kintest::Keys({{FKey(1)}, Field(0, "typed over"), Field(4, "and here"), {kEsc}}));
  EXPECT_EQ(shell::block.filespec, shell::DefaultSharedBlock().filespec);
  EXPECT_EQ(kintest::Cols(6, 19, 32), "KINFOLIO.NAM  ");
  EXPECT_EQ(kintest::Cols(10, 19, 32), "KINFOLIO.SEL  ");

  // A block with an unpadded and a missing name: both slots take the field's
  // width, and the unpadded name left as it was is no change of NAME file.
  Start();
  shell::block.filespec[2] = "A.NAM";
  shell::block.filespec[4] = "";
  shell::run.sbase = 1;
  shell::ShowSettings();
  Run(kintest::Keys({{FKey(1)}, Field(1, "longer.msc"), {FKey(1)}}));
  EXPECT_EQ(shell::block.filespec[2], "A.NAM         ");
  EXPECT_EQ(shell::block.filespec[4], "LONGER.MSC    ");
  EXPECT_EQ(kintest::Cols(7, 19, 32), "LONGER.MSC    ");
  EXPECT_EQ(shell::run.sbase, 1);
}

// Set-up table for the F2 cases: 1 the default printer, 2 a wide one, 3 not initialised.
void WriteSetupTable() {
  std::vector<writers::PrinterSetup> setups(3);
  setups[0].width = 80;
  setups[0].length = 66;
  setups[1].width = 132;
  setups[1].length = 88;
  setups[1].byte7 = 5;
  setups[1].strings[0] = "WIDE";
  setups[2].initialised = false;
  writers::WriteBytes("KINPRINT.TBL", writers::PrinterSetupBytes(setups));
}

TEST_F(MainMenu, PrinterParameters) {
  // F2 fields in Tab order: pdest 0, psetup 1, fwidth 2, flength 3, foffset 4.
  auto at = [](int n, const std::string& text) {
    Keys k{ExtKey(shell::kHome)};
    for (int i = 0; i < n; i++) k.push_back("\t");
    for (const auto& c : shell::TypeText(text)) k.push_back(c);
    return k;
  };
  struct Case {
    const char* what;
    bool table;     // the set-up table exists
    Keys edit;      // keys inside the F2 editor, then F1
    Keys after;     // keys for prompts after the editor
    std::string shown;     // psetup, fwidth, flength, foffset as shown
    std::string prtstr0;   // printer parameter string afterwards
    std::string prtstr1;
  } cases[] = {
      {"nothing changed", true, {}, {}, "1| 80| 66|  0", {'\x01', '\x00', 'P', 'B'}, ""},
      {"new set-up loaded", true, at(1, "2"), {}, "2|132| 88|  0", {'\x02', '\x05', '\x84', 'X'}, "WIDE"},
      {"typed width wins over the set-up's", true, kintest::Keys({at(1, "2"), at(2, "100")}), {}, "2|100| 88|  0",
       {'\x02', '\x05', 'd', 'X'}, "WIDE"},
      {"width left as it was takes the set-up's", true, kintest::Keys({at(1, "2"), at(2, " 80")}), {},
       "2|132| 88|  0", {'\x02', '\x05', '\x84', 'X'}, "WIDE"},
      {"width 300 is stored modulo 256", true, at(2, "300"), {}, "1| 44| 66|  0", {'\x01', '\x00', ',', 'B'}, ""},
      {"width 0 is ignored", true, at(2, "  0"), {}, "1| 80| 66|  0", {'\x01', '\x00', 'P', 'B'}, ""},
      {"length 4.5 rounds to even", true, at(3, "4.5"), {}, "1| 80|  4|  0", {'\x01', '\x00', 'P', '\x04'}, ""},
      {"offset rounded half to even", true, at(4, "2.5"), {}, "1| 80| 66|  2", {'\x01', '\x00', 'P', 'B'}, ""},
      {"negative offset", true, at(4, "-12"), {}, "1| 80| 66|-12", {'\x01', '\x00', 'P', 'B'}, ""},
      {"set-up 0 loads nothing", true, at(1, "0"), {}, "1| 80| 66|  0", {'\x01', '\x00', 'P', 'B'}, ""},
      {"blank set-up loads nothing", true, at(1, " "), {}, "1| 80| 66|  0", {'\x01', '\x00', 'P', 'B'}, ""},
      {"set-up not initialised", true, at(1, "3"), {"x"}, "1| 80| 66|  0", {'\x01', '\x00', 'P', 'B'}, ""},
      {"set-up beyond the table", true, at(1, "7"), {"x"}, "1| 80| 66|  0", {'\x01', '\x00', 'P', 'B'}, ""},
      {"no table, Esc at the diskette prompt", false, at(1, "2"), {kEsc}, "1| 80| 66|  0",
       {'\x01', '\x00', 'P', 'B'}, ""},
  };
  for (const auto& c : cases) {
    Start();
    std::remove("KINPRINT.TBL");
    if (c.table) WriteSetupTable();
    Run(kintest::Keys({{FKey(2)}, c.edit, {FKey(1)}, c.after}));
    std::string shown = kintest::Cols(6, 70, 70) + "|" + kintest::Cols(7, 53, 55) + "|" + kintest::Cols(7, 66, 68) +
                        "|" + kintest::Cols(8, 66, 68);
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(shell::block.prtstr[0], c.prtstr0) << c.what;
    EXPECT_EQ(shell::block.prtstr[1], c.prtstr1) << c.what;
    EXPECT_EQ(shell::run.psetup, static_cast<uint8_t>(c.prtstr0[0])) << c.what;
    EXPECT_EQ(shell::run.fwidth, static_cast<uint8_t>(c.prtstr0[2])) << c.what;
    EXPECT_EQ(shell::run.flength, static_cast<uint8_t>(c.prtstr0[3])) << c.what;
  }
}

TEST_F(MainMenu, PrinterDestinationStoredOrShownAgainAfterEsc) {
  Run({FKey(2), "l", "p", "t", "2", ":", FKey(1)});
  EXPECT_EQ(shell::block.filespec[0], "LPT2:");
  EXPECT_EQ(kintest::Cols(6, 54, 58), "LPT2:");

  Start();
  Run(kintest::Keys({{FKey(2)}, shell::TypeText("SCRN:9999"), {kEsc}}));
  EXPECT_EQ(shell::block.filespec[0], "LPT1:");
  EXPECT_EQ(kintest::Cols(6, 54, 58) + kintest::Cols(6, 70, 70) + kintest::Cols(7, 53, 55), "LPT1:1 80");
  EXPECT_EQ(shell::run.psetup, 1);

  Start();
  shell::block.filespec[0] = "";  // a block without a destination
  Run({FKey(2), "s", "c", "r", "n", ":", FKey(1)});
  EXPECT_EQ(shell::block.filespec[0], "SCRN:");
}

}  // namespace
