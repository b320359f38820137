// Option file: record 1 holds "KINTALLY" and the byte 0 (the rest unread),
// record 2 the 21 bytes of the option string.
//
// Saving writes a complete new file beside the old one and renames it over
// the old one (shell::ReplaceFile), so a failed save (full disk, unwritable
// folder) leaves the options saved before intact instead of no option file at
// all; the file keeps its mode and owner, and a symlink stays one.
// An absent file is treated like an empty one without creating it.
// A file too short to hold record 2 is as invalid as one with a wrong
// signature: its options would otherwise be read as zero bytes.
#include "options/option_file.h"

#include <cstring>
#include <string>

#include "database/name_file.h"
#include "options/option_pages.h"
#include "options/option_string.h"
#include "shell/console.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace options {

constexpr char kSignature[] = "KINTALLY";  // record 1, bytes 0-7; byte 8 is 0
constexpr int kSignatureLength = 9;        // the signature with its 0 byte
constexpr int kOptionRecords = 2;          // all the file holds: more is never read

// An open, read or write error: reported unless at start-up; all files closed.
static void FileFailure() {
  if (shell::run.menukey != 0) {
    shell::Beep();
    shell::WriteMessage(25, "Unable to Open KINTALLY.OPT...");
    shell::WaitKey();
    shell::ClearMessage();
  }
  shell::CloseAllFiles();
}

void SaveOptionFile() {
  database::db.fileok = 0;
  shell::SetColor(1);
  std::string bytes(2 * kOptionLength, '\0');
  bytes.replace(0, kSignatureLength, kSignature, kSignatureLength);
  std::string options = opt.optwork;
  options.resize(kOptionLength, '\0');
  bytes.replace(kOptionLength, kOptionLength, options);
  if (shell::ReplaceFile(shell::HostPath(kOptionFileName), bytes) != 0) {
    FileFailure();
    return;
  }
  database::db.fileok = -1;
  shell::CloseAllFiles();
}

void LoadOptionFile() {
  database::db.fileok = 0;
  shell::SetColor(1);
  bool valid = false;
  if (shell::TestFileExists(kOptionFileName) != shell::kErrFileNotFound) {
    if (shell::OpenRecordFile(kOptionFileNumber, kOptionFileName, kOptionLength, kOptionRecords) != 0 ||
        shell::ReadRecord(kOptionFileNumber, 1) != 0) {
      FileFailure();
      return;
    }
    valid = std::memcmp(shell::RecordBuffer(kOptionFileNumber), kSignature, kSignatureLength) == 0 &&
            shell::files.file[kOptionFileNumber].data.size() >= 2u * kOptionLength;
  }
  if (!valid) {
    if (shell::run.menukey != 0) {
      shell::Beep();
      shell::WriteMessage(23, "Invalid Option File KINTALLY.OPT...");
      shell::WaitKey();
    }
    shell::CloseAllFiles();
    return;
  }
  if (shell::ReadRecord(kOptionFileNumber, 2) != 0) {
    FileFailure();
    return;
  }
  const uint8_t* record = shell::RecordBuffer(kOptionFileNumber);
  opt.optwork.assign(reinterpret_cast<const char*>(record), kOptionLength);
  database::db.fileok = -1;
  shell::CloseAllFiles();
}

void OptionFileMenu() {
  for (;;) {
    shell::SetColor(1);
    shell::WriteMessage(27, "Select    1) Save   2) Load");
    std::string key = shell::WaitKey();
    if (key == "\x1b") break;
    if (key == "1") {
      SaveOptionFile();
    } else if (key == "2") {
      LoadOptionFile();
      if (database::db.fileok) DisplayPageValues();
    } else {
      continue;  // the prompt stays
    }
    if (database::db.fileok) {
      std::string& accepted = shell::block.optstr[kOptionSlot];
      if (accepted.size() < kOptionLength) accepted.resize(kOptionLength, ' ');
      accepted.replace(0, kOptionLength, opt.optwork);
      break;
    }
  }
  shell::SetColor(1);
  shell::ClearMessage();
}

}  // namespace options
