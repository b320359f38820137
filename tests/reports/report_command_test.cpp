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
  // Base A, then F5 and keys, then F9; every key must be taken.
  void Run(const Keys& keys) {
    kintest::RecordGrids();
    shell::FeedKeys(kintest::Keys({{FKey(3), "a", FKey(5)}, keys, {FKey(9)}}));
    shell::MainMenu();
    EXPECT_EQ(shell::KeysLeft(), 0u);
  }
  // Row 25 at every wait from the one after base A on.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> rows;
    for (size_t i = 2; i < kintest::grids.size(); i++) rows.push_back(kintest::grids[i].Row(25));
    return rows;
  }
};

TEST_F(ReportCommand, Scratch) {
  Run({"1", "3", "\r", "Y", "Y", "N", " "});
  for (auto& p : Prompts()) std::cout << "[" << p << "]\n";
  std::cout << kintest::Render(kintest::ReadFile("KINTALLY.RPT"));
}

}  // namespace
