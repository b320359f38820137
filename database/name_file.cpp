// NAME file reader.
//
// The file is held in memory, but only its header and the records of IDs
// 1..32767: a larger file is not read further.
//
// Random access, 100-byte records numbered from 1; record 1 is the header and
// the individual with ID n is record n + 1. Numbers are int16 little-endian;
// texts are blank-padded with no terminator.
//
// Header (record 1):
//   OFFSET SIZE FIELD      DESCRIPTION
//   0      1    ftype      file kind letter, "N"
//   1      2    -          not interpreted
//   3      2    npersons   number of individuals
//   5      6    setstamp   identifies the family database
//   11     89   -          not interpreted
//
// Individual (record n + 1):
//   OFFSET SIZE FIELD      DESCRIPTION
//   0      3    -          not interpreted
//   3      2    father     ID of the father, 0 = none
//   5      2    mother     ID of the mother, 0 = none
//   7      2    child      non-zero when there is a child
//   9      4    -          not interpreted
//   13     2    miscrec    own MISC record, 0 = none
//   15     2    marrec     first marriage MISC record, 0 = none
//   17     17   -          not interpreted
//   34     1    nflags     bit 7: keeps own surname in married-name listings
//   35     2    -          not interpreted
//   37     1    sex        "M", "F", other
//   38     2    birthyr    year of birth
//   40     2    birthmd    month x 100 + day of birth
//   42     2    -          not interpreted
//   44     2    deathyr    year of death
//   46     2    deathmd    month x 100 + day of death
//   48     2    -          not interpreted
//   50     20   surname
//   70     30   given
//
// The offsets are named in name_file.h (kNameOff...), shared with the writer.
#include "database/name_file.h"

#include <cstring>

#include "database/bytes.h"
#include "database/database_files.h"
#include "shell/console.h"
#include "shell/files.h"
#include "shell/shared_block.h"

namespace database {

DatabaseState db;

void ResetDatabase() { db = DatabaseState{}; }

// Header and individual views overlap, as they do in the record buffer itself.
static void DecodeInto(NameRecord& n, const uint8_t* r) {
  n.ftype = static_cast<char>(r[kNameOffFtype]);
  std::memcpy(n.setstamp, r + kNameOffSetstamp, sizeof n.setstamp);
  n.father = GetInt16LE(r + kNameOffFather);
  n.mother = GetInt16LE(r + kNameOffMother);
  n.child = GetInt16LE(r + kNameOffChild);
  n.miscrec = GetInt16LE(r + kNameOffMiscrec);
  n.marrec = GetInt16LE(r + kNameOffMarrec);
  n.nflags = r[kNameOffNflags];
  n.sex = static_cast<char>(r[kNameOffSex]);
  n.birthyr = GetInt16LE(r + kNameOffBirthyr);
  n.birthmd = GetInt16LE(r + kNameOffBirthmd);
  n.deathyr = GetInt16LE(r + kNameOffDeathyr);
  n.deathmd = GetInt16LE(r + kNameOffDeathmd);
  std::memcpy(n.surname, r + kNameOffSurname, sizeof n.surname);
  std::memcpy(n.given, r + kNameOffGiven, sizeof n.given);
}

NameRecord DecodeNameRecord(const uint8_t* r) {
  NameRecord n;
  DecodeInto(n, r);
  return n;
}

static void OpenFailed() {
  shell::WriteMessage(25, "Unable to open file " + shell::block.filespec[shell::kFileName] + "...");
  shell::ReadChar();
  MissingFileHint(shell::block.filespec[shell::kFileName], "run kinbuild import FILE.ged to make the database");
  db.fileok = 0;
  db.npersons = 0;
}

void OpenNameFile() {
  db.fileok = 0;
  db.npersons = 0;
  shell::SetColor(1);
  const std::string& nfs = shell::block.filespec[shell::kFileName];
  if (OpenExistingFile(kNameFileNumber, nfs, kNameRecordLength, kNameMaxRecords) != 0) return OpenFailed();
  if (shell::ReadRecord(kNameFileNumber, 1) != 0) return OpenFailed();
  const uint8_t* r = shell::RecordBuffer(kNameFileNumber);
  DecodeInto(db.name, r);
  // A header cut short of its stamp, a negative count, or a count of more
  // individuals than the file holds records for (its last record may be
  // short) is no NAME file the suite could have written: the walks would size
  // their tables from it, and every ID past the end would read as blank.
  const int count = GetInt16LE(r + kNameOffNpersons);
  bool shortheader = shell::files.file[kNameFileNumber].data.size() < static_cast<size_t>(kNameOffSetstamp + 6);
  bool shortfile = shell::RecordCount(kNameFileNumber) < count + 1;
  if (db.name.ftype != 'N' || shortheader || count < 0 || shortfile) {
    shell::WriteMessage(30, "Invalid NAME File...");
    shell::ReadChar();
    return;
  }
  db.fileok = -1;
  db.npersons = static_cast<int16_t>(count);
}

NameRecord ReadIndividual(int n) {
  if (shell::ReadRecord(kNameFileNumber, n + 1) == 0) DecodeInto(db.name, shell::RecordBuffer(kNameFileNumber));
  return db.name;
}

NameRecord ReadNameHeader() { return ReadIndividual(0); }

void ReadParents(int n, int16_t& father, int16_t& mother) {
  const std::vector<uint8_t>& data = shell::files.file[kNameFileNumber].data;
  const size_t at = static_cast<size_t>(n) * kNameRecordLength;
  if (n < 0 || at + kNameOffMother + 2 > data.size()) {
    father = mother = 0;
    return;
  }
  father = GetInt16LE(&data[at + kNameOffFather]);
  mother = GetInt16LE(&data[at + kNameOffMother]);
}

const uint8_t* IndividualBytes(int n, uint8_t (&spare)[kNameRecordLength]) {
  const std::vector<uint8_t>& data = shell::files.file[kNameFileNumber].data;
  const size_t at = static_cast<size_t>(n < 0 ? 0 : n) * kNameRecordLength;
  if (n >= 0 && at + kNameRecordLength <= data.size()) return data.data() + at;
  std::memset(spare, 0, sizeof spare);
  if (n >= 0 && at < data.size()) std::memcpy(spare, data.data() + at, data.size() - at);
  return spare;
}

RecordBytes NameRecordBytes() {
  const std::vector<uint8_t>& data = shell::files.file[kNameFileNumber].data;
  return {.bytes = data.data(), .size = data.size()};
}

void PrefetchIndividual(int n) {
  const std::vector<uint8_t>& data = shell::files.file[kNameFileNumber].data;
  if (n < 0 || static_cast<size_t>(n + 1) * kNameRecordLength > data.size()) return;
  const uint8_t* r = data.data() + static_cast<size_t>(n) * kNameRecordLength;
  __builtin_prefetch(r);
  __builtin_prefetch(r + kNameRecordLength - 1);
}

}  // namespace database
