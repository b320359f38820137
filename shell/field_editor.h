// The field editor: edits, on the screen itself, the runs of cells whose
// attribute differs from colour pair 1 inside a window. The screen is the only
// store of the text; callers read it back with ReadFieldText or ReadFormField.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

struct EditorState {
  int winrow1, winrow2;   // first and last row of the window
  int wincol1, wincol2;   // first and last column of the window
  int currow, curcol;     // cursor position
  int fldcol1, fldcol2;   // first and last column of the current field
  int fldwidth;           // width of the current field
  int fldfg, fldbg;       // colours of the current field, from its attribute
  int16_t fldnumeric;     // -1: field in colour pair 9, only number characters
  int16_t fldupper;       // -1: field in colour pair 8, letters forced to upper case
  int16_t keycode;        // key that ended the editor: character code or scan code
  std::string fldtext;    // text read back by ReadFieldText
  std::string itemname;   // name of the item NextFormField found ("" = none left)
  std::string itemtext;   // its template, or after ReadFormField its screen text
};
extern EditorState editor;

void ResetEditor();

// The window of EditFields and its start position (a field's first column).
void SetEditWindow(int winrow1, int winrow2, int wincol1, int wincol2, int row, int col);

// Edits the fields of row currow between wincol1 and wincol2, from wincol1.
// Ends with keycode 13, 27 or an unhandled extended key's scan code.
void EditLine();
// Edits the fields of the window from currow, curcol (a field's first column).
// Ends with keycode 27 or an unhandled extended key's scan code. A window
// without any field ends at once with 27.
void EditFields();
// fldtext := the fldwidth characters at currow from fldcol1 on.
void ReadFieldText();

}  // namespace shell
