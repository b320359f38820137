// The run state that start-up prepares beside the shared block, and the small
// helpers every screen uses (NumText, UpCase1, MakeAttr).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// Month abbreviations of the date forms; 0 for a month that is not recorded.
constexpr const char* kMonthNames[13] = {"???", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct RunState {
  int16_t psetup;             // current printer set-up number (character 1 of prtstr 0)
  int16_t fwidth;             // forms width (character 3 of prtstr 0)
  int16_t flength;            // forms length (character 4 of prtstr 0)
  int16_t foffset;            // print offset; not kept in the shared block
  int16_t sbase;              // summary base: 0 none, 1 A full file, 2 B select file, 3 C relative work file
  int16_t filecnt;            // individuals covered by the summary base
  int16_t slctcnt;            // individuals selected in the summary base
  int16_t dateyr;             // year of today's date, as start-up read it
  int16_t datemd;             // month x 100 + day of today's date
  std::string today;          // 11 characters: day, month abbreviation, year
  std::string monthname[13];  // "???", "Jan" .. "Dec"
  int16_t normattr;           // attribute of colour pair 1: cells outside every field
  int16_t menukey;            // code of the last main-menu command key; 0 before the first
  std::string blockfile;      // path of the shared block file received at start
};
extern RunState run;

// All zero and empty, as before start-up.
void ResetRunState();

// Decimal digits of |n|, no sign, no blank.
std::string NumText(int n);
// First character of s upper-cased when it is a to z; s must not be empty.
char UpCase1(std::string_view s);
// Attribute byte: blink bit from fg div 16, background in bits 4-6, foreground in bits 0-3.
int MakeAttr(int fg, int bg);
// Foreground (with 16 for blink) and background of an attribute: the inverse of MakeAttr.
int AttrForeground(int attr);
int AttrBackground(int attr);

// Stores text into a fixed-length text: cut or blank-padded on the right to its length.
void StoreFixed(std::string& slot, std::string_view text);

// Number value of a field text: leading blanks skipped, optional sign, digits and
// one decimal point; stops at the first other character; no digits gives 0.
double NumberValue(std::string_view text);
// NumberValue with blanks anywhere ignored (the calculator's ID entry).
double NumberValueIgnoringBlanks(std::string_view text);
// Nearest integer, a half to the even neighbour.
long RoundHalfEven(double v);

}  // namespace shell
