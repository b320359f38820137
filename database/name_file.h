// The NAME file: the family database's individuals, one 100-byte record each
// after a header record. Only read here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/bytes.h"

namespace database {

constexpr int kNameFileNumber = 1;
constexpr int kNameRecordLength = 100;
// The header and one record per possible ID: all of the file that is ever read.
constexpr int kNameMaxRecords = 1 + 32767;

// Offsets of the fields in a record (the layout is documented in name_file.cpp).
constexpr int kNameOffFtype = 0;
constexpr int kNameOffNpersons = 3;
constexpr int kNameOffSetstamp = 5;
constexpr int kNameOffFather = 3;
constexpr int kNameOffMother = 5;
constexpr int kNameOffChild = 7;
constexpr int kNameOffMiscrec = 13;
constexpr int kNameOffMarrec = 15;
constexpr int kNameOffNflags = 34;
constexpr int kNameOffSex = 37;
constexpr int kNameOffBirthyr = 38;
constexpr int kNameOffBirthmd = 40;
constexpr int kNameOffDeathyr = 44;
constexpr int kNameOffDeathmd = 46;
constexpr int kNameOffSurname = 50;
constexpr int kNameOffGiven = 70;
constexpr int kNameSurnameWidth = 20;
constexpr int kNameGivenWidth = 30;

// The fields of one NAME record (header or individual).
struct NameRecord {
  char ftype;            // header: file kind letter, "N"
  uint8_t setstamp[6];   // header: identifies the family database
  int16_t father;        // ID of the father; 0 or below = none
  int16_t mother;        // ID of the mother; 0 or below = none
  int16_t child;         // non-zero when the individual has a child
  int16_t miscrec;       // own record in the MISC file; 0 = none
  int16_t marrec;        // first marriage record in the MISC file; 0 = none
  uint8_t nflags;        // bit 7: keeps her own surname in married-name listings
  char sex;              // "M", "F" or anything else
  int16_t birthyr;       // 0 not recorded, 9999 recorded but never shown
  int16_t birthmd;       // month x 100 + day
  int16_t deathyr;
  int16_t deathmd;
  char surname[kNameSurnameWidth];  // blank-padded, no terminator
  char given[kNameGivenWidth];      // blank-padded, no terminator
};

struct DatabaseState {
  int16_t fileok;               // -1 after a successful open or load, 0 otherwise
  int16_t npersons;             // individuals in the NAME file; 0 until an open succeeds
  NameRecord name;              // the NAME file's current record: the one read last
  std::vector<int16_t> seltab;  // selection mark by ID (summary base); empty until built
};
extern DatabaseState db;

// Forgets everything: no file open, counts 0, selection table empty.
void ResetDatabase();

// Opens and validates the NAME file named by filespec slot 2. Sets fileok and
// npersons; on failure has shown its message and waited for a key.
void OpenNameFile();
// The record of ID n, which also becomes the current record (db.name); the
// caller keeps 1 <= n <= npersons.
NameRecord ReadIndividual(int n);
// The header, which also becomes the current record again.
NameRecord ReadNameHeader();
// The fields of the 100 bytes at r, header and individual views together.
NameRecord DecodeNameRecord(const uint8_t* r);
// The parent links of ID n straight from the file held in memory, for the
// walks that read nothing else of a record; the current record stays as it is.
// A record beyond the file's end gives 0 and 0, as reading it would.
void ReadParents(int n, int16_t& father, int16_t& mother);
// The 100 bytes of ID n's record straight from the file held in memory, for
// a search over every name; a record the file ends in or before is completed
// with zeros in spare, as reading it would. The current record stays as it is.
const uint8_t* IndividualBytes(int n, uint8_t (&spare)[kNameRecordLength]);
// The NAME file's records straight from the file held in memory: ID n's at
// place n (the header at 0). A record past size reads as zeros.
RecordBytes NameRecordBytes();
// A hint that ID n will be read soon: starts fetching its record into the
// processor's cache. Changes no state; any n is allowed.
void PrefetchIndividual(int n);

}  // namespace database
