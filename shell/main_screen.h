// The main screen: frame, main form, calculator panel, and the shown values.
#pragma once

namespace shell {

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

}  // namespace shell
