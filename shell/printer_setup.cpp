// Printer set-up table and disk prompts.
//
// Set-up table: 80-byte records numbered from 1; set-up n is record n + 2
// (records 1 and 2 belong to other programs of the suite).
//
//   OFFSET  SIZE  DESCRIPTION
//        0     5  "PRINT" once the entry has been initialised
//        5     1  (not used here)
//        6     1  handed on as character 2 of the printer parameter string
//        7     1  forms width in characters
//        8     1  forms length in lines
//        9     2  (not used here)
//       11    10  control string 1
//       21     1  (not used here)
//       22     6  control string 2
//       28     1  (not used here)
//       29     6  control string 3
//       35     1  (not used here)
//       36     6  control string 4
//       42     1  (not used here)
//       43     6  control string 5
//       49    31  (not used here)
//
// A control string shorter than its slot ends at its first byte 255; strings
// 1-4 are cut there, string 5 is handed on whole (the page engine takes it as
// it stands). The offsets are named in printer_setup.h, shared with the
// writer (database/writers PrinterSetupBytes).
#include "shell/printer_setup.h"

#include <cstring>
#include <string>

#include "shell/console.h"
#include "shell/files.h"
#include "shell/forms.h"
#include "shell/handover.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

constexpr int kSetupFileNumber = 3;
constexpr int kSetupRecords = 255 + 2;  // set-up numbers are one byte: records past 257 are never read

// The diskette prompt, in the colours current when the error happened.
// Returns true when the user pressed Esc to give up.
static bool DiskettePrompt() {
  CloseAllFiles();
  WriteMessage(13, "Place diskette with " + block.filespec[kFileSetup] + " in default drive...");
  char key = ReadChar();
  ClearMessage();
  return key == kEsc;
}

// Reads set-up run.psetup into the record buffer of the set-up file.
// Returns 0, a file error number, or -1 for an entry beyond the table's end.
static int ReadSetupRecord() {
  const std::string& setupfile = block.filespec[kFileSetup];
  int e = TestFileExists(setupfile);
  CloseAllFiles();
  if (e == 0) e = OpenRecordFile(kSetupFileNumber, setupfile, kSetupRecordLength, kSetupRecords);
  if (e == 0) e = ReadRecord(kSetupFileNumber, run.psetup + 2);
  if (e == 0 && run.psetup + 2 > RecordCount(kSetupFileNumber)) e = -1;
  return e;
}

// prtstr 0-5 from the set-up record read last.
static void StoreSetup(const uint8_t* r) {
  std::string& params = block.prtstr[kPrtParams];
  if (params.size() < 4) params.resize(4, '\0');  // a block too short to hold the four values
  params[0] = static_cast<char>(static_cast<uint8_t>(run.psetup));
  for (int i = 1; i <= 3; i++) params[i] = static_cast<char>(r[kSetupOffParams + i - 1]);
  for (int k = 0; k < 5; k++) {
    std::string s(reinterpret_cast<const char*>(r + kSetupOffString[k]), kSetupStringWidth[k]);
    if (k < 4) s = s.substr(0, s.find(static_cast<char>(kSetupStringEnd)));
    block.prtstr[k + 1] = s;
  }
}

void LoadPrinterSetup() {
  for (;;) {
    int e = ReadSetupRecord();
    if (e > 0) {
      // A failed step is tried again from the existence check: the prompt has
      // closed the table, so repeating only a later step could never succeed.
      if (DiskettePrompt()) break;
      continue;
    }
    const uint8_t* r = RecordBuffer(kSetupFileNumber);
    if (e < 0 || std::memcmp(r + kSetupOffMark, kSetupMark, kSetupMarkWidth) != 0) {
      SetColor(1);
      std::string number = (run.psetup < 0 ? "-" : " ") + NumText(run.psetup) + " ";
      WriteMessage(18, "Table for SETUP" + number + " has not been initialized...");
      ReadChar();
      ClearMessage();
      break;
    }
    StoreSetup(r);
    break;
  }
  CloseAllFiles();
}

void ReturnToMenuProgram() {
  SetColor(1);
  CloseAllFiles();
  SetColor(11);
  DrawBox(kScreenBox);
  for (;;) {
    // The block goes back first, so the suite menu sees this run's changes.
    // A block that cannot be written is said so; Esc then goes on without them.
    if (!SaveSharedBlock(run.blockfile)) {
      SetColor(11);
      WriteMessage(12, "Unable to write shared block " + run.blockfile + "...");
      char key = ReadChar();
      ClearMessage();
      if (key != kEsc) continue;
    }
    if (StartProgram("kinhome", {run.blockfile})) return;
    SetColor(11);
    WriteMessage(22, "Put PROGRAM disk in default drive...");
    ReadChar();
    SetColor(11);
    ClearMessage();
  }
}

}  // namespace shell
