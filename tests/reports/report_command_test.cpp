// F5 as the user meets it: every question on the message line, every refusal,
// and the report it writes, run through the main menu on scripted keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/option_string.h"
#include "pages/page_engine.h"
#include "reports/report_command.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/forms.h"
#include "shell/handover.h"
#include "shell/main_menu.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"
#include "tests/support/report_text.h"

namespace {

using shell::FKey;
using Keys = std::vector<std::string>;
const std::string kEsc = "\x1b";

// The family of the test support, with a MISC file and an INDEX file in
// surname order (ASH, ELM, OAK).
class ReportCommand : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    Prepare();
  }
  // Start-up on the main screen and the fixture files written afresh.
  void Prepare() {
    kintest::StartUpHeadless();
    shell::run.blockfile = "KINFOLIO.BLK";
    shell::ClearBox(shell::kScreenBox);
    shell::PaintMainScreen();
    kintest::WriteFamily();
    writers::WriteBytes("KINFOLIO.MSC", writers::MiscFileBytes(writers::MiscFile{}));
    writers::IndexFile index;
    index.entries = {8, 7, 1, 2, 3, 4, 5, 6};
    writers::WriteBytes("KINFOLIO.IDX", writers::IndexFileBytes(index));
    shell::block.prtstr[3] = "\r\n";
    shell::block.prtstr[4] = "\f";
  }
  // before (base A by default), F5, keys, then F9; every key must be taken.
  void Run(const Keys& keys, const Keys& before = {FKey(3), "a"}) {
    kintest::RecordGrids();
    waitsbefore = before.size() + 1;
    shell::FeedKeys(kintest::Keys({before, {FKey(5)}, keys, {FKey(9)}}));
    shell::MainMenu();
    EXPECT_EQ(shell::KeysLeft(), 0u);
  }
  // Row 25 at every wait after F5 up to the menu's wait for F9.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> rows;
    for (size_t i = waitsbefore; i + 1 < kintest::grids.size(); i++) rows.push_back(kintest::grids[i].Row(25));
    return rows;
  }
  size_t waitsbefore = 0;
};

// Row 25 with text from column col.
std::string Message(int col, const std::string& text) {
  std::string row = std::string(col - 1, ' ') + text;
  row.resize(80, ' ');
  return row;
}

const std::string kKind = Message(16, "Select  1)Surname Summary  2)Relationship Summary");
const std::string kDest = Message(20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE");
const std::string kFileName = Message(21, "Enter REPORT File Name: KINTALLY.RPT");
const std::string kStart = Message(23, "Start at Beginning of Report? (Y/N)");
const std::string kEnd = Message(32, "END of REPORT...");

// A relative work file of the root's descendants only, in which the
// grandson is listed twice.
writers::RelWorkFile DescendantsWithRepeat() {
  writers::RelWorkFile f;
  f.descgens = 2;
  f.ancestors = {{.ancval = 1, .ancid = 1,
                  .blocks = {{.blklev = 0, .entries = {{.entid = 1}}},
                             {.blklev = 1, .entries = {{.entid = 3, .up = 0}}},
                             {.blklev = 2, .entries = {{.entid = 4, .up = 0}, {.entid = 4, .up = 0}}}}}};
  return f;
}

void WriteRelatives(const writers::RelWorkFile& f) { writers::WriteBytes("KINFOLIO.REL", writers::RelWorkFileBytes(f)); }

TEST_F(ReportCommand, QuestionsAndRefusals) {
  struct Case {
    const char* what;
    void (*setup)();
    Keys before;
    Keys keys;
    std::vector<std::string> prompts;  // row 25 at each wait after F5
    int beeps;
  } cases[] = {
      {"Esc at the report kind", [] {}, {FKey(3), "a"}, {kEsc}, {kKind}, 0},
      {"other keys at the report kind sound the tone", [] {}, {FKey(3), "a"}, {"3", "s", shell::FKey(1), kEsc},
       {kKind, kKind, kKind, kKind}, 3},
      {"without a summary base F5 asks for one", [] {}, {}, {"a", kEsc},
       {Message(26, "Enter A-C for Selection BASE"), kKind}, 0},
      {"no individuals selected",
       [] { kintest::WriteNameFile(writers::NameFile{}); }, {FKey(3), "a", " "}, {" "},
       {Message(27, "No Individuals Selected...")}, 0},
      {"the Surname summary needs an INDEX sorted on surname",
       [] {
         writers::IndexFile index;
         index.sortkeys = {512};
         index.entries = {8, 7, 1, 2, 3, 4, 5, 6};
         writers::WriteBytes("KINFOLIO.IDX", writers::IndexFileBytes(index));
       },
       {FKey(3), "a"}, {"1", " "}, {kKind, Message(17, "Primary Sort field for INDEX must be Surname...")}, 0},
      {"a relative work file that cannot be used shows its reader's message",
       [] { writers::WriteText("KINFOLIO.REL", "W"); }, {FKey(3), "a"}, {"2", " "},
       {kKind, Message(29, "Invalid Work File...")}, 0},
      {"relatives on both sides: the Relative table, no duplicate question", [] {}, {FKey(3), "a"}, {"2", kEsc},
       {kKind, kDest}, 0},
      {"descendants listed twice: the duplicate question", [] { WriteRelatives(DescendantsWithRepeat()); },
       {FKey(3), "a"}, {"2", kEsc}, {kKind, Message(17, "Include Report of Duplicate Descendants?  (Y/N)")}, 0},
      {"a printer offset: no duplicate question",
       [] {
         WriteRelatives(DescendantsWithRepeat());
         shell::run.foffset = 5;
       },
       {FKey(3), "a"}, {"2", kEsc}, {kKind, kDest}, 0},
      {"page width below the report's: N ends the command",
       [] { options::SetOptionInt16(options::kPosPW, 80); }, {FKey(3), "a"}, {"1", "n"},
       {kKind, Message(10, "Page Width is 80 but Report Width is 123 ...Continue? (Y/N)")}, 0},
      {"forms width: keys other than Y, N, A sound the tone",
       [] {}, {FKey(3), "a"}, {"1", "3", "\r", "x", "N"},
       {kKind, kDest, kFileName, Message(8, "Forms Width is 80 but Required Width is 132 ...Continue? (Y/N/A)"),
        Message(8, "Forms Width is 80 but Required Width is 132 ...Continue? (Y/N/A)")},
       1},
      {"Esc at the print range", [] {}, {FKey(3), "a"}, {"1", "3", "\r", "y", kEsc},
       {kKind, kDest, kFileName, Message(8, "Forms Width is 80 but Required Width is 132 ...Continue? (Y/N/A)"),
        kStart},
       0},
  };
  for (const auto& c : cases) {
    Prepare();
    c.setup();
    shell::block.optstr[options::kOptionSlot] = options::opt.optwork;
    int beeps = shell::console.beeps;
    Run(c.keys, c.before);
    EXPECT_EQ(Prompts(), c.prompts) << c.what;
    EXPECT_EQ(shell::console.beeps - beeps, c.beeps) << c.what;
  }
}

}  // namespace
