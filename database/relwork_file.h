// The relative work file: the relatives of one individual (the root), by
// ancestor and by generation, made by another program of the suite. Only
// read here. Records are 12 bytes, numbered from 1; 0 in a link = none.
#pragma once

#include <cstdint>
#include <string>

namespace database {

constexpr int kRelWorkFileNumber = 4;
constexpr int kRelWorkRecordLength = 12;
constexpr int kRelWorkKind = 3;         // work-file kind byte of a relative table
constexpr int kRelWorkNameLength = 14;  // the file name is used as a 14-character text

// Header (record 1).
constexpr int kWorkOffFtype = 0;     // "W" in both work files
constexpr int kWorkOffKind = 1;      // 3 relative table, 5 selection
constexpr int kWorkOffSetstamp = 2;  // six bytes, as the NAME header's
// Totals (record 2).
constexpr int kRelOffAncgens = 4;
constexpr int kRelOffDescgens = 6;
constexpr int kRelOffLastanc = 8;
constexpr int kRelOffLastent = 10;
// Ancestor record i (record 3 + i; record 3 is the root's own).
constexpr int kRelAncestorRecord = 3;
constexpr int kRelOffAncval = 0;  // 8-byte real, Microsoft Binary Format
constexpr int kRelOffAncid = 8;
constexpr int kRelOffFirstblk = 10;
// Generation block header.
constexpr int kRelOffBlkanc = 0;
constexpr int kRelOffBlklev = 2;
constexpr int kRelOffNextblk = 6;
constexpr int kRelOffBlkcnt = 8;
// Entry record.
constexpr int kRelOffEntblk = 0;
constexpr int kRelOffEntup = 2;
constexpr int kRelOffEntid = 4;
constexpr int kRelOffEntnext = 6;
constexpr int kRelOffEntseq = 8;
constexpr int kRelOffEntkind = 11;

// Value of an 8-byte Microsoft Binary Format real: byte 7 the exponent e
// (0 = zero), bit 7 of byte 6 the sign, the other 55 bits the fraction f:
// (0.5 + f / 2^56) * 2^(e - 128), rounded once to the nearest double.
double MbfToDouble(const uint8_t bytes[8]);

// One 12-byte record decoded under every view (the views overlap, as in the
// record itself).
struct RelWorkRecord {
  double ancval;    // ancestor: the ancestor's number
  int16_t ancid;    // ancestor: its ID
  int16_t firstblk; // ancestor: first generation block; 0 = none
  int16_t blkanc;   // block: its ancestor record
  int16_t blklev;   // block: generation level
  int16_t nextblk;  // block: next block of the same ancestor; 0 = last
  int16_t blkcnt;   // block: entry records that follow the header
  int16_t entblk;   // entry: its block header
  int16_t entup;    // entry: the parent's entry; 0 = top of the lineage
  int16_t entid;    // entry: ID of the individual
  int16_t entnext;  // entry: the individual's next entry; 0 = none
  int16_t entseq;   // entry: base for numbering children
  uint8_t entkind;  // entry: bits 0-1 lineage mark code
};

struct RelWorkState {
  int16_t ancgens;    // generations of ancestors; 0 = descendants only
  int16_t descgens;   // generations of descendants; 0 = ancestors only
  int16_t lastanc;    // ancestor records are 0..lastanc
  int16_t lastent;    // entry records in the table, minus 1
  int16_t rootid;     // ID of the root (ancestor record 0)
  int32_t lastrec;    // number of the record read last
  RelWorkRecord rec;  // the current record (the one read last)
};
extern RelWorkState relwork;

// Totals 0, nothing read.
void ResetRelWorkFile();

// The relative work file's name as the program uses it: filespec slot 14 as
// a 14-character text.
std::string RelWorkFileName();
// Opens and validates the relative work file named by filespec slot 14 (as a
// 14-character name) against the NAME header, then reads the totals and the
// root. Sets fileok; on failure has shown its message and waited for a key.
void OpenRelWorkFile();
// The same checks and totals for a relative work file already open under
// kRelWorkFileNumber (over a file or bytes in memory).
void ValidateRelWorkFile(const std::string& name);
// Reads record n (beyond the end: zeros), makes it current and returns it.
RelWorkRecord ReadRelWorkRecord(int n);
// Reads the record after the one read last.
RelWorkRecord ReadNextRelWorkRecord();
// Records the open file holds (a partial last record counts).
int RelWorkRecordCount();
// One entry met by WalkRelTable.
struct RelTableStep {
  int ancestor;        // ancestor record index i (0 = the root's own)
  int16_t firstlev;    // blklev of that ancestor's first block
  int block;           // the block's place in the ancestor's chain (0 = first)
  int blockrec;        // record number of the block header
  int j;               // the entry's place in its block (from 1)
  int entryrec;        // record number of the entry
  RelWorkRecord entry; // the entry's fields
};
// Walks the whole table of the open file: each ancestor record 0..lastanc in
// turn, its chain of blocks, each block's entries, calling visit for every
// entry (the entry is then the current record); visit returns false to end
// the walk at once. Damaged links cannot hang it or read past the file: a
// chain ends at a link outside the file or at a record already visited, and
// a block's entries end likewise, so no record is read twice.
void WalkRelTable(bool (*visit)(const RelTableStep& step, void* context), void* context);

// Heading of the table: "Descendants of", "Ancestors of" or "Relatives of".
const char* RelWorkTitle();

}  // namespace database
