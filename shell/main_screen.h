// The main screen: frame, main form, calculator panel, and the shown values.
#pragma once

namespace shell {

// Where the letters of the summary bases 1-3 stand in the main form.
struct BaseLetter {
  int row, col;  // position of the letter
  char letter;   // "A", "B" or "C"
};
constexpr BaseLetter kBaseLetters[3] = {
    {.row = 10, .col = 40, .letter = 'A'},
    {.row = 10, .col = 52, .letter = 'B'},
    {.row = 11, .col = 40, .letter = 'C'},
};

// Whole-screen frame, main form, panel frame, calculator form, ShowSettings.
void PaintMainScreen();
// Panel frame (colour pair 10) and calculator form, without blanking first.
void PaintCalculatorPanel();
// File names, printer values, counters and the summary-base letter.
void ShowSettings();
// From pdest on: printer values, counters, letter.
void ShowPrinterParams();
// The counters slctcnt and filecnt, then the letter.
void ShowBaseCounts();
// Writes the letter of summary base sbase (1 A, 2 B, 3 C) again in colour
// pair pair: 5 marks the chosen base, 1 unmarks it. Base 0 writes nothing.
void WriteBaseLetter(int sbase, int pair);

}  // namespace shell
