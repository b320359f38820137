// Console operations over the cell grid. Nothing here knows about a device:
// output lands in console.cells, keys come from the installed back-end.
#include "shell/console.h"

#include <cstring>
#include <ctime>

#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

// Holds the 25x80 grid and the cursor that the rest of the shell draws into, and passes output and
// keys to whichever back-end is installed. Drawing calls change cells or the cursor and set
// `dirty`; the grid reaches the device when a key is next asked for or Present is called. Key
// reads share `pending`, the unread rest of a key taken one character at a time, and use it up
// before asking the back-end. These stubs stand in until InstallBackend runs.
static void NoPresent() {}
static std::string NoKey(bool) { return ""; }
static void NoTone(int, int) {}
static void NoDevice() {}

// Until a back-end is installed (and in programs without a screen): no
// device, no keys, the machine's clock.
static Console NoDeviceConsole() {
  // Zeroed, so row and col are 0, outside their 1-based range: ResetConsole, Cls or Locate must
  // run before Print, which indexes with row - 1.
  Console c{};
  c.backend = ConsoleBackend{.present = NoPresent,
                             .nextkey = NoKey,
                             .tone = NoTone,
                             .date = ClockDate,
                             .time = ClockTime,
                             .suspend = NoDevice,
                             .resume = NoDevice};
  return c;
}

Console console = NoDeviceConsole();

SavedScreen SaveScreen() {
  SavedScreen s;
  std::memcpy(s.cells, console.cells, sizeof s.cells);
  s.row = console.row;
  s.col = console.col;
  s.cursorshown = console.cursorshown;
  return s;
}

void RestoreScreen(const SavedScreen& s) {
  std::memcpy(console.cells, s.cells, sizeof s.cells);
  console.dirty = true;
  // Passes 0 rather than -1 for a hidden cursor, since -1 would keep the window's own setting.
  Locate(s.row, s.col, s.cursorshown ? 1 : 0);
}

void ResetConsole() {
  // Kept aside because the fresh Console below has null back-end pointers.
  ConsoleBackend backend = console.backend;
  console = Console{};
  console.backend = backend;
  console.row = console.col = 1;
  console.attr = 7;
  for (auto& r : console.cells)
    for (auto& c : r) c = Cell{' ', 7};
  console.dirty = true;
}

void InstallBackend(const ConsoleBackend& backend) { console.backend = backend; }

void Locate(int row, int col, int cursor) {
  if (row < 1) row = 1;
  if (row > kRows) row = kRows;
  if (col < 1) col = 1;
  if (col > kCols) col = kCols;
  console.row = row;
  console.col = col;
  if (cursor >= 0) console.cursorshown = cursor != 0;
  console.dirty = true;
}

static int TableValue(const std::vector<int16_t>& table, int i) {
  // An index outside the table gives 0, so colours can be set even while the block's tables are
  // empty.
  return i >= 0 && i < static_cast<int>(table.size()) ? table[i] : 0;
}

void SetColor(int pair) {
  console.attr = static_cast<uint8_t>(MakeAttr(TableValue(block.fgcolor, pair), TableValue(block.bgcolor, pair)));
}

void SetColors(int fg, int bg) { console.attr = static_cast<uint8_t>(MakeAttr(fg, bg)); }

uint8_t ReversedNormalAttr() {
  // Backgrounds are 0-7: a bright foreground becomes its plain colour.
  return static_cast<uint8_t>(MakeAttr(TableValue(block.bgcolor, 1), TableValue(block.fgcolor, 1) & 7));
}

void Print(std::string_view text) {
  // Every byte fills a cell, control characters included. At row 25, column 80 the cursor stays
  // put: nothing scrolls, and further characters overwrite that cell.
  for (char c : text) {
    console.cells[console.row - 1][console.col - 1] = Cell{static_cast<uint8_t>(c), console.attr};
    if (console.col < kCols) {
      console.col++;
    } else if (console.row < kRows) {
      console.col = 1;
      console.row++;
    }
  }
  console.dirty = true;
}

void TabTo(int col) {
  if (col > kCols) col = kCols;
  if (console.col < col) Print(std::string(col - console.col, ' '));
}

void PrintUsing(std::string_view mask, int value) {
  std::string digits = std::to_string(value);
  // Only the mask's length counts, and a minus sign takes a place: with "###", 42 prints " 42",
  // while 1234 prints "%1234", wider than the mask.
  if (digits.size() > mask.size()) {
    Print("%" + digits);
    return;
  }
  Print(std::string(mask.size() - digits.size(), ' ') + digits);
}

std::string NumberText(int value) { return (value < 0 ? "-" : " ") + NumText(value) + " "; }

void PrintNumber(int value) { Print(NumberText(value)); }

void WriteMessage(int startcol, std::string_view text) {
  Locate(25, 1, 0);
  TabTo(startcol);
  Print(text);
  // Wipes what a longer earlier message left; columns 79 and 80 are not blanked.
  TabTo(79);
}

void ClearMessage() { WriteMessage(1, ""); }

static std::string NextKey(bool wait) {
  // Shows what was drawn before the program waits; a polling loop that draws nothing presents
  // nothing.
  if (console.dirty) Present();
  return console.backend.nextkey(wait);
}

char ReadChar() {
  if (!console.pending.empty()) {
    char c = console.pending[0];
    console.pending.erase(0, 1);
    return c;
  }
  std::string key = NextKey(true);
  if (key.empty()) return 0;
  // Up is "\0H": this call returns 0 and the next returns 'H', 72, from `pending`.
  console.pending = key.substr(1);
  return key[0];
}

std::string PollKey() {
  if (!console.pending.empty()) {
    std::string key = console.pending;
    console.pending.clear();
    return key;
  }
  return NextKey(false);
}

std::string WaitKey() {
  if (!console.pending.empty()) return PollKey();
  return NextKey(true);
}

// The last byte is the scan code of a two-byte key and the character of a one-byte key; the cast
// keeps codes above 127 positive.
int KeyCode(const std::string& key) { return key.empty() ? 0 : static_cast<uint8_t>(key.back()); }

uint8_t ScreenChar(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return ' ';
  return console.cells[row - 1][col - 1].ch;
}

uint8_t ScreenAttr(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return 0;
  return console.cells[row - 1][col - 1].attr;
}

int CursorRow() { return console.row; }

void Cls() {
  // Unlike ResetConsole, this fills with the current attribute and leaves cursor visibility and
  // `pending` alone.
  for (auto& r : console.cells)
    for (auto& c : r) c = Cell{' ', console.attr};
  console.row = console.col = 1;
  console.dirty = true;
}

void Beep() { console.backend.tone(block.beepfreq, block.beepdur); }

static std::string TwoDigits(int v) { return std::string(1, char('0' + v / 10 % 10)) + char('0' + v % 10); }

static std::tm Now() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

std::string ClockDate() {
  // tm_mon counts from 0 and tm_year from 1900, so 11 and 99 give "12" and "1999".
  std::tm tm = Now();
  return TwoDigits(tm.tm_mon + 1) + "-" + TwoDigits(tm.tm_mday) + "-" + std::to_string(tm.tm_year + 1900);
}

std::string ClockTime() {
  std::tm tm = Now();
  return TwoDigits(tm.tm_hour) + ":" + TwoDigits(tm.tm_min) + ":" + TwoDigits(tm.tm_sec);
}

std::string SystemDate() { return console.backend.date(); }

std::string SystemTime() { return console.backend.time(); }

void Present() {
  // Cleared first, so a change made to the grid during the back-end's call still counts as
  // unpresented.
  console.dirty = false;
  console.backend.present();
}

std::string RowText(int row) {
  std::string s;
  for (int c = 1; c <= kCols; c++) s += static_cast<char>(ScreenChar(row, c));
  return s;
}

std::string ScreenText() {
  std::string s;
  for (int r = 1; r <= kRows; r++) {
    if (r > 1) s += '\n';
    s += RowText(r);
  }
  return s;
}

}  // namespace shell
