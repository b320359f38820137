// Name search over the calculator.
//
// The search folds each name into one reused buffer and looks for the folded
// text in it: no record is decoded and nothing is allocated per individual,
// so a whole NAME file is searched between two keys.
//
// The window lies over the calculator panel (rows 13-24, columns 43-79) and
// reaches further left as far as its longest name needs, so every name is
// shown whole: one match a row in rows 14-23 (ID, record ID where the row has
// room for it, name, years), the highlighted one in reverse video, and
// "n of N" in the top of its frame. What it covers, and the message line, are
// put back cell for cell when it closes.
#include "relationship/name_search.h"

#include <algorithm>
#include <string>

#include "database/name_file.h"
#include "database/record_ids.h"
#include "relationship/display.h"
#include "shell/console.h"
#include "shell/cp437.h"
#include "shell/field_editor.h"
#include "shell/forms.h"

namespace relationship {

namespace {

using shell::editor;

constexpr int kTextCol1 = 30;  // the search text on the message line
constexpr int kTextCol2 = 59;
constexpr int kListRow1 = 14;  // the matches, one a row
constexpr int kListRows = 10;
constexpr int kMinNameWidth = 19;  // the panel's width less ID and years
constexpr int kMaxListWidth = shell::kPanelBox.boxcol2 - shell::kScreenBox.boxcol1 - 1;

// A name part as a name reads: up to its first double blank, without the
// blanks at its end.
std::string_view Part(const uint8_t* text, size_t width) {
  std::string_view s(reinterpret_cast<const char*>(text), width);
  size_t end = s.find("  ");
  if (end != std::string_view::npos) s = s.substr(0, end);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The typed text with its blank runs made one blank and none at either end.
std::string Squeezed(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// "1830-1901", one year blank when it is not recorded (9999 is never shown),
// all blank when neither is.
std::string Years(const database::NameRecord& p) {
  auto year = [](int y) { return y > 0 && y < 9999 ? std::to_string(y) : std::string(4, ' '); };
  std::string b = year(p.birthyr), d = year(p.deathyr);
  if (b == "    " && d == "    ") return std::string(9, ' ');
  return std::string(4 - std::min<size_t>(4, b.size()), ' ') + b + "-" + d;
}

void SearchPrompt(const std::string& text) {
  shell::SetColor(1);
  shell::Locate(25, 1, 0);
  shell::TabTo(20);
  shell::Print("Find Name=");
  shell::SetColor(8);
  std::string field = text.substr(0, kTextCol2 - kTextCol1 + 1);
  field.resize(kTextCol2 - kTextCol1 + 1, ' ');
  shell::Print(field);
  shell::SetColor(1);
  shell::TabTo(62);
  shell::Print("(Esc to return)");
  shell::TabTo(shell::kCols);
}

// The given names and surname as the panel writes them, less the blanks after.
std::string WholeName(const database::NameRecord& p) {
  std::string name = FormatNameGivenFirst(p);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The window's layout for its matches: "   38 @I38@ Mabel LANGLEY 1877-1955",
// each column as wide as its widest entry over all the matches, the record
// IDs (from the map beside the NAME file) left out when the screen has no
// room for them or there is no usable map. Only the rows shown are made.
struct ListLayout {
  const std::vector<int>* ids;
  std::vector<std::string> records;  // [k]: the record ID of ids[k], "" for none
  size_t namewidth, recordwidth;
  shell::Box box;
};

ListLayout LayOut(const std::vector<int>& ids) {
  ListLayout l{&ids, {}, kMinNameWidth, 0, shell::kPanelBox};
  database::RecordIds map;
  database::LoadRecordIds(map);
  if (map.usable) {
    l.records.resize(ids.size());
    std::vector<int> at(static_cast<size_t>(database::db.npersons) + 1, -1);
    for (size_t k = 0; k < ids.size(); k++) at[static_cast<size_t>(ids[k])] = static_cast<int>(k);
    for (const auto& [xref, id] : map.ids) {
      if (id > database::db.npersons || at[static_cast<size_t>(id)] < 0) continue;
      // The map is UTF-8 and the screen CP437: only a record ID of visible
      // ASCII characters, as one is typed, is shown.
      std::string& record = l.records[static_cast<size_t>(at[static_cast<size_t>(id)])];
      if (record.empty() && database::IsRecordId("@" + xref + "@")) record = "@" + xref + "@";
      l.recordwidth = std::max(l.recordwidth, record.size());
    }
  }
  uint8_t spare[database::kNameRecordLength];
  for (int id : ids)
    l.namewidth = std::max(l.namewidth, WholeName(database::DecodeNameRecord(database::IndividualBytes(id, spare))).size());
  const size_t width = 5 + 1 + l.namewidth + 1 + 9;
  if (l.recordwidth > 0 && width + l.recordwidth + 1 > static_cast<size_t>(kMaxListWidth)) l.recordwidth = 0;
  const int inside = static_cast<int>(width + (l.recordwidth > 0 ? l.recordwidth + 1 : 0));
  l.box.boxcol1 = std::min(l.box.boxcol1, l.box.boxcol2 - inside - 1);
  return l;
}

// Row k of the window.
std::string ListLine(const ListLayout& l, size_t k) {
  uint8_t spare[database::kNameRecordLength];
  const int n = (*l.ids)[k];
  const database::NameRecord p = database::DecodeNameRecord(database::IndividualBytes(n, spare));
  const std::string id = std::to_string(n), name = WholeName(p);
  std::string line = std::string(5 - std::min<size_t>(5, id.size()), ' ') + id + " ";
  if (l.recordwidth > 0) line += l.records[k] + std::string(l.recordwidth - l.records[k].size() + 1, ' ');
  return line + name + std::string(l.namewidth - name.size() + 1, ' ') + Years(p);
}

// The window's rows from match top on, the highlighted one (sel) marked.
void PaintList(const ListLayout& l, int top, int sel) {
  const int col = l.box.boxcol1 + 1;
  const size_t width = static_cast<size_t>(l.box.boxcol2 - col);
  shell::SetColor(11);
  shell::DrawBox(l.box);
  shell::SetColor(6);
  shell::Locate(l.box.boxrow1, col + 1, 0);
  shell::Print(" " + std::to_string(sel + 1) + " of " + std::to_string(l.ids->size()) + " ");
  for (int i = 0; i < kListRows; i++) {
    const int k = top + i;
    std::string line = k < static_cast<int>(l.ids->size()) ? ListLine(l, static_cast<size_t>(k)) : "";
    line.resize(width, ' ');
    if (k == sel)
      shell::console.attr = shell::ReversedNormalAttr();
    else
      shell::SetColor(1);
    shell::Locate(kListRow1 + i, col, 0);
    shell::Print(line);
  }
}

// The matches in the window until Enter (true, sel the one taken) or Esc.
bool ChooseFrom(const std::vector<int>& ids, int& sel) {
  const ListLayout layout = LayOut(ids);
  const int last = static_cast<int>(ids.size()) - 1;
  int top = 0;
  sel = 0;
  shell::SetColor(1);
  shell::WriteMessage(13, "Up Down PgUp PgDn to move, Enter to take, Esc to return");
  for (;;) {
    PaintList(layout, top, sel);
    const std::string key = shell::WaitKey();
    // Extended keys by scan code, the others by minus their character: a
    // scan code may equal a letter's code (Up and "H").
    const int k = key.size() == 2 && key[0] == '\0' ? shell::KeyCode(key) : -shell::KeyCode(key);
    const int was = sel;
    if (k == -shell::kEnter) return true;
    if (k == -shell::kEsc) return false;
    if (k == shell::kUp) {
      sel = std::max(sel - 1, 0);
    } else if (k == shell::kDown) {
      sel = std::min(sel + 1, last);
    } else if (k == shell::kPgUp) {
      sel = std::max(sel - kListRows, 0);
      top = std::max(top - kListRows, 0);
    } else if (k == shell::kPgDn) {
      sel = std::min(sel + kListRows, last);
      top = std::min(top + kListRows, std::max(last - kListRows + 1, 0));
    } else if (k == shell::kHome) {
      sel = 0;
    } else if (k == shell::kEnd) {
      sel = last;
    } else {
      shell::Beep();
      continue;
    }
    if (sel == was) shell::Beep();  // already at that end
    top = std::clamp(top, std::max(sel - kListRows + 1, 0), sel);
  }
}

}  // namespace

std::vector<int> FindNames(std::string_view text) {
  const std::string want = shell::FoldText(Squeezed(text));
  std::vector<int> ids;
  if (want.empty()) return ids;
  char name[2 * (database::kNameGivenWidth + database::kNameSurnameWidth) + 1];
  uint8_t spare[database::kNameRecordLength];
  for (int n = 1; n <= database::db.npersons; n++) {
    const uint8_t* r = database::IndividualBytes(n, spare);
    const std::string_view given = Part(r + database::kNameOffGiven, database::kNameGivenWidth);
    const std::string_view surname = Part(r + database::kNameOffSurname, database::kNameSurnameWidth);
    size_t len = shell::FoldInto(name, given);
    if (!given.empty() && !surname.empty()) name[len++] = ' ';
    len += shell::FoldInto(name + len, surname);
    if (std::string_view(name, len).find(want) != std::string_view::npos) ids.push_back(n);
  }
  return ids;
}

bool NameSearch(int& id) {
  const shell::SavedScreen screen = shell::SaveScreen();
  std::string text;
  for (;;) {
    SearchPrompt(text);
    editor.currow = 25;
    editor.wincol1 = kTextCol1;
    editor.wincol2 = kTextCol2;
    shell::EditLine();
    if (editor.keycode == shell::kEsc) break;
    shell::ReadFieldText();
    text = Squeezed(editor.fldtext);
    if (text.empty()) {
      shell::Beep();
      continue;
    }
    const std::vector<int> ids = FindNames(text);
    if (ids.empty()) {
      shell::SetColor(1);
      shell::WriteMessage(20, "No Name contains " + text + " ...");
      // Esc leaves the search here too, so that Esc always leads out: any
      // other key goes back to the search text, where an ending key searches.
      if (shell::WaitKey() == "\x1b") break;
      continue;
    }
    int sel = 0;
    const bool taken = ChooseFrom(ids, sel);
    if (taken) id = ids[sel];
    shell::RestoreScreen(screen);
    return taken;
  }
  shell::RestoreScreen(screen);
  return false;
}

}  // namespace relationship
