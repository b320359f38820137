// Field editor: any keys on an option page holding any values, then on the
// message line's ID field. The editor writes inside its window only: every
// cell outside it is as it was.
#include <string>
#include <vector>

#include "options/option_pages.h"
#include "options/option_string.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/field_editor.h"
#include "shell/forms.h"
#include "shell/main_screen.h"
#include "tests/fuzz/support.h"
#include "tests/support/kintest.h"

namespace {

constexpr size_t kHead = 1 + options::kOptionLength;  // page number, option string

// The grid's cells outside rows r1-r2, columns c1-c2.
std::vector<shell::Cell> Outside(int r1, int r2, int c1, int c2) {
  std::vector<shell::Cell> cells;
  for (int r = 1; r <= shell::kRows; r++)
    for (int c = 1; c <= shell::kCols; c++)
      if (r < r1 || r > r2 || c < c1 || c > c2) cells.push_back(shell::console.cells[r - 1][c - 1]);
  return cells;
}

bool Same(const std::vector<shell::Cell>& a, const std::vector<shell::Cell>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (a[i].ch != b[i].ch || a[i].attr != b[i].attr) return false;
  return true;
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  const std::string defaults(options::kDefaultOptions);
  return {
      std::string(1, '\1') + defaults + "N\033[B\033[B\t12\033[6~",          // page 1: letters, arrows, FP
      std::string(1, '\3') + defaults + " 80\t-5\t\033[1;5F9\033[H\x7f\033[3~\r",  // page 3: numbers, minus
      std::string(1, '\2') + defaults + "yy\033[Zn\033[2~q\033OP",           // page 2: Shift-Tab, Ins, F1
      std::string(1, '\1') + defaults + "\033" "4711\x08\x08" "2\r",          // then the ID field
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHead) return 0;
  kintest::StartUpHeadless();
  shell::headless.endkeys = 8;
  shell::PaintMainScreen();
  options::opt.optwork = fuzz::Bytes(data + 1, options::kOptionLength);
  options::ShowOptionPage(data[0] % 3 + 1);
  shell::FeedKeys(fuzz::KeysOf(fuzz::Bytes(data + kHead, size - kHead)));
  const shell::FieldList& list = shell::kOptionFields[options::opt.optpage - 1];
  shell::SetEditWindow(list.winrow1, list.winrow2, list.wincol1, list.wincol2, list.startrow, list.startcol);
  std::vector<shell::Cell> before = Outside(list.winrow1, list.winrow2, list.wincol1, list.wincol2);
  shell::EditFields();
  fuzz::Require(Same(Outside(list.winrow1, list.winrow2, list.wincol1, list.wincol2), before),
                "the option page's editor writes inside its window only");
  options::StorePageFields();
  // The rest of the keys on the one-row ID field of the message line.
  shell::SetColor(9);
  shell::Locate(25, 46, 0);
  shell::Print("     ");
  before = Outside(25, 25, 46, 50);
  shell::editor.currow = 25;
  shell::editor.wincol1 = 46;
  shell::editor.wincol2 = 50;
  shell::EditLine();
  fuzz::Require(Same(Outside(25, 25, 46, 50), before), "the line editor writes inside its field only");
  return 0;
}
