// The main screen: the whole-screen frame, the main form, the calculator
// panel, and the values shown in the main form's fields.
//
// The values are written by walking the main form with a reader, so the
// table's field order is the order of the values below. The three entry
// points write tails of one sequence: ShowSettings all twelve values,
// ShowPrinterParams from pdest on, ShowBaseCounts the two counters; each
// ends with the summary-base letter.
#include "shell/main_screen.h"

#include <string>
#include <string_view>

#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/forms.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

void WriteBaseLetter(int sbase, int pair) {
  if (sbase < 1 || sbase > 3) return;
  const BaseLetter& b = kBaseLetters[sbase - 1];
  SetColor(pair);
  Locate(b.row, b.col, 0);
  Print(std::string(1, b.letter));
}

// A stored text into the field the reader stands on; a text shorter than the
// field is padded so that whatever was typed there before is covered.
static void WriteText(std::string_view text) {
  std::string s(text);
  if (static_cast<int>(s.size()) < editor.fldwidth) s.resize(editor.fldwidth, ' ');
  Print(s);
}

// What each main-form field shows. Checklist: one row per named item of
// kMainForm.
struct Shown {
  const char* name;      // form field
  int slot;              // filespec slot of a text field; -1 for a number
  const char* mask;      // number mask of a numeric field
  const int16_t* value;  // its run-state value
};
constexpr Shown kShown[] = {
    {.name = "NFS", .slot = 2, .mask = "", .value = nullptr},
    {.name = "MFS", .slot = 4, .mask = "", .value = nullptr},
    {.name = "IFS", .slot = 7, .mask = "", .value = nullptr},
    {.name = "RFW", .slot = 14, .mask = "", .value = nullptr},
    {.name = "SFW", .slot = 9, .mask = "", .value = nullptr},
    {.name = "pdest", .slot = 0, .mask = "", .value = nullptr},
    {.name = "psetup", .slot = -1, .mask = "#", .value = &run.psetup},
    {.name = "fwidth", .slot = -1, .mask = "###", .value = &run.fwidth},
    {.name = "flength", .slot = -1, .mask = "###", .value = &run.flength},
    {.name = "foffset", .slot = -1, .mask = "###", .value = &run.foffset},
    {.name = "slctcnt", .slot = -1, .mask = "#####", .value = &run.slctcnt},
    {.name = "filecnt", .slot = -1, .mask = "#####", .value = &run.filecnt},
};

// The value of the named main-form field, at the cursor in the field's colours.
static void WriteValue(const std::string& name) {
  for (const Shown& s : kShown) {
    if (name != s.name) continue;
    if (s.value)
      PrintUsing(s.mask, *s.value);
    else
      WriteText(block.filespec[s.slot]);
    return;
  }
}

// Writes the values of the next count fields of the reader.
static void WriteFields(FormReader reader, int count) {
  for (int i = 0; i < count; i++) {
    NextFormField(reader);
    if (editor.itemname.empty()) return;
    WriteValue(editor.itemname);
  }
}

static void HideCursor() { Locate(CursorRow(), console.col, 0); }

void ShowSettings() {
  HideCursor();
  WriteFields(StartFormAt(kMainForm, 1, 37), 5);
  ShowPrinterParams();
}

void ShowPrinterParams() {
  HideCursor();
  WriteFields(StartFormAt(kMainForm, 14, 12), 5);
  ShowBaseCounts();
}

void ShowBaseCounts() {
  HideCursor();
  WriteFields(StartFormAt(kMainForm, 24, 15), 2);
  WriteBaseLetter(run.sbase, 5);
}

void PaintCalculatorPanel() {
  SetColor(10);
  DrawBox(kPanelBox);
  PaintForm(kCalculatorForm);
}

void PaintMainScreen() {
  SetColor(11);
  DrawBox(kScreenBox);
  PaintForm(kMainForm);
  PaintCalculatorPanel();
  ShowSettings();
}

}  // namespace shell
