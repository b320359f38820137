// The INDEX file: the individuals of the family database in a sorted order,
// made by another program of the suite. Only read here.
#pragma once

#include <cstdint>
#include <vector>

namespace database {

constexpr int kIndexFileNumber = 6;
constexpr int kIndexHeaderLength = 28;  // the header is read as one 28-byte record
constexpr int kIndexEntryLength = 2;

constexpr int kIndexOffFtype = 0;
constexpr int kIndexOffHdrlen = 1;    // bits 0-6 header length H, bit 7 marflag
constexpr int kIndexOffSetstamp = 2;
constexpr int kIndexOffNindex = 12;
constexpr int kIndexOffSortkeys = 14;  // K sort-key words, primary key first
constexpr int kIndexMarflagBit = 0x80;

// Sort-key words K for a header length H: (H - 14) / 2 to the nearest
// integer, a half to the even neighbour (an odd H).
constexpr int IndexSortWords(int h) {
  int twice = h - kIndexOffSortkeys;  // 2K before rounding
  int k = twice / 2;                  // truncated toward zero
  int rest = twice - 2 * k;           // -1, 0 or 1
  if (rest != 0 && (k % 2 != 0)) k += rest;  // a half: to the even neighbour
  return k;
}
// 2-byte record number of entry i (from 1) for K sort-key words.
constexpr int IndexEntryRecord(int k, int i) { return k + 7 + i; }

constexpr int kSortKeySurname = 1;  // sortkey of an index sorted on surname first

struct IndexFileState {
  std::vector<int16_t> idxtab;  // elements 0..nindex+1, entries 1..nindex
  int16_t nindex;               // entries loaded from the INDEX file
  int16_t sortkey;              // first sort-key word div 256; 1 = surname
  int16_t marflag;              // -1 when the index was built on married surnames
  int16_t relorder;             // -1 while idxtab holds the relative index's order; a load clears it
  int16_t incomplete;           // -1 when the file loaded last has fewer entries than individuals
};
extern IndexFileState indexfile;

// Nothing loaded: idxtab empty, counts 0.
void ResetIndexFile();

// Opens, validates and loads the INDEX file named by filespec slot 7 against
// the NAME header (the current NAME record). A load replaces idxtab, so it
// clears relorder: the relative index is no longer valid (relindexok).
// A file with fewer entries than individuals asks whether to go on, unless
// takeshort (the command line, which asks nothing) loads it as it is.
// Sets fileok; on failure has shown its message and waited for a key.
void LoadIndexFile(bool takeshort = false);

// LoadIndexFile over bytes already in memory (the loader's seam for tests and
// fuzzing); the same checks and messages.
void LoadIndexBytes(std::vector<uint8_t> bytes);

}  // namespace database
