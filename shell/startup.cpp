// Start-up sequence: take the shared block or hand over to the initialiser,
// prepare the run state, paint, and enter the main menu.
#include "shell/startup.h"

#include <cstdio>
#include <string>

#include "options/option_string.h"
#include "relationship/display.h"
#include "shell/command_line.h"
#include "shell/console.h"
#include "shell/forms.h"
#include "shell/handover.h"
#include "shell/main_menu.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

static int Number(const std::string& digits) {
  int v = 0;
  for (char c : digits)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return v;
}

void PrepareRunState() {
  // The byte the cells of pair 1 carry, also when the block's colours lie
  // outside the tables' ranges: the field editor compares cells with it.
  run.normattr = static_cast<int16_t>(static_cast<uint8_t>(MakeAttr(block.fgcolor[1], block.bgcolor[1])));
  for (int i = 0; i < 13; i++) run.monthname[i] = kMonthNames[i];
  std::string date = SystemDate();  // MM-DD-YYYY
  run.dateyr = static_cast<int16_t>(Number(date.substr(date.size() - 4)));
  run.datemd = static_cast<int16_t>(Number(date.substr(0, 2)) * 100 + Number(date.substr(3, 2)));
  run.today = relationship::FormatDateDMY(run.dateyr, run.datemd);
  const std::string& p = block.prtstr[kPrtParams];
  run.psetup = static_cast<uint8_t>(p[0]);
  run.fwidth = static_cast<uint8_t>(p[2]);
  run.flength = static_cast<uint8_t>(p[3]);
  run.foffset = 0;
  run.sbase = run.filecnt = run.slctcnt = 0;
  options::InitOptions();
}

// The pairs that paint the same attribute as pair 1, normal text, among the
// input-field pairs (8 text, 9 numbers): "1 and 8", "1 and 9", "1, 8 and 9";
// "" when neither does. The field editor finds fields by their colour, so
// with such a pair it finds none.
static std::string PairsLikeNormal() {
  auto attr = [](int pair) { return static_cast<uint8_t>(MakeAttr(block.fgcolor[pair], block.bgcolor[pair])); };
  bool text = attr(8) == attr(1), numbers = attr(9) == attr(1);
  if (text && numbers) return "1, 8 and 9";
  if (text || numbers) return text ? "1 and 8" : "1 and 9";
  return "";
}

// No block: the initialiser makes one. The missing file's path goes with it
// so the new block lands where this program was told to look.
static int HandToInitialiser(const std::string& path) {
  std::vector<std::string> args;
  if (!path.empty()) args.push_back(path);
  if (StartProgram("kinprep", args)) return 0;
  std::fprintf(stderr, "kintally: no shared block was received and kinprep cannot be started\n");
  return 1;
}

int RunKintally(int argc, char** argv, std::string (*startconsole)()) {
  if (WantsCommandLine(argc, argv)) return RunCommandLine(argc, argv);
  std::string path = argc > 1 ? argv[1] : "";
  if (path.empty()) return HandToInitialiser(path);
  std::string error;
  int got = LoadSharedBlock(path, error);
  if (got < 0) {
    std::fprintf(stderr, "kintally: shared block file %s: %s\n", ShownText(path).c_str(), error.c_str());
    return 2;
  }
  if (got == 0 || block.beepfreq == 0) return HandToInitialiser(path);
  std::string pairs = PairsLikeNormal();
  if (!pairs.empty()) {
    std::fprintf(stderr,
                 "kintally: shared block file %s: colour pairs %s show the same colours, so input fields "
                 "cannot be told from normal text\n",
                 ShownText(path).c_str(), pairs.c_str());
    return 2;
  }
  run.blockfile = path;
  if (startconsole) {
    const std::string problem = startconsole();
    if (!problem.empty()) {
      std::fprintf(stderr, "kintally: %s\n", problem.c_str());
      return 2;
    }
  }
  PrepareRunState();
  ClearBox(kScreenBox);
  PaintMainScreen();
  MainMenu();
  return 0;
}

}  // namespace shell
