// The main menu loop, the program's only main loop, and its two in-place
// commands: F1 edits the file names, F2 the printer parameters, both with the
// field editor on the main screen itself; the stored values are then read
// back from the screen in form order.
//
// A command key is recognised by the last character of the key's text, so
// the ordinary characters whose codes equal the scan codes of F1-F6 and F9
// (";" to "@", and "C") act as those keys.
#include "shell/main_menu.h"

#include <string>

#include "database/name_file.h"
#include "options/option_pages.h"
#include "relationship/calculator.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/files.h"
#include "shell/forms.h"
#include "shell/main_screen.h"
#include "shell/printer_setup.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

// The editor's window and start position.
static void SetWindow(int row1, int row2, int col1, int col2, int row, int col) {
  editor.winrow1 = row1;
  editor.winrow2 = row2;
  editor.wincol1 = col1;
  editor.wincol2 = col2;
  editor.currow = row;
  editor.curcol = col;
}

// Stores text into a fixed-length slot; true when the stored value changed.
static bool StoreIfChanged(std::string& slot, const std::string& text) {
  std::string stored = slot;
  StoreFixed(stored, text);
  if (stored == slot) return false;
  slot = stored;
  return true;
}

// F1: the five file names. A new NAME file drops the summary base; a new
// relative work file turns base C into a plain selection B; a new selection
// file drops base B.
static void ChangeFileNames() {
  SetWindow(6, 10, 19, 32, 6, 19);
  WriteMessage(24, "Change FILE Names, then Press F1");
  EditFields();
  if (editor.keycode == kEsc) {
    ShowSettings();
    return;
  }
  SetColor(1);
  ClearMessage();
  FormReader reader = StartFormAt(kMainForm, 1, 37);
  ReadFormField(reader);
  if (StoreIfChanged(block.filespec[2], editor.itemtext)) {
    database::db.seltab.clear();
    run.slctcnt = run.filecnt = 0;
    if (run.sbase != 0) {
      WriteBaseLetter(run.sbase, 1);
      run.sbase = 0;
    }
  }
  ReadFormField(reader);
  StoreFixed(block.filespec[4], editor.itemtext);
  ReadFormField(reader);
  StoreFixed(block.filespec[7], editor.itemtext);
  ReadFormField(reader);
  if (StoreIfChanged(block.filespec[14], editor.itemtext)) {
    relationship::rel.relindexok = 0;
    if (run.sbase == 3) {
      WriteBaseLetter(3, 1);
      run.sbase = 2;
      WriteBaseLetter(2, 5);
    }
  }
  ReadFormField(reader);
  if (StoreIfChanged(block.filespec[9], editor.itemtext) && run.sbase == 2) {
    WriteBaseLetter(2, 1);
    run.sbase = 0;
    run.slctcnt = 0;
  }
  ShowSettings();
}

// A forms width or length typed differently from its working value goes into
// character pos of the printer parameter string, as a byte.
static void StoreFormsValue(int pos, int16_t working) {
  double v = NumberValue(editor.itemtext);
  if (v > 0 && v != working) block.prtstr[0][pos] = static_cast<char>(static_cast<uint8_t>(RoundHalfEven(v) % 256));
}

// F2: destination, set-up number, forms width and length, offset. A new
// set-up number loads that set-up first; a width or length typed differently
// from the old one then wins over the set-up's, one left alone takes it.
static void ChangePrinterParams() {
  SetWindow(6, 8, 53, 73, 6, 54);
  WriteMessage(20, "Change PRINTER Parameters, then Press F1");
  EditFields();
  if (editor.keycode == kEsc) {
    ShowPrinterParams();
    return;
  }
  SetColor(1);
  ClearMessage();
  std::string& params = block.prtstr[0];
  FormReader reader = StartFormAt(kMainForm, 14, 12);
  ReadFormField(reader);
  StoreFixed(block.filespec[0], editor.itemtext);
  ReadFormField(reader);
  run.psetup = static_cast<int16_t>(RoundHalfEven(NumberValue(editor.itemtext)));
  if (run.psetup > 0 && run.psetup != static_cast<uint8_t>(params[0])) LoadPrinterSetup();
  ReadFormField(reader);
  StoreFormsValue(2, run.fwidth);
  ReadFormField(reader);
  StoreFormsValue(3, run.flength);
  ReadFormField(reader);
  run.foffset = static_cast<int16_t>(RoundHalfEven(NumberValue(editor.itemtext)));
  run.psetup = static_cast<uint8_t>(params[0]);
  run.fwidth = static_cast<uint8_t>(params[2]);
  run.flength = static_cast<uint8_t>(params[3]);
  ShowPrinterParams();
}

// Commands whose screens are not part of the program yet: refused.
static void NotAvailable() { Beep(); }

// The commands of F1-F6, by key.
constexpr void (*kCommands[6])() = {
    ChangeFileNames,        // F1
    ChangePrinterParams,    // F2
    NotAvailable,           // F3 summary base
    options::ChangeOptions,  // F4
    NotAvailable,           // F5 summary report
    relationship::RelationshipCalculator,  // F6
};

// The label ("F" and its number) of command key F1-F6 at its row of the key list.
static void WriteKeyLabel(int key, int pair) {
  SetColor(pair);
  Locate(key - 45, 8, 0);
  Print("F" + NumText(key - 58));
}

void MainMenu() {
  for (;;) {
    CloseAllFiles();
    SetColor(1);
    ClearMessage();
    if (run.menukey != 0) WriteKeyLabel(run.menukey, 1);
    SetColor(6);
    for (;;) {
      run.menukey = static_cast<int16_t>(KeyCode(WaitKey()));
      if (run.menukey == kF9) {
        Locate(21, 8, 0);  // F9 stands apart, below the key list
        Print("F9");
        ReturnToMenuProgram();
        return;
      }
      if (run.menukey >= kF1 && run.menukey <= kF6) break;
      Beep();
    }
    WriteKeyLabel(run.menukey, 6);
    SetColor(1);
    kCommands[run.menukey - kF1]();
  }
}

}  // namespace shell
