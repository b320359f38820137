// The field editor, one row per key behaviour, on a small window of fields
// painted in the upper-case and numeric colours on a blank screen:
//
//   row 5:  cols 12-15 pair 8 "ABCD"    cols 20-22 pair 9 "123"
//   row 6:  no field
//   row 7:  cols 25-33 pair 8 "WXYZ12345" (the window ends at column 30)
//
// Window rows 5-7, columns 10-30. Each case's screen is shown as the three
// fields' cells "row5 f1|row5 f2|row7 cols 25-30", plus the cells 31-33 beyond
// the window edge.
#include <gtest/gtest.h>

#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/field_editor.h"
#include "tests/support/kintest.h"

namespace {

using shell::ExtKey;
using shell::FKey;

const std::string kEsc = "\x1b", kTab = "\t", kEnter = "\r";

// A field is nothing more than a run of cells in a field colour, so the screen is first cleared in
// pair 1 to leave no field but those painted here. Pair 9 is still the current colour at the end,
// which TypedCharactersTakeTheFieldsColours relies on.
void PaintWindow() {
  shell::SetColor(1);
  shell::Cls();
  shell::SetColor(8);
  shell::Locate(5, 12);
  shell::Print("ABCD");
  shell::Locate(7, 25);
  shell::Print("WXYZ12345");
  shell::SetColor(9);
  shell::Locate(5, 20);
  shell::Print("123");
}

// The last part reads cells 31 to 33, outside the window but in the same painted run, so that a
// key that writes or shifts past the edge shows up as a change to "345".
std::string Fields() {
  return kintest::Cols(5, 12, 15) + "|" + kintest::Cols(5, 20, 22) + "|" + kintest::Cols(7, 25, 30) + "|" +
         kintest::Cols(7, 31, 33);
}

class FieldEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    kintest::StartUpHeadless();
    PaintWindow();
  }
};

const std::string kUntouched = "ABCD|123|WXYZ12|345";

// The last key has to end the editor: with a key too few the script runs out and stops the test
// program, and with one too many KeysLeft is not 0.
struct Case {
  const char* what;
  std::vector<std::string> keys;  // the keys, ending with the one that ends the editor
  std::string fields;             // the fields afterwards
  int row, col;                   // where the cursor ends
  int keycode;
  int beeps;
};

TEST_F(FieldEditor, KeysInAWindowOfSeveralRows) {
  // Typing past a field's last column goes on to the next field. In the first numeric case A and a
  // are refused with a beep each, then three accepted characters fill columns 20 to 22 and the
  // cursor lands at row 7, column 25. Right does not move on in that way: from column 12 three
  // presses reach 15 and the fourth beeps. In the field cut by the edge, Del shifts only up to
  // column 30, so WXYZ12 becomes XYZ12 and a blank, and the 3 beyond is not pulled in.
  const Case cases[] = {
      {"typing overwrites, upper case", {"x", "y", kEsc}, "XYCD|123|WXYZ12|345", 5, 14, 27, 0},
      {"typing the last column moves on", {"w", "x", "y", "z", kEsc}, "WXYZ|123|WXYZ12|345", 5, 20, 27, 0},
      {"numeric field refuses letters", {kTab, "A", "a", "-", ".", ":", kEsc}, "ABCD|-.:|WXYZ12|345", 7, 25, 27, 2},
      {"numeric field takes blank and ( to :", {kTab, " ", "(", kEsc}, "ABCD| (3|WXYZ12|345", 5, 22, 27, 0},
      {"control character refused", {"\x01", "\x7f", kEsc}, "\x7f" "BCD|123|WXYZ12|345", 5, 13, 27, 1},
      {"field cut at the window edge", {ExtKey(shell::kEnd), "a", "b", "c", "d", "e", "f", kEsc},
       "ABCD|123|ABCDEF|345", 5, 12, 27, 0},
      {"Tab from the last field wraps", {ExtKey(shell::kEnd), kTab, kEsc}, kUntouched, 5, 12, 27, 0},
      {"Shift-Tab from the first field wraps", {ExtKey(shell::kShiftTab), kEsc}, kUntouched, 7, 25, 27, 0},
      {"Shift-Tab to the field before", {kTab, ExtKey(shell::kShiftTab), kEsc}, kUntouched, 5, 12, 27, 0},
      {"Enter goes to the next row with a field", {kEnter, kEsc}, kUntouched, 7, 25, 27, 0},
      {"Enter on the last row wraps to the top", {kEnter, kEnter, kEsc}, kUntouched, 5, 12, 27, 0},
      {"Home goes to the first field", {ExtKey(shell::kEnd), ExtKey(shell::kHome), kEsc}, kUntouched, 5, 12, 27, 0},
      {"End goes to the last field's first column", {"x", ExtKey(shell::kEnd), kEsc}, "XBCD|123|WXYZ12|345", 7, 25, 27,
       0},
      {"Right stops at the last column", {ExtKey(shell::kRight), ExtKey(shell::kRight), ExtKey(shell::kRight),
                                          ExtKey(shell::kRight), kEsc},
       kUntouched, 5, 15, 27, 1},
      {"28 is Right, 29 is Left", {"\x1c", "\x1c", "\x1d", kEsc}, kUntouched, 5, 13, 27, 0},
      {"Left and Backspace stop at the first column", {ExtKey(shell::kLeft), "\b", kEsc}, kUntouched, 5, 12, 27, 2},
      {"Backspace deletes nothing", {ExtKey(shell::kRight), "\b", kEsc}, kUntouched, 5, 12, 27, 0},
      {"Del pulls the rest left", {ExtKey(shell::kRight), ExtKey(shell::kDel), kEsc}, "ACD |123|WXYZ12|345", 5, 13, 27,
       0},
      {"Del at the last column blanks it only",
       {ExtKey(shell::kRight), ExtKey(shell::kRight), ExtKey(shell::kRight), ExtKey(shell::kDel), kEsc},
       "ABC |123|WXYZ12|345", 5, 15, 27, 0},
      {"Del in a field cut by the window edge", {ExtKey(shell::kEnd), ExtKey(shell::kDel), kEsc},
       "ABCD|123|XYZ12 |345", 7, 25, 27, 0},
      {"Ctrl-End at the first column blanks the field", {ExtKey(shell::kCtrlEnd), kEsc}, "    |123|WXYZ12|345", 5, 12,
       27, 0},
      {"Ctrl-End blanks from the cursor", {ExtKey(shell::kRight), ExtKey(shell::kCtrlEnd), kEsc},
       "A   |123|WXYZ12|345", 5, 13, 27, 0},
      {"F1 ends with 59", {"x", FKey(1)}, "XBCD|123|WXYZ12|345", 5, 13, 59, 0},
      {"F10 ends with 68", {FKey(10)}, kUntouched, 5, 12, 68, 0},
      {"Up ends with 72", {kTab, ExtKey(shell::kUp)}, kUntouched, 5, 20, 72, 0},
      {"Down ends with 80", {ExtKey(shell::kDown)}, kUntouched, 5, 12, 80, 0},
      {"PgUp ends with 73", {ExtKey(shell::kPgUp)}, kUntouched, 5, 12, 73, 0},
      {"PgDn ends with 81", {ExtKey(shell::kPgDn)}, kUntouched, 5, 12, 81, 0},
      {"Ins ends with 82", {ExtKey(shell::kIns)}, kUntouched, 5, 12, 82, 0},
  };
  for (const auto& c : cases) {
    // The fixture has set up only the first case. Starting again here clears the typed text and
    // the count of tones, which is compared with the beeps of one case alone.
    kintest::StartUpHeadless();
    PaintWindow();
    shell::SetEditWindow(5, 7, 10, 30, 5, 12);
    shell::FeedKeys(c.keys);
    shell::EditFields();
    EXPECT_EQ(Fields(), c.fields) << c.what;
    EXPECT_EQ(shell::editor.currow, c.row) << c.what;
    EXPECT_EQ(shell::editor.curcol, c.col) << c.what;
    EXPECT_EQ(shell::editor.keycode, c.keycode) << c.what;
    EXPECT_EQ(shell::headless.tones, c.beeps) << c.what;
    EXPECT_EQ(shell::KeysLeft(), 0u) << c.what;
    // Row 6 has no field, so Enter and Tab must pass over it without writing there.
    EXPECT_EQ(kintest::Row(6), std::string(80, ' ')) << c.what;
  }
}

TEST_F(FieldEditor, TypedCharactersTakeTheFieldsColours) {
  // The cursor starts in the numeric field. The check at row 7 is the telling one: the current
  // colour is still pair 9 from PaintWindow, so a Q printed in that colour instead of the field's
  // own would fail.
  shell::SetEditWindow(5, 7, 10, 30, 5, 20);
  shell::FeedKeys({"9", ExtKey(shell::kEnd), "q", kEsc});
  shell::EditFields();
  EXPECT_EQ(kintest::Attr(5, 20), kintest::PairAttr(9));
  EXPECT_EQ(kintest::Attr(7, 25), kintest::PairAttr(8));
  EXPECT_EQ(kintest::Cols(7, 25, 25), "Q");
  // On return the current field is the last one, ready for ReadFieldText.
  shell::ReadFieldText();
  // The text stops at the window edge, column 30, although the painted run goes on to 33.
  EXPECT_EQ(shell::editor.fldtext, "QXYZ12");
}

TEST_F(FieldEditor, OneRowWindow) {
  // EditLine stays on one row, so Enter has no next row to go to and ends it with 13. In a window
  // with a single field, each way of leaving the field leads back to its first column, 20.
  struct LineCase {
    const char* what;
    int wincol1, wincol2;
    std::vector<std::string> keys;
    int col, keycode;
  } cases[] = {
      {"Enter ends with 13", 12, 30, {kTab, kEnter}, 20, 13},
      {"Esc ends with 27", 12, 30, {kEsc}, 12, 27},
      {"Tab wraps within the row", 12, 30, {kTab, kTab, kEsc}, 12, 27},
      {"single field: typing its last column", 20, 22, {"1", "2", "3", kEsc}, 20, 27},
      {"single field: Tab", 20, 22, {"1", kTab, kEsc}, 20, 27},
      {"single field: Shift-Tab", 20, 22, {"1", ExtKey(shell::kShiftTab), kEsc}, 20, 27},
      {"single field: Home", 20, 22, {"1", ExtKey(shell::kHome), kEsc}, 20, 27},
      {"single field: End", 20, 22, {"1", ExtKey(shell::kEnd), kEsc}, 20, 27},
  };
  for (const auto& c : cases) {
    kintest::StartUpHeadless();
    PaintWindow();
    // Only the row and the two window columns are set. No starting column is given, yet Esc alone
    // ends at column 12, where the first field begins.
    shell::editor.currow = 5;
    shell::editor.wincol1 = c.wincol1;
    shell::editor.wincol2 = c.wincol2;
    shell::FeedKeys(c.keys);
    shell::EditLine();
    EXPECT_EQ(shell::editor.currow, 5) << c.what;
    EXPECT_EQ(shell::editor.curcol, c.col) << c.what;
    EXPECT_EQ(shell::editor.keycode, c.keycode) << c.what;
    EXPECT_EQ(shell::KeysLeft(), 0u) << c.what;
  }
}

TEST_F(FieldEditor, WindowWithoutAFieldEndsAtOnceWithEsc) {
  // Rows 10 to 12 are blank. The editor must give up before it reads a key, or a search that wraps
  // round the window would never end; the x still waiting shows that no key was taken. Callers see
  // the same code as for Esc.
  shell::SetEditWindow(10, 12, 1, 80, 10, 1);
  shell::FeedKeys({"x"});
  shell::EditFields();
  EXPECT_EQ(shell::editor.keycode, 27);
  EXPECT_EQ(shell::KeysLeft(), 1u);
  // Row 6 has no field either, so EditLine has to end in the same way and leave the same key
  // waiting.
  shell::editor.currow = 6;
  shell::EditLine();
  EXPECT_EQ(shell::editor.keycode, 27);
  EXPECT_EQ(shell::KeysLeft(), 1u);
}

}  // namespace
