// MISC file reader.
//
// Random access, 50-byte records numbered from 1; record 1 is the header and
// MISC record k (as stored in miscrec, marrec, next1 and next2) is file
// record k + 1. Numbers are int16 little-endian; texts are blank-padded.
//
// Header (file record 1):
//   OFFSET SIZE FIELD      DESCRIPTION
//   0      1    ftype      file kind letter, "M"
//   1      4    -          not interpreted
//   5      6    setstamp   must equal the NAME header's
//   11     39   -          not interpreted
//
// Places record (MISC record miscrec of an individual):
//   OFFSET SIZE FIELD      DESCRIPTION
//   0      6    -          not interpreted
//   6      22   birthpl    recorded when its first character is not a blank
//   28     22   deathpl    recorded when its first character is not a blank
//
// Marriage record (shared by both partners; each partner's chain runs
// through the next-marriage field on that partner's side):
//   OFFSET SIZE FIELD      DESCRIPTION
//   0      4    -          not interpreted
//   4      2    spouse1    ID of one partner
//   6      2    next1      next marriage record of spouse1, 0 = none
//   8      4    -          not interpreted
//   12     2    maryr      year of the marriage, 0 = not recorded
//   14     6    -          not interpreted
//   20     2    marplace   a place is recorded when not both bytes are zero
//   22     2    spouse2    ID of the other partner
//   24     2    next2      next marriage record of spouse2, 0 = none
//   26     24   -          not interpreted
#include "database/misc_file.h"

#include <cstring>

#include "database/bytes.h"
#include "database/database_files.h"
#include "database/name_file.h"
#include "shell/console.h"
#include "shell/files.h"
#include "shell/shared_block.h"

namespace database {

MiscFileState miscfile;

void ResetMiscFile() { miscfile = MiscFileState{}; }

void ValidateMiscFile() {
  db.fileok = 0;
  shell::ReadRecord(kMiscFileNumber, 1);
  const uint8_t* r = shell::RecordBuffer(kMiscFileNumber);
  if (r[kMiscOffFtype] != 'M') {
    FailMessage(30, "Invalid MISC File...");
    shell::ClearMessage();
    return;
  }
  if (!StampMatchesName(r + kMiscOffSetstamp)) {
    FailMessage(25, "Unmatched NAME & MISC Files...");
    return RepairHint(kUnmatchedImportHint);
  }
  db.fileok = -1;
}

void OpenMiscFile() {
  db.fileok = 0;
  const std::string& mfs = shell::block.filespec[shell::kFileMisc];
  if (OpenExistingFile(kMiscFileNumber, mfs, kMiscRecordLength) != 0) {
    FailMessage(22, "Unable to open file " + mfs + "...");
    return MissingFileHint(mfs, "run kinbuild import FILE.ged to make the database");
  }
  ValidateMiscFile();
}

MiscRecord ReadMiscRecord(int k) {
  static const uint8_t zeros[kMiscRecordLength] = {};
  const uint8_t* r = zeros;
  if (k >= 1 && shell::ReadRecord(kMiscFileNumber, k + 1) == 0) r = shell::RecordBuffer(kMiscFileNumber);
  MiscRecord& m = miscfile.misc;
  std::memcpy(m.birthpl, r + kMiscOffBirthpl, kMiscPlaceWidth);
  std::memcpy(m.deathpl, r + kMiscOffDeathpl, kMiscPlaceWidth);
  m.spouse1 = GetInt16LE(r + kMiscOffSpouse1);
  m.next1 = GetInt16LE(r + kMiscOffNext1);
  m.maryr = GetInt16LE(r + kMiscOffMaryr);
  m.marplace = GetInt16LE(r + kMiscOffMarplace);
  m.spouse2 = GetInt16LE(r + kMiscOffSpouse2);
  m.next2 = GetInt16LE(r + kMiscOffNext2);
  return m;
}

RecordBytes MiscRecordBytes() {
  const std::vector<uint8_t>& data = shell::files.file[kMiscFileNumber].data;
  return {.bytes = data.data(), .size = data.size()};
}

Marriage NextMarriage(int x, int m) {
  if (m == 0) return {.partner = 0, .next = 0};
  const MiscRecord r = ReadMiscRecord(m);
  if (r.spouse1 == x) return {.partner = r.spouse2, .next = r.next1};
  return {.partner = r.spouse1, .next = r.next2};
}

int MiscRecordCount() {
  int n = shell::RecordCount(kMiscFileNumber) - 1;
  return n < 0 ? 0 : n;
}

std::vector<int16_t> MarriageChain(int x, int first) {
  std::vector<int16_t> chain;
  const int count = MiscRecordCount();
  std::vector<bool> seen(static_cast<size_t>(count) + 1, false);
  for (int m = first; m > 0 && m <= count && !seen[m]; m = NextMarriage(x, m).next) {
    seen[m] = true;
    chain.push_back(static_cast<int16_t>(m));
  }
  return chain;
}

}  // namespace database
