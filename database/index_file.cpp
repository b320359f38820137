// INDEX file reader.
//
// Read first as one 28-byte header record, then as 2-byte records (the
// entries). Numbers are int16 little-endian.
//
// Header (bytes 0-27):
//   OFFSET SIZE  FIELD      DESCRIPTION
//   0      1     ftype      file kind letter, "X"
//   1      1     hdrlen     bits 0-6: header length H; bit 7: marflag
//   2      6     setstamp   must equal the NAME header's
//   8      4     -          not interpreted
//   12     2     nindex     number of entries
//   14     2 x K sort keys  K = (H - 14) / 2 words, primary key first;
//                           sortkey = first word div 256 (1 = surname)
//
// Entries: from byte 14 + 2K, nindex int16 IDs in index order; as 2-byte
// records numbered from 1, entry i is record K + 7 + i. The loader does not
// check the IDs: whoever visits idxtab skips those outside 1..npersons.
#include "database/index_file.h"

#include "database/bytes.h"
#include "database/database_files.h"
#include "database/name_file.h"
#include "shell/console.h"
#include "shell/files.h"
#include "shell/shared_block.h"

namespace database {

IndexFileState indexfile;

void ResetIndexFile() { indexfile = IndexFileState{}; }

// The checks and the load over the file open under kIndexFileNumber.
static void LoadOpenIndex(bool takeshort) {
  const std::vector<uint8_t>& data = FileBytes(kIndexFileNumber);
  uint8_t h[kIndexHeaderLength] = {};  // beyond the end of the file: zeros
  for (size_t i = 0; i < sizeof h && i < data.size(); i++) h[i] = data[i];
  const int16_t count = GetInt16LE(h + kIndexOffNindex);
  // A negative count is no list the suite could have written.
  if (h[kIndexOffFtype] != 'X' || count < 0) return FailMessage(30, "Invalid INDEX File...");
  if (!StampMatchesName(h + kIndexOffSetstamp)) {
    FailMessage(25, "Unmatched NAME & INDEX Files...");
    return RepairHint(kUnmatchedImportHint);
  }
  int b = h[kIndexOffHdrlen];
  if (b > 127) {
    indexfile.marflag = -1;
    b -= 128;
  }
  const int k = IndexSortWords(b);
  indexfile.incomplete = db.npersons > count ? -1 : 0;
  if (db.npersons > count && !takeshort) {
    shell::WriteMessage(14, "INDEX File is incomplete...Continue (Y/N)?");
    char c = shell::ReadChar();
    if (c != 'Y' && c != 'y') return;
  }
  indexfile.nindex = count;
  indexfile.sortkey = static_cast<int16_t>(GetInt16LE(h + kIndexOffSortkeys) / 256);
  indexfile.idxtab.assign(static_cast<size_t>(count) + 2, 0);
  indexfile.relorder = 0;
  int16_t* tab = indexfile.idxtab.data();
  const size_t size = data.size();
  for (int i = 1; i <= count; i++) {
    size_t at = static_cast<size_t>(IndexEntryRecord(k, i) - 1) * kIndexEntryLength;
    if (at + 1 < size) {
      tab[i] = GetInt16LE(&data[at]);
    } else {
      if (at < size) tab[i] = data[at];  // half an entry at the end: its high byte reads as zero
      break;                             // the rest reads as zeros
    }
  }
  shell::CloseFile(kIndexFileNumber);
  db.fileok = -1;
}

void LoadIndexFile(bool takeshort) {
  indexfile.marflag = 0;
  db.fileok = 0;
  const std::string& ifs = shell::block.filespec[shell::kFileIndex];
  if (OpenExistingFile(kIndexFileNumber, ifs, kIndexHeaderLength) != 0) {
    FailMessage(23, "Unable to Open File " + ifs + "...");
    return MissingFileHint(ifs, "run kinbuild import FILE.ged to make the database");
  }
  LoadOpenIndex(takeshort);
}

void LoadIndexBytes(std::vector<uint8_t> bytes) {
  indexfile.marflag = 0;
  db.fileok = 0;
  shell::CloseFile(kIndexFileNumber);
  shell::OpenRecordBytes(kIndexFileNumber, std::move(bytes), kIndexHeaderLength);
  LoadOpenIndex(false);
}

}  // namespace database
