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

#include "database/database_files.h"
#include "database/name_file.h"
#include "database/summary_base.h"
#include "options/option_pages.h"
#include "relationship/calculator.h"
#include "relationship/relationship_state.h"
#include "reports/report_command.h"
#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/files.h"
#include "shell/forms.h"
#include "shell/main_screen.h"
#include "shell/printer_setup.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

// An in-place edit of main-screen fields: the editor window, where the cursor
// starts, the message that says how to end, and what shows the stored values
// again after Esc.
struct InPlaceEdit {
  int winrow1, winrow2, wincol1, wincol2;  // editor window
  int startrow, startcol;                  // first position of the first field
  int msgcol;                              // start column of the message
  const char* message;                     // the message on row 25
  void (*restore)();                       // writes the stored values back
};
constexpr InPlaceEdit kFileNamesEdit{.winrow1 = 6, .winrow2 = 10, .wincol1 = 19, .wincol2 = 32,
                                     .startrow = 6, .startcol = 19, .msgcol = 24,
                                     .message = "Change FILE Names, then Press F1", .restore = ShowSettings};
constexpr InPlaceEdit kPrinterEdit{.winrow1 = 6, .winrow2 = 8, .wincol1 = 53, .wincol2 = 73,
                                   .startrow = 6, .startcol = 54, .msgcol = 20,
                                   .message = "Change PRINTER Parameters, then Press F1", .restore = ShowPrinterParams};

// Runs the editor for e. False after Esc, with the stored values shown
// again; true when the fields are to be stored, with the message cleared.
static bool EditInPlace(const InPlaceEdit& e) {
  SetEditWindow(e.winrow1, e.winrow2, e.wincol1, e.wincol2, e.startrow, e.startcol);
  WriteMessage(e.msgcol, e.message);
  EditFields();
  if (editor.keycode == kEsc) {
    e.restore();
    return false;
  }
  SetColor(1);
  ClearMessage();
  return true;
}

// Stores a field's text into a name slot, keeping the slot's length; true when
// the stored value changed. A slot shorter than the field (a block that came
// with an unpadded or missing name) is first widened to the field, so that a
// typed name is not cut and an unchanged one does not count as changed.
static bool StoreName(std::string& slot, const std::string& text) {
  std::string old = slot;
  if (old.size() < text.size()) old.resize(text.size(), ' ');
  std::string stored = old;
  StoreFixed(stored, text);
  slot = stored;
  return stored != old;
}

// F1: the five file names. A new NAME file drops the summary base; a new
// relative work file turns base C into a plain selection B; a new selection
// file drops base B.
static void ChangeFileNames() {
  if (!EditInPlace(kFileNamesEdit)) return;
  FormReader reader = StartFormAt(kMainForm, 1, 37);
  ReadFormField(reader);
  if (StoreName(block.filespec[kFileName], editor.itemtext)) {
    database::db.seltab.clear();
    run.slctcnt = run.filecnt = 0;
    if (run.sbase != 0) {
      WriteBaseLetter(run.sbase, 1);
      run.sbase = 0;
    }
  }
  ReadFormField(reader);
  StoreName(block.filespec[kFileMisc], editor.itemtext);
  ReadFormField(reader);
  StoreName(block.filespec[kFileIndex], editor.itemtext);
  ReadFormField(reader);
  if (StoreName(block.filespec[kFileRelWork], editor.itemtext)) {
    relationship::rel.relindexok = 0;
    if (run.sbase == 3) {
      WriteBaseLetter(3, 1);
      run.sbase = 2;
      WriteBaseLetter(2, 5);
    }
  }
  ReadFormField(reader);
  if (StoreName(block.filespec[kFileSelect], editor.itemtext) && run.sbase == 2) {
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
  if (v > 0 && v != working) block.prtstr[kPrtParams][pos] = static_cast<char>(static_cast<uint8_t>(RoundHalfEven(v) % 256));
}

// F2: destination, set-up number, forms width and length, offset. A new
// set-up number loads that set-up first; a width or length typed differently
// from the old one then wins over the set-up's, one left alone takes it.
static void ChangePrinterParams() {
  if (!EditInPlace(kPrinterEdit)) return;
  std::string& params = block.prtstr[kPrtParams];
  FormReader reader = StartFormAt(kMainForm, 14, 12);
  ReadFormField(reader);
  StoreName(block.filespec[kFilePdest], editor.itemtext);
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

// F3: the summary base; Esc at its prompt changes nothing.
static void SelectSummaryBase() { database::ChooseSummaryBase(); }

// The commands of F1-F6, by key.
constexpr void (*kCommands[6])() = {
    ChangeFileNames,                       // F1
    ChangePrinterParams,                   // F2
    SelectSummaryBase,                     // F3
    options::ChangeOptions,                // F4
    reports::RunSummaryReport,             // F5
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
    database::CloseDatabaseFiles();  // the next command reads the files afresh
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
