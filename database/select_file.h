// The selection work file: one selection code per ID, made by another
// program of the suite. Only read here. Records are 101 bytes, from 1.
#pragma once

#include <cstdint>

namespace database {

constexpr int kSelectFileNumber = 7;
constexpr int kSelectRecordLength = 101;
constexpr int kSelectWorkKind = 5;      // work-file kind byte of a selection
constexpr int kSelectCodesPerRecord = 100;  // codes in bytes 0-99 of a record; 100 unused

// Header (record 1); bytes 0-7 as the relative work file's (relwork_file.h).
constexpr int kSelOffSkiprecs = 12;  // unsigned byte: records between header and codes
constexpr int kSelOffSelcount = 13;  // IDs covered; must equal npersons
constexpr int kSelOffSelnum = 15;    // selected individuals, as the producer counted

struct SelectFileState {
  int16_t setcount;  // selection sets (records of codes) loaded so far
  uint8_t skiprecs;  // header: records skipped before the codes
  int16_t selcount;  // header: IDs covered
  int16_t selnum;    // header: selected individuals
};
extern SelectFileState selectfile;

// Nothing loaded.
void ResetSelectFile();

// Opens the file named by filespec slot 9 (npersons 0: silently fails). Sets
// fileok; on failure has shown its message and waited for a key.
void OpenSelectWorkFile();
// Validates the open file against the NAME file and loads its codes into
// seltab, filecnt and slctcnt. Sets fileok; in every outcome repaints the
// base counters and leaves the message line blank.
void LoadSelectWorkFile();
// Counts one more selection set and reports it on the message line.
void ShowSetLoaded();

}  // namespace database
