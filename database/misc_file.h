// The MISC file: places of birth and death, and the marriages, in 50-byte
// records after a header record. Only read here.
#pragma once

#include <cstdint>
#include <vector>

#include "database/bytes.h"

namespace database {

constexpr int kMiscFileNumber = 3;
constexpr int kMiscRecordLength = 50;

// Header (file record 1).
constexpr int kMiscOffFtype = 0;
constexpr int kMiscOffSetstamp = 5;
// Places record.
constexpr int kMiscOffBirthpl = 6;
constexpr int kMiscOffDeathpl = 28;
constexpr int kMiscPlaceWidth = 22;
// Marriage record.
constexpr int kMiscOffSpouse1 = 4;
constexpr int kMiscOffNext1 = 6;
constexpr int kMiscOffMaryr = 12;
constexpr int kMiscOffMarplace = 20;
constexpr int kMiscOffSpouse2 = 22;
constexpr int kMiscOffNext2 = 24;

// The fields of one MISC record; the places and marriage views overlap, as
// they do in the record itself, so every field is decoded from every record.
struct MiscRecord {
  char birthpl[kMiscPlaceWidth];  // place of birth; recorded when [0] is not a blank
  char deathpl[kMiscPlaceWidth];  // place of death; recorded when [0] is not a blank
  int16_t spouse1;                // ID of one partner
  int16_t next1;                  // next marriage record of spouse1; 0 = none
  int16_t maryr;                  // year of the marriage; 0 = not recorded
  int16_t marplace;               // non-zero when a place of marriage is recorded
  int16_t spouse2;                // ID of the other partner
  int16_t next2;                  // next marriage record of spouse2; 0 = none
};

struct MiscFileState {
  MiscRecord misc;  // the MISC file's current record (the one read last)
};
extern MiscFileState miscfile;

// No record read.
void ResetMiscFile();

// Opens and validates the MISC file named by filespec slot 4 against the NAME
// header (the current NAME record). Sets fileok; on failure has shown its
// message and waited for a key.
void OpenMiscFile();
// The same checks for a MISC file already open under kMiscFileNumber (over a
// file or bytes in memory).
void ValidateMiscFile();
// Reads MISC record k (file record k + 1), makes it current and returns it.
// Beyond the end of the file the record reads as zeros.
MiscRecord ReadMiscRecord(int k);
// The MISC file's records straight from the file held in memory: MISC record
// k's at place k (the header at 0). A record past size reads as zeros.
RecordBytes MiscRecordBytes();

// One step of an individual's marriage chain.
struct Marriage {
  int16_t partner;  // the other partner's ID; 0 when the walk is over
  int16_t next;     // the next marriage record of the individual; 0 = none
};
// The marriage in record m seen from individual x; m 0 ends the walk.
Marriage NextMarriage(int x, int m);

// The MISC record numbers of x's marriages from record first (marrec), in
// chain order. The walk ends at a 0 or negative link, at a link beyond the
// file, at a record already visited, so a damaged chain cannot hang or run
// past the file; every caller of NextMarriage walks through this.
std::vector<int16_t> MarriageChain(int x, int first);

// Number of MISC records (k) the open file holds.
int MiscRecordCount();

}  // namespace database
