// Selection work file reader.
//
// Random access, 101-byte records numbered from 1. Numbers are int16
// little-endian.
//
// Header (record 1):
//   OFFSET SIZE FIELD      DESCRIPTION
//   0      1    ftype      "W" (work file)
//   1      1    kind       5 (selection); the relative work file has 3
//   2      6    setstamp   must equal the NAME header's
//   8      4    -          not interpreted
//   12     1    skiprecs   unsigned: records between the header and the codes
//   13     2    selcount   IDs covered; must equal npersons
//   15     2    selnum     selected individuals, as the producer counted
//   17     84   -          not interpreted
//
// Records 2..skiprecs + 1 are skipped. From record skiprecs + 2 on, bytes
// 0-99 of each record (100 is unused) form one stream: byte k (from 1) is the
// selection code of ID k, 0 = not selected. Each record of codes is one
// selection set in the progress messages.
#include "database/select_file.h"

#include "database/bytes.h"
#include "database/database_files.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "shell/console.h"
#include "shell/files.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace database {

SelectFileState selectfile;

void ResetSelectFile() { selectfile = SelectFileState{}; }

void OpenSelectWorkFile() {
  db.fileok = 0;
  if (db.npersons == 0) return;
  shell::SetColor(1);
  const std::string& sfw = shell::block.filespec[shell::kFileSelect];
  shell::CloseFile(kSelectFileNumber);
  // A missing file is taken as an empty one, which the load refuses as
  // invalid; nothing is created on the disk.
  int e = OpenExistingFile(kSelectFileNumber, sfw, kSelectRecordLength);
  if (e == shell::kErrFileNotFound) e = shell::OpenRecordBytes(kSelectFileNumber, {}, kSelectRecordLength);
  if (e != 0) {
    FailMessage(25, "Unable to open file " + sfw + "...");
    shell::ClearMessage();
    return;
  }
  db.fileok = -1;
}

void ShowSetLoaded() {
  selectfile.setcount++;
  shell::WriteMessage(22, "Selection Set #" + shell::NumberText(selectfile.setcount) + "Loaded at " +
                              shell::SystemTime());
}

// Checks the open file and loads its codes; false after a refusal.
static bool LoadCodes() {
  shell::ReadRecord(kSelectFileNumber, 1);
  const uint8_t* r = shell::RecordBuffer(kSelectFileNumber);
  if (r[kWorkOffFtype] != 'W' || r[kWorkOffKind] != kSelectWorkKind) {
    FailMessage(27, "Invalid SELECT Work File...");
    return false;
  }
  selectfile.skiprecs = r[kSelOffSkiprecs];
  selectfile.selcount = GetInt16LE(r + kSelOffSelcount);
  selectfile.selnum = GetInt16LE(r + kSelOffSelnum);
  uint8_t stamp[6];
  for (int i = 0; i < 6; i++) stamp[i] = r[kWorkOffSetstamp + i];
  ReadNameHeader();
  if (!StampMatchesName(stamp) || selectfile.selcount != db.npersons) {
    FailMessage(21, "Unmatched NAME & Select Work Files...");
    return false;
  }
  db.fileok = -1;
  shell::WriteMessage(22, "Loading Select Work File at " + shell::SystemTime());
  shell::run.filecnt = selectfile.selcount;
  shell::run.slctcnt = selectfile.selnum;
  for (int i = 0; i < selectfile.skiprecs; i++) shell::ReadNextRecord(kSelectFileNumber);
  const int filecnt = shell::run.filecnt;
  if (filecnt <= 0) return true;
  shell::WriteMessage(24, "Loading Selection Set at " + shell::SystemTime());
  db.seltab.assign(static_cast<size_t>(filecnt) + 2, 0);
  selectfile.setcount = 0;
  shell::ReadNextRecord(kSelectFileNumber);
  r = shell::RecordBuffer(kSelectFileNumber);
  for (int k = 1, p = 1;;) {
    db.seltab[k] = r[p - 1];
    if (++k > filecnt) {
      ShowSetLoaded();
      return true;
    }
    if (++p > kSelectCodesPerRecord) {
      shell::ReadNextRecord(kSelectFileNumber);
      p = 1;
      ShowSetLoaded();
    }
  }
}

void LoadSelectWorkFile() {
  db.fileok = 0;
  shell::SetColor(1);
  LoadCodes();
  shell::ShowBaseCounts();
  shell::SetColor(1);
  shell::ClearMessage();
}

}  // namespace database
