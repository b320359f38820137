// The field editor. It keeps no text of its own: a field is a run of cells
// on one row of the window that share one attribute other than normattr, and
// editing overwrites those cells. The field's colours come from its attribute,
// so a field in colour pair 9 takes only number characters and one in pair 8
// forces upper case, whatever form painted it.
//
// Moving between fields searches the screen cell by cell, wrapping around the
// window; the search always ends because the editor refuses, at its start, a
// window without a single field cell.
#include "shell/field_editor.h"

#include <string>

#include "shell/console.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

EditorState editor;

void ResetEditor() { editor = EditorState{}; }

// Attribute of a cell, as an int for comparison with normattr.
static int CellAttr(int row, int col) { return ScreenAttr(row, col); }

// Colours of the current field from attribute a, and its two input kinds.
static void TakeColours(int a) {
  editor.fldfg = AttrForeground(a);
  editor.fldbg = AttrBackground(a);
  SetColors(editor.fldfg, editor.fldbg);
  auto pairis = [](int pair) {
    return block.fgcolor[pair] == editor.fldfg && block.bgcolor[pair] == editor.fldbg;
  };
  editor.fldnumeric = pairis(9) ? -1 : 0;
  editor.fldupper = pairis(8) ? -1 : 0;
}

// The field starting at currow, fldcol1: its last column (cut at wincol2), width and colours.
static void FieldExtent() {
  int a = CellAttr(editor.currow, editor.fldcol1);
  int c = editor.fldcol1;
  while (c + 1 <= editor.wincol2 && CellAttr(editor.currow, c + 1) == a) c++;
  editor.fldcol2 = c;
  editor.fldwidth = editor.fldcol2 - editor.fldcol1 + 1;
  TakeColours(a);
}

// True when some cell of the window lies in a field.
static bool WindowHasField() {
  for (int r = editor.winrow1; r <= editor.winrow2; r++)
    for (int c = editor.wincol1; c <= editor.wincol2; c++)
      if (CellAttr(r, c) != run.normattr) return true;
  return false;
}

// First cell of the next field after the current one, wrapping to the window's top.
static void NextField() {
  SetColor(1);
  int r = editor.currow, c = editor.fldcol2 + 1;
  if (c > editor.wincol2) {
    c = editor.wincol1;
    r++;
  }
  for (;;) {
    if (r > editor.winrow2) r = editor.winrow1;
    if (CellAttr(r, c) != run.normattr) break;
    if (++c > editor.wincol2) {
      c = editor.wincol1;
      r++;
    }
  }
  editor.currow = r;
  editor.fldcol1 = editor.curcol = c;
  FieldExtent();
}

// First cell of the field before the current one, wrapping to the window's bottom.
static void PreviousField() {
  SetColor(1);
  int r = editor.currow, c = editor.fldcol1 - 1;
  if (c < editor.wincol1) {
    c = editor.wincol2;
    r--;
  }
  for (;;) {
    if (r < editor.winrow1) r = editor.winrow2;
    if (CellAttr(r, c) != run.normattr) break;
    if (--c < editor.wincol1) {
      c = editor.wincol2;
      r--;
    }
  }
  int a = CellAttr(r, c);
  editor.fldcol2 = c;
  while (c >= editor.wincol1 && CellAttr(r, c) == a) c--;
  editor.fldcol1 = c + 1;
  editor.fldwidth = editor.fldcol2 - editor.fldcol1 + 1;
  editor.curcol = editor.fldcol1;
  editor.currow = r;
  TakeColours(a);
}

// Within the field only; at its edge the error tone.
static void CursorRight() {
  if (editor.curcol < editor.fldcol2)
    editor.curcol++;
  else
    Beep();
}

static void CursorLeft() {
  if (editor.curcol > editor.fldcol1)
    editor.curcol--;
  else
    Beep();
}

// Writes text at currow, col in the field's colours.
static void PutField(int col, const std::string& text) {
  SetColors(editor.fldfg, editor.fldbg);
  Locate(editor.currow, col, 0);
  Print(text);
}

// The key loop shared by both entries; the window and the start field are set.
static void KeyLoop() {
  for (;;) {
    Locate(editor.currow, editor.curcol, 1);
    std::string key = WaitKey();
    if (key.empty()) {  // the keyboard is gone: end as Esc does, rather than spin
      editor.keycode = kEsc;
      return;
    }
    if (key.size() == 1) {
      int k = static_cast<uint8_t>(key[0]);
      if (k == kEsc) {
        editor.keycode = kEsc;
        return;
      }
      Locate(editor.currow, editor.curcol, 0);
      if (k == kEnter) {
        if (editor.winrow1 == editor.winrow2) {
          editor.keycode = kEnter;
          return;
        }
        editor.fldcol2 = editor.wincol2;  // the search for the next field starts on the next row
        k = kTab;
      }
      if (k == kBackspace || k == 29) {
        CursorLeft();
        continue;
      }
      if (k == kTab) {
        NextField();
        continue;
      }
      if (k == 28) {
        CursorRight();
        continue;
      }
      if (editor.fldnumeric && (k < 40 || k > 58) && k != ' ') {
        Beep();
        continue;
      }
      if (editor.fldupper && k >= 'a' && k <= 'z') k -= 32;
      if (k < 32) {
        Beep();
        continue;
      }
      PutField(editor.curcol, std::string(1, static_cast<char>(k)));
      if (editor.curcol < editor.fldcol2)
        editor.curcol++;
      else
        NextField();
      continue;
    }
    int k = static_cast<uint8_t>(key[1]);
    Locate(editor.currow, editor.curcol, 0);
    switch (k) {
      case kDel: {
        std::string rest;
        for (int c = editor.curcol + 1; c <= editor.fldcol2; c++) rest += static_cast<char>(ScreenChar(editor.currow, c));
        PutField(editor.curcol, rest + " ");
        break;
      }
      case kShiftTab:
        PreviousField();
        break;
      case kHome:
        editor.currow = editor.winrow1;
        editor.fldcol2 = editor.wincol1 - 1;
        NextField();
        break;
      case kRight:
        CursorRight();
        break;
      case kLeft:
        CursorLeft();
        break;
      case kEnd:
        editor.currow = editor.winrow2;
        editor.fldcol1 = editor.wincol2 + 1;
        PreviousField();
        break;
      case kCtrlEnd:
        PutField(editor.curcol, std::string(editor.fldcol2 - editor.curcol + 1, ' '));
        break;
      default:
        editor.keycode = static_cast<int16_t>(k);
        return;
    }
  }
}

// Both entries: the field at currow, curcol, then the key loop.
static void StartEditing() {
  if (!WindowHasField()) {
    editor.keycode = kEsc;
    return;
  }
  editor.fldcol1 = editor.curcol;
  FieldExtent();
  KeyLoop();
}

void EditLine() {
  editor.winrow1 = editor.winrow2 = editor.currow;
  editor.curcol = editor.wincol1;
  StartEditing();
}

void EditFields() { StartEditing(); }

void ReadFieldText() {
  if (static_cast<int>(editor.fldtext.size()) < editor.fldwidth)
    editor.fldtext.assign(editor.fldwidth, ' ');
  else
    editor.fldtext.assign(editor.fldtext.size(), ' ');
  for (int i = 0; i < editor.fldwidth; i++)
    editor.fldtext[i] = static_cast<char>(ScreenChar(editor.currow, editor.fldcol1 + i));
}

}  // namespace shell
