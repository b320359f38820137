// Relative work file reader.
//
// Random access, 12-byte records numbered from 1. Numbers are int16
// little-endian; 0 in a link field means no such record.
//
// Header (record 1):
//   OFFSET SIZE FIELD      DESCRIPTION
//   0      1    ftype      "W" (work file)
//   1      1    kind       3 (relative table); the selection work file has 5
//   2      6    setstamp   must equal the NAME header's
//   8      4    -          not interpreted
//
// Totals (record 2):
//   0      4    -          not interpreted
//   4      2    ancgens    generations of ancestors; 0 = descendants only
//   6      2    descgens   generations of descendants; 0 = ancestors only
//   8      2    lastanc    ancestor records are 0..lastanc
//   10     2    lastent    entry records in the table, minus 1
//
// Ancestor record i (record 3 + i; record 3 is the root's own):
//   0      8    ancval     the ancestor's number, 8-byte MBF real
//   8      2    ancid      ID of the ancestor (record 3: rootid)
//   10     2    firstblk   first generation block, 0 = none
//
// Generation block header (reached through firstblk or nextblk); its blkcnt
// entries are the records right after it:
//   0      2    blkanc     its ancestor record
//   2      2    blklev     generation level
//   4      2    -          not interpreted
//   6      2    nextblk    next block of the same ancestor, 0 = last
//   8      2    blkcnt     number of entry records
//   10     2    -          not interpreted
//
// Entry record (one occurrence of an individual):
//   0      2    entblk     its block header
//   2      2    entup      entry of the parent it is reached through, 0 = none
//   4      2    entid      ID of the individual
//   6      2    entnext    next entry of the same individual, 0 = none
//   8      2    entseq     child r of this entry is its (r - entseq + 1)th child
//   10     1    -          not interpreted
//   11     1    entkind    bits 0-1: lineage mark code
#include "database/relwork_file.h"

#include <cmath>
#include <cstring>

#include "database/bytes.h"
#include "database/database_files.h"
#include "database/name_file.h"
#include "shell/console.h"
#include "shell/files.h"
#include "shell/shared_block.h"

namespace database {

RelWorkState relwork;

void ResetRelWorkFile() { relwork = RelWorkState{}; }

double MbfToDouble(const uint8_t b[8]) {
  const int e = b[7];
  if (e == 0) return 0;
  uint64_t f = 0;
  for (int i = 6; i >= 0; i--) f = (f << 8) | b[i];
  const bool negative = (f >> 55) & 1;
  f &= (uint64_t{1} << 55) - 1;
  const uint64_t mant = (uint64_t{1} << 55) | f;  // (0.5 + f / 2^56) * 2^56
  const double v = std::ldexp(static_cast<double>(mant), e - 128 - 56);
  return negative ? -v : v;
}

static RelWorkRecord Decode(const uint8_t* r) {
  RelWorkRecord w;
  w.ancval = MbfToDouble(r + kRelOffAncval);
  w.ancid = GetInt16LE(r + kRelOffAncid);
  w.firstblk = GetInt16LE(r + kRelOffFirstblk);
  w.blkanc = GetInt16LE(r + kRelOffBlkanc);
  w.blklev = GetInt16LE(r + kRelOffBlklev);
  w.nextblk = GetInt16LE(r + kRelOffNextblk);
  w.blkcnt = GetInt16LE(r + kRelOffBlkcnt);
  w.entblk = GetInt16LE(r + kRelOffEntblk);
  w.entup = GetInt16LE(r + kRelOffEntup);
  w.entid = GetInt16LE(r + kRelOffEntid);
  w.entnext = GetInt16LE(r + kRelOffEntnext);
  w.entseq = GetInt16LE(r + kRelOffEntseq);
  w.entkind = r[kRelOffEntkind];
  return w;
}

RelWorkRecord ReadRelWorkRecord(int n) {
  static const uint8_t zeros[kRelWorkRecordLength] = {};
  const uint8_t* r = zeros;
  if (n >= 1 && shell::ReadRecord(kRelWorkFileNumber, n) == 0) r = shell::RecordBuffer(kRelWorkFileNumber);
  relwork.lastrec = n;
  relwork.rec = Decode(r);
  return relwork.rec;
}

RelWorkRecord ReadNextRelWorkRecord() { return ReadRelWorkRecord(relwork.lastrec + 1); }

int RelWorkRecordCount() { return shell::RecordCount(kRelWorkFileNumber); }

std::string RelWorkFileName() {
  std::string s = shell::block.filespec[shell::kFileRelWork].substr(0, kRelWorkNameLength);
  s.resize(kRelWorkNameLength, ' ');
  return s;
}

void ValidateRelWorkFile(const std::string& name) {
  db.fileok = 0;
  if (shell::ReadRecord(kRelWorkFileNumber, 1) != 0) return FailMessage(25, "Unable to open file " + name + "...");
  const uint8_t* r = shell::RecordBuffer(kRelWorkFileNumber);
  if (r[kWorkOffFtype] != 'W' || r[kWorkOffKind] != kRelWorkKind) return FailMessage(29, "Invalid Work File...");
  if (!StampMatchesName(r + kWorkOffSetstamp)) return FailMessage(25, "Unmatched NAME & WORK Files...");
  db.fileok = -1;
  ReadRelWorkRecord(2);  // the totals become the current record
  const uint8_t* t = shell::RecordBuffer(kRelWorkFileNumber);
  relwork.ancgens = GetInt16LE(t + kRelOffAncgens);
  relwork.descgens = GetInt16LE(t + kRelOffDescgens);
  relwork.lastanc = GetInt16LE(t + kRelOffLastanc);
  relwork.lastent = GetInt16LE(t + kRelOffLastent);
  relwork.rootid = ReadRelWorkRecord(kRelAncestorRecord).ancid;
}

void OpenRelWorkFile() {
  db.fileok = 0;
  const std::string name = RelWorkFileName();
  if (OpenExistingFile(kRelWorkFileNumber, name, kRelWorkRecordLength) != 0) {
    FailMessage(25, "Unable to open file " + name + "...");
    return MissingFileHint(name, "run kinbuild relatives ID to make the relative work file");
  }
  ValidateRelWorkFile(name);
}

void WalkRelTable(bool (*visit)(const RelTableStep& step, void* context), void* context) {
  const int count = RelWorkRecordCount();
  // The header, the totals and each ancestor record once read are never
  // blocks or entries; every other record is read as one at most once.
  std::vector<bool> seen(static_cast<size_t>(count) + 1, false);
  for (int n = 1; n < kRelAncestorRecord && n <= count; n++) seen[n] = true;
  for (int i = 0; i <= relwork.lastanc; i++) {
    const int ancrec = kRelAncestorRecord + i;
    if (ancrec > count) break;  // beyond the file every ancestor is empty
    seen[ancrec] = true;
    int p = ReadRelWorkRecord(ancrec).firstblk;
    if (p <= 0) continue;
    RelTableStep step{};
    step.ancestor = i;
    step.firstlev = p <= count ? ReadRelWorkRecord(p).blklev : 0;
    for (int b = 0; p > 0 && p <= count && !seen[p]; b++) {
      seen[p] = true;
      const RelWorkRecord block = ReadRelWorkRecord(p);
      step.block = b;
      step.blockrec = p;
      for (int j = 1; j <= block.blkcnt; j++) {
        const int e = p + j;
        if (e > count || seen[e]) break;
        seen[e] = true;
        step.j = j;
        step.entryrec = e;
        step.entry = ReadRelWorkRecord(e);
        if (!visit(step, context)) return;
      }
      p = block.nextblk;
    }
  }
}

const char* RelWorkTitle() {
  if (relwork.ancgens == 0) return "Descendants of";
  if (relwork.descgens == 0) return "Ancestors of";
  return "Relatives of";
}

}  // namespace database
