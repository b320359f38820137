// Screen forms: constant tables of labels and fields, painted by walking them,
// and walked again to find fields, write values into them and read them back.
// Frames are drawn with the shared block's frame characters.
#pragma once

namespace shell {

// One item of a form. An item of type t is painted in colour pair t.
struct FormItem {
  int type;          // 1 label, 4 counter, 5 display field / key name, 6 heading, 8 text field, 9 numeric field
  int row;           // 1-25
  int col;           // 1-80; 0 = centred on the screen
  const char* name;  // field name; "" for labels, headings and key names
  const char* text;  // label text, or the field's template (its length is the width)
};

struct Form {
  int count;               // number of items
  const FormItem* items;   // the items, in painting and visiting order
};

// The option pages' input fields: an editor window, a cursor start, and the fields.
struct FieldList {
  int winrow1, winrow2, wincol1, wincol2;  // editor window
  int startrow, startcol;                  // where the cursor starts
  Form fields;                             // the field items
};

// Position in a form from which the next item is read.
struct FormReader {
  const Form* form;  // the form walked
  int next;          // index (0-based) of the next item to read
  int formleft;      // items still allowed from there
};

struct Box {
  int boxrow1, boxcol1;  // top-left corner
  int boxrow2, boxcol2;  // bottom-right corner
};

constexpr Box kScreenBox{1, 1, 24, 79};   // the whole-screen frame
constexpr Box kPanelBox{13, 43, 24, 79};  // the calculator panel

// The program's forms (form_tables.cpp).
extern const Form kMainForm;            // 37 items
extern const Form kCalculatorForm;      // 18 items
extern const Form kOptionLegend;        // 6 items on row 23
extern const Form kOptionPage[3];       // label forms of option pages 1-3
extern const FieldList kOptionFields[3];  // field lists of option pages 1-3

// Frame in the current colours with boxchars, cursor hidden.
void DrawBox(const Box& box);
// Blanks in colour pair 1 over the inside of the box; the frame is not touched.
void ClearBox(const Box& box);
// Paints every item of the form in its type's colour pair, centring column 0 items.
void PaintForm(const Form& form);
// A reader at the form's first item with formleft = its count.
FormReader StartForm(const Form& form);
// A reader at item number item (1-based) allowing formleft items.
FormReader StartFormAt(const Form& form, int item, int formleft);
// Moves to the next named item: sets its colour pair, positions the cursor
// (hidden) there, and sets editor.currow, curcol, fldcol1, fldwidth, itemname,
// itemtext. itemname is "" when no named item is left.
void NextFormField(FormReader& reader);
// NextFormField, then (unless none is left) the field's text read back from
// the screen into editor.itemtext, exactly fldwidth characters.
void ReadFormField(FormReader& reader);

}  // namespace shell
