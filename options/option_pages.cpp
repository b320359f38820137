// Option pages: the panel of the main screen becomes the option editor.
//
// The screen holds the values being edited; optwork receives them when a page
// is left (any ending key but Esc), and optstr slot 6 when the user accepts
// with F1. Each page's fields map, in field-list order, onto offsets of the
// option string with one of three encodings.
//
// Margins (IMG, OMG) are one byte each: a typed value is rounded and kept to
// 0-255, so a negative margin is stored as 0 (a margin cannot be negative) and
// the field shows what will actually be used.
//
// A field the user leaves as it was shown stores nothing: its value stays
// exactly as it is in optwork. A stored number too wide for its field (a
// first page of 10000, a margin of 150) shows as asterisks filling the field
// and is kept until a new value is typed over them.
#include "options/option_pages.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "options/option_file.h"
#include "options/option_string.h"
#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/forms.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace options {

namespace {

enum class Encoding { character, int16, byte };

struct PageSlot {
  int pos;            // offset in the option string
  Encoding encoding;  // how the field's value is kept there
  const char* mask;   // display width for numbers ("" for characters)
};

struct PageSlots {
  int count;           // fields on the page
  PageSlot slot[7];    // in the order of the page's field list
};

constexpr PageSlots kPageSlots[3] = {
    {.count = 6,
     .slot = {{kPosSR, Encoding::character, ""},
              {kPosRR, Encoding::character, ""},
              {kPosMS, Encoding::character, ""},
              {kPosPP, Encoding::character, ""},
              {kPosPN, Encoding::character, ""},
              {kPosFP, Encoding::int16, "####"}}},
    {.count = 6,
     .slot = {{kPosCH, Encoding::character, ""},
              {kPosOC, Encoding::character, ""},
              {kPosOS, Encoding::character, ""},
              {kPosPN2, Encoding::character, ""},
              {kPosSR2, Encoding::character, ""},
              {kPosRR2, Encoding::character, ""}}},
    {.count = 7,
     .slot = {{kPosPW, Encoding::int16, "###"},
              {kPosIMG, Encoding::byte, "##"},
              {kPosOMG, Encoding::byte, "##"},
              {kPosBT, Encoding::character, ""},
              {kPosBH, Encoding::character, ""},
              {kPosBF, Encoding::character, ""},
              {kPosBB, Encoding::character, ""}}},
};

// Rows 14-22, columns 44-78: the panel inside without the legend row.
constexpr shell::Box kPageArea{13, 43, 23, 79};

// What the field of slot s shows for the value in optwork.
std::string FieldText(const PageSlot& s) {
  uint8_t c = s.pos < static_cast<int>(opt.optwork.size()) ? static_cast<uint8_t>(opt.optwork[s.pos]) : 0;
  if (s.encoding == Encoding::character) return std::string(1, static_cast<char>(c));
  std::string digits = std::to_string(s.encoding == Encoding::int16 ? OptionInt16(s.pos) : c);
  std::string_view mask = s.mask;
  if (digits.size() > mask.size()) return std::string(mask.size(), '*');
  return std::string(mask.size() - digits.size(), ' ') + digits;
}

}  // namespace

void ShowOptionPage(int n) {
  if (opt.optpage != 0 && n != opt.optpage) shell::ClearBox(kPageArea);
  shell::PaintForm(shell::kOptionPage[n - 1]);
  opt.optpage = n;
  DisplayPageValues();
}

void DisplayPageValues() {
  if (opt.optpage < 1 || opt.optpage > 3) return;
  const PageSlots& page = kPageSlots[opt.optpage - 1];
  shell::FormReader reader = shell::StartForm(shell::kOptionFields[opt.optpage - 1].fields);
  for (int i = 0; i < page.count; i++) {
    shell::NextFormField(reader);
    if (shell::editor.itemname.empty()) break;
    shell::Print(FieldText(page.slot[i]));
  }
}

void StorePageFields() {
  if (opt.optpage < 1 || opt.optpage > 3) return;
  if (static_cast<int>(opt.optwork.size()) < kOptionLength) opt.optwork.resize(kOptionLength, ' ');
  const PageSlots& page = kPageSlots[opt.optpage - 1];
  shell::FormReader reader = shell::StartForm(shell::kOptionFields[opt.optpage - 1].fields);
  for (int i = 0; i < page.count; i++) {
    shell::ReadFormField(reader);
    if (shell::editor.itemname.empty()) break;
    const std::string& text = shell::editor.itemtext;
    const PageSlot& s = page.slot[i];
    if (text == FieldText(s)) continue;  // not edited: the stored value stays as it is
    long v = s.encoding == Encoding::character ? 0 : shell::RoundHalfEven(shell::NumberValueIgnoringBlanks(text));
    switch (s.encoding) {
      case Encoding::character: opt.optwork[s.pos] = text.empty() ? ' ' : text[0]; break;
      case Encoding::int16: SetOptionInt16(s.pos, static_cast<int16_t>(std::clamp(v, -32768L, 32767L))); break;
      case Encoding::byte: opt.optwork[s.pos] = static_cast<char>(std::clamp(v, 0L, 255L)); break;
    }
  }
}

void ChangeOptions() {
  std::string& accepted = shell::block.optstr[kOptionSlot];
  shell::SetColor(10);
  shell::DrawBox(shell::kScreenBox);
  shell::SetColor(11);
  shell::DrawBox(shell::kPanelBox);
  shell::ClearBox(shell::kPanelBox);
  shell::PaintForm(shell::kOptionLegend);
  ShowOptionPage(1);
  for (;;) {
    const shell::FieldList& list = shell::kOptionFields[opt.optpage - 1];
    shell::SetEditWindow(list.winrow1, list.winrow2, list.wincol1, list.wincol2, list.startrow, list.startcol);
    shell::EditFields();
    int key = shell::editor.keycode;
    if (key == shell::kEsc) break;
    StorePageFields();
    if (key == shell::kPgDn) {
      ShowOptionPage(opt.optpage % 3 + 1);
    } else if (key == shell::kPgUp) {
      ShowOptionPage((opt.optpage + 1) % 3 + 1);
    } else if (key == shell::kF2) {
      OptionFileMenu();
    } else if (key == shell::kF1) {
      accepted = opt.optwork;
      break;
    } else {
      shell::Beep();
    }
  }
  opt.optwork = accepted;
  DisplayPageValues();
  shell::ClearBox(shell::kPanelBox);
  shell::SetColor(11);
  shell::DrawBox(shell::kScreenBox);
  shell::PaintCalculatorPanel();
}

}  // namespace options
