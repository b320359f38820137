// Form painting and walking, and frames.
//
// A form is painted by walking its table once; callers walk it again with a
// reader to find its fields in table order, for writing values into them and
// for reading edited values back from the screen. The reader is the only
// position kept: nothing here remembers which form is on the screen.
#include "shell/forms.h"

#include <cstring>
#include <string>

#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

void DrawBox(const Box& box) {
  const std::string& b = block.boxchars;
  int inner = box.boxcol2 - box.boxcol1 - 1;
  Locate(box.boxrow1, box.boxcol1, 0);
  Print(std::string(1, b[0]) + std::string(inner, b[1]) + b[2]);
  for (int r = box.boxrow1 + 1; r < box.boxrow2; r++) {
    Locate(r, box.boxcol1, 0);
    Print(std::string(1, b[3]));
    Locate(r, box.boxcol2, 0);
    Print(std::string(1, b[4]));
  }
  Locate(box.boxrow2, box.boxcol1, 0);
  Print(std::string(1, b[5]) + std::string(inner, b[6]) + b[7]);
}

void ClearBox(const Box& box) {
  SetColor(1);
  for (int r = box.boxrow1 + 1; r < box.boxrow2; r++) {
    Locate(r, box.boxcol1 + 1, 0);
    Print(std::string(box.boxcol2 - box.boxcol1 - 1, ' '));
  }
}

// The item's column; column 0 centres its text on the 79-column screen.
static int ItemColumn(const FormItem& item) {
  if (item.col != 0) return item.col;
  return static_cast<int>(RoundHalfEven((79.0 - static_cast<double>(std::strlen(item.text))) / 2.0));
}

void PaintForm(const Form& form) {
  for (int i = 0; i < form.count; i++) {
    const FormItem& item = form.items[i];
    SetColor(item.type);
    Locate(item.row, ItemColumn(item), 0);
    Print(item.text);
  }
}

FormReader StartForm(const Form& form) { return FormReader{.form = &form, .next = 0, .formleft = form.count}; }

FormReader StartFormAt(const Form& form, int item, int formleft) {
  return FormReader{.form = &form, .next = item - 1, .formleft = formleft};
}

void NextFormField(FormReader& reader) {
  // A reader allowed past the form's end stops at the end.
  while (reader.formleft > 0 && reader.next >= 0 && reader.next < reader.form->count) {
    const FormItem& item = reader.form->items[reader.next++];
    reader.formleft--;
    if (item.name[0] == '\0') continue;
    int col = ItemColumn(item);
    SetColor(item.type);
    Locate(item.row, col, 0);
    editor.currow = item.row;
    editor.curcol = editor.fldcol1 = col;
    editor.fldwidth = static_cast<int>(std::strlen(item.text));
    editor.itemname = item.name;
    editor.itemtext = item.text;
    return;
  }
  reader.formleft = 0;
  editor.itemname.clear();
  editor.itemtext.clear();
}

void ReadFormField(FormReader& reader) {
  NextFormField(reader);
  if (editor.itemname.empty()) return;
  ReadFieldText();
  editor.itemtext = editor.fldtext.substr(0, editor.fldwidth);
}

}  // namespace shell
