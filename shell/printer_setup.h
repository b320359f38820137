// The printer set-up table, its diskette prompt, and the hand-over back to the
// suite menu with its program-disk prompt.
#pragma once

#include <cstdint>

namespace shell {

// Layout of a set-up record (documented in printer_setup.cpp).
constexpr int kSetupRecordLength = 80;
constexpr int kSetupOffMark = 0;          // "PRINT" once initialised
constexpr int kSetupMarkWidth = 5;
constexpr const char* kSetupMark = "PRINT";
constexpr int kSetupOffParams = 6;        // 3 bytes: characters 2-4 of prtstr 0
constexpr int kSetupOffWidth = 7;         // forms width (the second of them)
constexpr int kSetupOffLength = 8;        // forms length (the third)
constexpr int kSetupOffString[5] = {11, 22, 29, 36, 43};  // control strings 1-5
constexpr int kSetupStringWidth[5] = {10, 6, 6, 6, 6};
constexpr uint8_t kSetupStringEnd = 255;  // ends a control string shorter than its slot

// Loads set-up run.psetup from the set-up table (filespec 1) into prtstr 0-5.
// On any failure prtstr is unchanged: an entry that is missing or not
// initialised has been reported, and a table that cannot be read has been
// asked for on the diskette prompt until it could be read or Esc was pressed.
void LoadPrinterSetup();

// Hands the shared block, with this run's changes, to the suite menu. Returns
// only in tests, whose hand-over recorder stands in for the real start.
void ReturnToMenuProgram();

}  // namespace shell
