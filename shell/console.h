// The text console: an 80x25 grid of cells (one CP437 character byte and one
// attribute byte each) that is the single source of truth for what the screen
// shows. Every screen of the program draws only into this grid; a back-end
// (the terminal, or the headless one used by tests) copies it out and supplies
// keys. Rows and columns are 1-based, as the program's screens count them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

constexpr int kRows = 25;
constexpr int kCols = 80;

// Scan codes of keys without a character code; a key arrives as "\0" + scan.
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64;
constexpr int kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68;
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77;
constexpr int kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
constexpr int kShiftTab = 15, kCtrlEnd = 117;
// Character codes.
constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;

struct Cell {
  uint8_t ch;    // CP437 character code
  uint8_t attr;  // blink bit 7, background bits 4-6, foreground bits 0-3
};

// The seam between the grid and a device. Exactly one back-end is installed.
struct ConsoleBackend {
  void (*present)();                   // bring the device up to date with the grid
  std::string (*nextkey)(bool wait);   // a whole key ("" = none pending, only when !wait)
  void (*tone)(int freq, int dur);     // the error tone
  std::string (*date)();               // today as "MM-DD-YYYY"
  std::string (*time)();               // now as "HH:MM:SS"
  void (*suspend)();                   // give the device back before another program takes it
  void (*resume)();                    // take it again when that program could not start
};

struct Console {
  Cell cells[kRows][kCols];  // the screen
  int row;                   // cursor row, 1-25
  int col;                   // cursor column, 1-80
  bool cursorshown;          // cursor visible
  uint8_t attr;              // attribute of text written next
  bool dirty;                // grid changed since the back-end last presented it
  std::string pending;       // rest of a key whose first character was read alone
  ConsoleBackend backend;    // where the grid and the keys go
};
extern Console console;

// Blank grid, cursor at 1,1, nothing pending; keeps the back-end.
void ResetConsole();
void InstallBackend(const ConsoleBackend& backend);

// The screen as it stood: every cell and the cursor, for a window over it
// to put back whole when it closes.
struct SavedScreen {
  Cell cells[kRows][kCols];
  int row, col;
  bool cursorshown;
};
SavedScreen SaveScreen();
void RestoreScreen(const SavedScreen& s);

// Cursor position; cursor 1 shows it, 0 hides it, -1 leaves it.
void Locate(int row, int col, int cursor = -1);
// Colour pair from the shared block's tables.
void SetColor(int pair);
// The attribute of colour pair 1 (normal text) with its colours swapped, as
// a terminal's reverse video shows it: the highlighted row of a list.
uint8_t ReversedNormalAttr();
// Raw foreground/background, as the field editor takes them from a cell.
void SetColors(int fg, int bg);
// Text at the cursor, advancing it (wrapping at column 80).
void Print(std::string_view text);
// Blanks from the cursor up to column col - 1.
void TabTo(int col);
// A number right-aligned in the mask's width; an overflow shows "%" and the number.
void PrintUsing(std::string_view mask, int value);
// A number without a mask: sign position, digits, one trailing blank.
void PrintNumber(int value);
// The text PrintNumber writes.
std::string NumberText(int value);
// Message line: row 25 positioned with the cursor hidden, blanks to startcol,
// the text, then blanks up to column 78.
void WriteMessage(int startcol, std::string_view text);
void ClearMessage();
// One character, waiting (an extended key gives 0, then its scan code).
char ReadChar();
// The whole pending key, or "" at once when none is pending.
std::string PollKey();
// The whole next key, blocking without using the processor.
std::string WaitKey();
// The code that identifies a key: its scan code when extended, else its character.
int KeyCode(const std::string& key);
// What the screen shows: a cell's character and attribute.
uint8_t ScreenChar(int row, int col);
uint8_t ScreenAttr(int row, int col);
// The cursor's row; clearing the screen in the current colours.
int CursorRow();
void Cls();
// The error tone, from the shared block.
void Beep();
// The system date "MM-DD-YYYY" and time "HH:MM:SS", from the back-end.
std::string SystemDate();
std::string SystemTime();
// The machine's own clock in those forms, for back-ends that show real time.
std::string ClockDate();
std::string ClockTime();
// Flush the grid to the device now.
void Present();

// Row r (1-25) as 80 characters, and the whole grid as 25 rows joined by '\n'.
std::string RowText(int row);
std::string ScreenText();

}  // namespace shell
