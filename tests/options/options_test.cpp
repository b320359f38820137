// Options: decoding the option string, the three option pages driven with
// scripted keys, the option file from the pages and at start-up, and the
// option string's trip through the shared block file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/name_file.h"
#include "options/option_file.h"
#include "options/option_pages.h"
#include "options/option_string.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/handover.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

using kintest::FolderTest;
using options::opt;

const std::string kDefaults(options::kDefaultOptions);
const std::string kEsc = "\x1b";
// SR N, RR 2, MS Y, PP N, PN Y, FP 5, CH Y, OC N, OS Y, PN N, SR Y, RR 1,
// PW 80, IMG 10, OMG 4, BT 4, BH 5, BF 6, BB 7.
const std::string kEveryValueDiffers("N2YNY\x05\x00" "YNYNY1" "\x50\x00" "\x0a\x04" "4567", 21);

// Rows r1..r2, columns c1..c2 of a recorded grid, one line each.
std::string Part(const kintest::Grid& grid, int r1, int r2, int c1, int c2) {
  std::string s;
  for (int r = r1; r <= r2; r++) s += grid.Row(r).substr(c1 - 1, c2 - c1 + 1) + "\n";
  return s;
}

// Index of the first recorded grid from `from` on for which shows() holds;
// grids.size() when none does.
size_t FirstShowing(const std::function<bool(const kintest::Grid&)>& shows, size_t from = 0) {
  for (size_t i = from; i < kintest::grids.size(); i++)
    if (shows(kintest::grids[i])) return i;
  return kintest::grids.size();
}

// The message line as WriteMessage leaves it.
std::string MessageRow(int col, const std::string& text) {
  std::string row = std::string(col - 1, ' ') + text;
  row.resize(shell::kCols, ' ');
  return row;
}

// The bytes of a valid option file holding options.
std::string OptionFile(const std::string& options) {
  return std::string("KINTALLY") + std::string(13, '\0') + options;
}

// The Save/Load prompt on the message line, and the page-1 SR field.
bool Prompting(const kintest::Grid& g) { return g.Row(25) == MessageRow(27, "Select    1) Save   2) Load"); }
char SR(const kintest::Grid& g) { return g.Row(15)[45]; }

std::string With(std::string s, int pos, char c) {
  s[pos] = c;
  return s;
}

class OptionPages : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
    shell::PaintMainScreen();
    kintest::RecordGrids();
    shell::run.menukey = shell::kF4;
  }
  // Starts from the given accepted options and runs F4 with the keys.
  void Run(const std::string& accepted, const std::vector<std::string>& keys) {
    shell::block.optstr[options::kOptionSlot] = accepted;
    opt.optwork = accepted;
    shell::FeedKeys(keys);
    options::ChangeOptions();
    EXPECT_EQ(shell::KeysLeft(), 0u);
  }
  const std::string& Accepted() { return shell::block.optstr[options::kOptionSlot]; }
};

const std::string kPgUp = shell::ExtKey(shell::kPgUp), kPgDn = shell::ExtKey(shell::kPgDn);
const std::string kTab = "\t", kEnd = shell::ExtKey(shell::kEnd), kCtrlEnd = shell::ExtKey(shell::kCtrlEnd);
const std::string kF1 = shell::FKey(1), kF2 = shell::FKey(2);

// Every decoded value, in the order of the option string.
std::vector<int> Decoded() {
  return std::vector<int>({opt.showlabels, opt.civilrules, opt.marstats, opt.showplaces, opt.pagenums,
                           opt.firstpage, opt.countheads, opt.headnames, opt.onlykids, opt.surnheads, opt.showrelsn,
                           opt.civilsn, opt.pagewidth, opt.inmargin, opt.outmargin, opt.blanktop, opt.blankhead,
                           opt.blankfoot, opt.blankbot});
}

TEST(DecodeOptions, DefaultsAndValuesThatAreNotExactlyYes) {
  options::ResetOptions();
  opt.optwork = kDefaults;
  options::DecodeOptions();
  EXPECT_EQ(Decoded(),
            std::vector<int>({-1, 0, -1, -1, -1, 1, 0, -1, -1, 0, 0, 0, 132, 8, 0, 2, 1, 1, 3}));
  // A string spelled out byte by byte, every value different from its
  // neighbours, so that two positions mixed up cannot pass.
  opt.optwork = kEveryValueDiffers;
  options::DecodeOptions();
  EXPECT_EQ(Decoded(),
            std::vector<int>({0, -1, -1, 0, -1, 5, -1, 0, -1, 0, -1, 0, 80, 10, 4, 4, 5, 6, 7}));
  struct Case {
    int pos;
    char c;
    const int16_t* value;
    int expected;
  } cases[] = {
      {options::kPosRR, '2', &opt.civilrules, -1},
      {options::kPosRR, '3', &opt.civilrules, 0},
      {options::kPosRR2, '2', &opt.civilsn, -1},
      {options::kPosSR, 'y', &opt.showlabels, 0},
      {options::kPosCH, 'Y', &opt.countheads, -1},
      {options::kPosBT, '.', &opt.blanktop, 0},
      {options::kPosBB, '9', &opt.blankbot, 9},
      {options::kPosIMG, '\xc8', &opt.inmargin, 200},
  };
  for (const auto& c : cases) {
    opt.optwork = With(kDefaults, c.pos, c.c);
    options::DecodeOptions();
    EXPECT_EQ(*c.value, c.expected) << "offset " << c.pos << " holding " << c.c;
  }
}

TEST_F(OptionPages, PagesShowTheirValuesAndTypedNumbersComeBackAligned) {
  // Start with an inside margin of 30; type FP "  12" on page 1 and IMG "8"
  // on page 3, visiting the pages with PgUp and PgDn.
  Run(With(kDefaults, options::kPosIMG, 30),
      {kEnd, " ", " ", "1", "2", kPgUp, kTab, kCtrlEnd, "8", kPgDn, kPgDn, kPgDn, kF1});
  const std::string page1 =
      "      Relative Table Options       \n"
      "  Y Show Relation Labels     (Y/N) \n"
      "  1 Rel Rules   (1=Common,2=Civil) \n"
      "                                   \n"
      "     Anc/Desc/Surname Options      \n"
      "  Y Marriage Statistics      (Y/N) \n"
      "  Y Places (Birth/Mar/Death) (Y/N) \n"
      "  Y Print Page Numbers       (Y/N) \n"
      " %s First Page Number            \n"
      "     F1 End F2 File PGUP/PGDN      \n";
  auto Page1 = [&](const char* fp) {
    std::string s = page1;
    return s.replace(s.find("%s"), 2, fp);
  };
  const std::string page2 =
      "     Anc/Desc/Surname Options      \n"
      "                                   \n"
      "  N Count Heads of Family    (Y/N) \n"
      "  Y Print Name of Head of Family   \n"
      "  Y Only With Children       (Y/N) \n"
      "  N Only Heads of Surname    (Y/N) \n"
      "  N Show Relationship        (Y/N) \n"
      "  1 Rel Rules  (1=Common, 2=Civil) \n"
      "                                   \n"
      "     F1 End F2 File PGUP/PGDN      \n";
  auto Page3 = [&](const char* img) {
    return std::string("        Page Format Options        \n"
                       " 132 Page Width (Chars)            \n"
                       "  ") + img + " Inside Margin                 \n"
                       "   0 Outside Margin                \n"
                       "   2 Blank Lines  -  Top      (0-9)\n"
                       "   1 Blank Lines  -  Heading  (0-9)\n"
                       "   1 Blank Lines  -  Footing  (0-9)\n"
                       "   3 Blank Lines  -  Bottom   (0-9)\n"
                       "                                   \n"
                       "     F1 End F2 File PGUP/PGDN      \n";
  };
  // The pages in the order the keys showed them, each found by its panel.
  auto Panel = [](const std::string& want) {
    return [want](const kintest::Grid& g) { return Part(g, 14, 23, 44, 78) == want; };
  };
  const size_t n = kintest::grids.size();
  size_t first = FirstShowing(Panel(Page1("   1")));
  size_t back3 = FirstShowing(Panel(Page3("30")), first);       // PgUp from page 1
  size_t again1 = FirstShowing(Panel(Page1("  12")), back3);    // PgDn from page 3
  size_t then2 = FirstShowing(Panel(page2), again1);
  size_t last3 = FirstShowing(Panel(Page3(" 8")), then2);
  EXPECT_EQ(first, 0u);
  EXPECT_LT(back3, n);
  EXPECT_LT(again1, n);
  EXPECT_LT(then2, n);
  EXPECT_LT(last3, n);
  ASSERT_LT(first, n);
  // The active panel: the two frames in each other's colours, fields in theirs.
  struct Cell {
    int row, col, pair;
  } cells[] = {{1, 1, 10}, {24, 1, 10}, {13, 43, 11}, {24, 79, 11}, {14, 50, 6}, {15, 46, 8},
               {16, 46, 9}, {15, 48, 1}, {22, 45, 9}, {22, 48, 9}, {23, 49, 5}, {23, 52, 6}};
  for (const auto& c : cells)
    EXPECT_EQ(kintest::grids[first].Attr(c.row, c.col), kintest::PairAttr(c.pair)) << c.row << "," << c.col;
  EXPECT_EQ(Accepted(), With(With(kDefaults, options::kPosIMG, 8), options::kPosFP, 12));
  EXPECT_EQ(opt.optwork, Accepted());
  // Back at the menu: the panel is the calculator again, the frame in pair 11.
  EXPECT_EQ(kintest::Attr(1, 1), kintest::PairAttr(11));
  EXPECT_EQ(kintest::Attr(13, 43), kintest::PairAttr(10));
  EXPECT_EQ(kintest::Cols(14, 44, 78), "   ID           NAME               ");
  EXPECT_EQ(kintest::Cols(19, 44, 78), std::string(35, ' '));
}

TEST_F(OptionPages, EditsKeptOrDiscardedByTheEndingKey) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<std::string> keys;
    std::string accepted;
    int tones;
  } cases[] = {
      {"Esc after PgDn discards page 1", kDefaults, {"N", kPgDn, kEsc}, kDefaults, 0},
      {"F1 after PgDn keeps page 1", kDefaults, {"N", kPgDn, kF1}, With(kDefaults, options::kPosSR, 'N'), 0},
      {"PgUp on page 1 edits page 3", kDefaults, {kPgUp, " ", "8", "0", kF1},
       With(With(kDefaults, options::kPosPW, 80), options::kPosPW + 1, 0), 0},
      {"PgDn on page 3 edits page 1", kDefaults, {kPgUp, kPgDn, "N", kF1}, With(kDefaults, options::kPosSR, 'N'), 0},
      {"PgDn on page 1 edits page 2", kDefaults, {kPgDn, "y", kF1}, With(kDefaults, options::kPosCH, 'Y'), 0},
      {"blank FP is 0", kDefaults, {kEnd, kCtrlEnd, kF1}, With(kDefaults, options::kPosFP, 0), 0},
      {"RR 3 is kept as typed", kDefaults, {kTab, "3", kF1}, With(kDefaults, options::kPosRR, '3'), 0},
      {"a dot in a blank-line field", kDefaults, {kPgUp, kTab, kTab, kTab, ".", kF1},
       With(kDefaults, options::kPosBT, '.'), 0},
      {"negative margin stored as 0", kDefaults, {kPgUp, kTab, "-", "5", kF1}, With(kDefaults, options::kPosIMG, 0), 0},
      {"margin 99", kDefaults, {kPgUp, kTab, kTab, "9", "9", kF1}, With(kDefaults, options::kPosOMG, 99), 0},
      {"other key: tone, then Esc discards", kDefaults, {"N", shell::FKey(3), kEsc}, kDefaults, 1},
      {"other key: tone, then F1 keeps", kDefaults, {"N", shell::ExtKey(shell::kDown), kF1},
       With(kDefaults, options::kPosSR, 'N'), 1},
  };
  for (const auto& c : cases) {
    int tones = shell::headless.tones;
    Run(c.start, c.keys);
    EXPECT_EQ(Accepted(), c.accepted) << c.name;
    EXPECT_EQ(opt.optwork, Accepted()) << c.name;
    EXPECT_EQ(shell::headless.tones - tones, c.tones) << c.name;
  }
  // The decoded values of two of them.
  Run(kDefaults, {kTab, "3", kF1});
  options::DecodeOptions();
  EXPECT_EQ(opt.civilrules, 0);
  Run(kDefaults, {kPgUp, kTab, kTab, kTab, ".", kF1});
  options::DecodeOptions();
  EXPECT_EQ(opt.blanktop, 0);
}

TEST_F(OptionPages, EachValueShownAndStoredInItsOwnRow) {
  // Page 3 shows the values of kEveryValueDiffers in their rows; BH typed
  // over lands in the 19th byte and BF in the 20th.
  Run(kEveryValueDiffers, {kPgUp, kTab, kTab, kTab, kTab, "8", "9", kF1});  // a full field moves on
  EXPECT_LT(FirstShowing([](const kintest::Grid& g) {
              return Part(g, 15, 21, 45, 47) == " 80\n 10\n  4\n  4\n  5\n  6\n  7\n";
            }),
            kintest::grids.size());
  std::string want = kEveryValueDiffers;
  want[18] = '8';
  want[19] = '9';
  EXPECT_EQ(Accepted(), want);
}

// Numbers stored wider than their fields: shown as asterisks, and kept
// exactly (in optstr slot 6 and in a saved file) unless typed over.
TEST_F(OptionPages, ValuesNoFieldCanShowAreKeptUnlessTypedOver) {
  std::string wide = kDefaults;
  wide[options::kPosFP] = '\x10';  // first page 10000
  wide[options::kPosFP + 1] = '\x27';
  wide[options::kPosPW] = '\xe8';  // page width 1000
  wide[options::kPosPW + 1] = '\x03';
  wide[options::kPosIMG] = '\x96';  // margins 150 and 255
  wide[options::kPosOMG] = '\xff';
  std::string negative = With(With(kDefaults, options::kPosFP, '\x18'), options::kPosFP + 1, '\xfc');  // -1000
  struct Case {
    const char* name;
    std::string start;
    std::vector<std::string> keys;
    std::string accepted;
  } cases[] = {
      {"every page turned, nothing typed", wide, {kPgDn, kPgDn, kPgDn, kF1}, wide},
      {"page 3 visited both ways", wide, {kPgUp, kPgUp, kPgUp, kPgUp, kF1}, wide},
      {"a negative first page too wide", negative, {kPgDn, kPgDn, kPgDn, kF1}, negative},
      {"saved with F2, nothing typed", wide, {kPgUp, kF2, "1", kEsc}, wide},
      {"FP typed over", wide, {kEnd, kCtrlEnd, "7", kF1}, With(With(wide, options::kPosFP, 7), options::kPosFP + 1, 0)},
      {"IMG typed over", wide, {kPgUp, kTab, kCtrlEnd, "9", kF1}, With(wide, options::kPosIMG, 9)},
  };
  for (const auto& c : cases) {
    std::remove("KINTALLY.OPT");
    Run(c.start, c.keys);
    EXPECT_EQ(Accepted(), c.accepted) << c.name;
    if (c.keys[1] == kF2) {
      EXPECT_EQ(kintest::ReadFile("KINTALLY.OPT"), OptionFile(c.accepted)) << c.name;
    }
  }
  // What the fields show: asterisks filling each field, the labels untouched.
  kintest::grids.clear();
  Run(wide, {kPgUp, kEsc});
  auto Showing = [](int r1, int r2, const std::string& want) {
    return FirstShowing([&](const kintest::Grid& g) { return Part(g, r1, r2, 44, 78) == want; });
  };
  EXPECT_LT(Showing(22, 22, " **** First Page Number            \n"), kintest::grids.size());
  EXPECT_LT(Showing(15, 17,
                    " *** Page Width (Chars)            \n"
                    "  ** Inside Margin                 \n"
                    "  ** Outside Margin                \n"),
            kintest::grids.size());
}

// Options saved and loaded from the pages with F2.
class OptionFilePrompt : public OptionPages {};

TEST_F(OptionFilePrompt, SaveChangeLoadShowsTheSavedValueAtOnce) {
  writers::WriteText("KINTALLY.OPT", OptionFile(With(kDefaults, options::kPosBB, '7')));
  // SR := N, save; SR := Y; load: the page shows N again; Esc keeps the load.
  Run(kDefaults, {"N", kF2, "1", "Y", kF2, "2", kEsc});
  const std::string saved = With(kDefaults, options::kPosSR, 'N');
  EXPECT_EQ(kintest::ReadFile("KINTALLY.OPT"), OptionFile(saved));
  EXPECT_EQ(kintest::FolderNames(), std::vector<std::string>{"KINTALLY.OPT"});  // no temporary left
  // The prompt over SR changed back to Y, then the loaded N with the line blanked.
  size_t before = FirstShowing([](const kintest::Grid& g) { return Prompting(g) && SR(g) == 'Y'; });
  size_t after = FirstShowing([](const kintest::Grid& g) { return SR(g) == 'N' && g.Row(25) == std::string(80, ' '); },
                              before);
  EXPECT_LT(before, kintest::grids.size());
  EXPECT_LT(after, kintest::grids.size());
  EXPECT_EQ(Accepted(), saved);
  EXPECT_EQ(shell::headless.tones, 0);
}

TEST_F(OptionFilePrompt, SaveKeepsTheFilesModeAndWritesThroughItsSymlink) {
  std::filesystem::create_directory("shared");
  writers::WriteText("shared/kintally.opt", OptionFile(kDefaults));
  std::filesystem::permissions("shared/kintally.opt", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write);
  std::filesystem::create_symlink("shared/kintally.opt", "KINTALLY.OPT");
  Run(kDefaults, {"N", kF2, "1", kEsc});
  EXPECT_TRUE(std::filesystem::is_symlink("KINTALLY.OPT"));
  EXPECT_EQ(kintest::ReadFile("shared/kintally.opt"), OptionFile(With(kDefaults, options::kPosSR, 'N')));
  EXPECT_EQ(std::filesystem::status("shared/kintally.opt").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(OptionFilePrompt, OtherKeysKeepThePromptAndEscLeavesIt) {
  Run(kDefaults, {"N", kF2, "3", shell::FKey(1), kEsc, kEsc});
  // F2, then "3" and F1 refused: three waits at the prompt; Esc blanks the line.
  EXPECT_EQ(std::count_if(kintest::grids.begin(), kintest::grids.end(), Prompting), 3);
  ASSERT_FALSE(kintest::grids.empty());
  EXPECT_EQ(kintest::grids.back().Row(25), std::string(80, ' '));
  EXPECT_EQ(Accepted(), kDefaults);
  EXPECT_FALSE(kintest::FileExists("KINTALLY.OPT"));
}

TEST_F(OptionFilePrompt, LoadFailuresShowTheirMessageAndThePromptReturns) {
  const std::string invalid = "Invalid Option File KINTALLY.OPT...";
  struct Case {
    const char* name;
    int kind;  // 0 absent, 1 file with the bytes below, 2 a folder
    std::string bytes;
    int col;
    std::string message;
  } cases[] = {
      {"absent", 0, "", 23, invalid},
      {"empty", 1, "", 23, invalid},
      {"byte 1 after the signature", 1, "KINTALLY\x01" + std::string(12, '\0') + kDefaults, 23, invalid},
      {"lower-case signature", 1, "kintally" + std::string(13, '\0') + kDefaults, 23, invalid},
      {"no options record", 1, "KINTALLY" + std::string(13, '\0'), 23, invalid},
      {"a folder of that name", 2, "", 25, "Unable to Open KINTALLY.OPT..."},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all("KINTALLY.OPT");
    if (c.kind == 1) writers::WriteText("KINTALLY.OPT", c.bytes);
    if (c.kind == 2) std::filesystem::create_directory("KINTALLY.OPT");
    kintest::grids.clear();
    int tones = shell::headless.tones;
    Run(kDefaults, {"N", kF2, "2", "x", kEsc, kEsc});
    // The message, then the prompt again over the page as it was.
    size_t shown = FirstShowing([&c](const kintest::Grid& g) { return g.Row(25) == MessageRow(c.col, c.message); });
    size_t prompt = FirstShowing([](const kintest::Grid& g) { return Prompting(g) && SR(g) == 'N'; }, shown);
    EXPECT_LT(shown, kintest::grids.size()) << c.name;
    EXPECT_LT(prompt, kintest::grids.size()) << c.name;
    EXPECT_EQ(shell::headless.tones - tones, 1) << c.name;
    EXPECT_EQ(Accepted(), kDefaults) << c.name;
    EXPECT_EQ(kintest::FileExists("KINTALLY.OPT"), c.kind != 0) << c.name;
    EXPECT_EQ(database::db.fileok, 0) << c.name;
  }
}

TEST_F(OptionFilePrompt, FailedSaveKeepsTheOldFileWhole) {
  // The new file cannot be written whole, as on a full disk.
  const std::string old = OptionFile(With(kDefaults, options::kPosBB, '7'));
  writers::WriteText("KINTALLY.OPT", old);
  {
    kintest::FileSizeLimit full(16);
    Run(kDefaults, {"N", kF2, "1", "x", kEsc, kEsc});
  }
  size_t shown = FirstShowing([](const kintest::Grid& g) { return g.Row(25) == MessageRow(25, "Unable to Open KINTALLY.OPT..."); });
  EXPECT_LT(shown, kintest::grids.size());
  EXPECT_LT(FirstShowing(Prompting, shown), kintest::grids.size());
  EXPECT_EQ(shell::headless.tones, 1);
  EXPECT_EQ(kintest::ReadFile("KINTALLY.OPT"), old);
  EXPECT_EQ(Accepted(), kDefaults);
  EXPECT_EQ(database::db.fileok, 0);
}

// Options at start-up, through the menu, and in the shared block file.
class OptionsAcrossTheProgram : public kintest::FolderTest {};

TEST_F(OptionsAcrossTheProgram, StartUpTakesTheBlockOrTheDefaultsOverriddenByTheFile) {
  const std::string inblock = With(kDefaults, options::kPosPP, 'N');
  const std::string infile = With(kDefaults, options::kPosMS, 'N');
  struct Case {
    const char* name;
    std::string optstr;  // slot 6 as received
    int kind;            // 0 no file, 1 the bytes below, 2 a folder
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"nothing anywhere", "", 0, "", kDefaults},
      {"21 characters in the block", inblock, 1, OptionFile(infile), inblock},
      {"a short block string", "Y1Y", 1, OptionFile(infile), infile},
      {"an invalid file", "", 1, "KINTALLY\x01" + std::string(12, '\0') + infile, kDefaults},
      {"an unreadable file", "", 2, "", kDefaults},
  };
  for (const auto& c : cases) {
    kintest::ResetAll();
    std::filesystem::remove_all("KINTALLY.OPT");
    if (c.kind == 1) writers::WriteText("KINTALLY.OPT", c.bytes);
    if (c.kind == 2) std::filesystem::create_directory("KINTALLY.OPT");
    shell::block = shell::DefaultSharedBlock();
    shell::block.optstr[options::kOptionSlot] = c.optstr;
    std::string before = kintest::Screen();
    options::InitOptions();
    EXPECT_EQ(opt.optwork, c.expected) << c.name;
    EXPECT_EQ(shell::block.optstr[options::kOptionSlot], c.expected) << c.name;
    EXPECT_EQ(kintest::Screen(), before) << c.name;
    EXPECT_EQ(shell::headless.tones, 0) << c.name;
    EXPECT_EQ(shell::headless.next, 0u) << c.name;
    EXPECT_EQ(kintest::FileExists("KINTALLY.OPT"), c.kind != 0) << c.name;
    if (c.kind == 1) {
      EXPECT_EQ(kintest::ReadFile("KINTALLY.OPT"), c.bytes) << c.name;
    }
  }
}

TEST_F(OptionsAcrossTheProgram, OptionsAcceptedFromTheMenuGoBackToTheSuite) {
  kintest::WriteBlock(shell::DefaultSharedBlock());  // without an option string
  ASSERT_EQ(kintest::RunProgram({shell::FKey(4), "N", kF1, shell::FKey(9)}), 0);
  EXPECT_EQ(shell::handover.program, "kinhome");
  std::string error;
  ASSERT_EQ(shell::LoadSharedBlock("KINFOLIO.BLK", error), 1) << error;
  EXPECT_EQ(shell::block.optstr[options::kOptionSlot], With(kDefaults, options::kPosSR, 'N'));
}

TEST_F(OptionsAcrossTheProgram, OptionStringSurvivesTheSharedBlockFile) {
  shell::block = shell::DefaultSharedBlock();
  std::string options = kDefaults;  // holds the bytes 0, 1, 8 and 132
  options[options::kPosSR] = '\x1b';
  options[options::kPosBB] = '\n';
  shell::block.optstr[options::kOptionSlot] = options;
  ASSERT_TRUE(shell::SaveSharedBlock("KINFOLIO.BLK"));
  shell::ResetSharedBlock();
  std::string error;
  ASSERT_EQ(shell::LoadSharedBlock("KINFOLIO.BLK", error), 1) << error;
  EXPECT_EQ(shell::block.optstr[options::kOptionSlot], options);
}

}  // namespace
