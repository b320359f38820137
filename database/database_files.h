// What the readers of the database files share: opening a file for reading
// that must already exist, comparing a header's stamp with the NAME header's,
// and showing a failure message that waits for a key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/files.h"

namespace database {

// A command sees one version of each database file. The first open of a file
// keeps a descriptor of it; every later open under the same number and name,
// until ResetFileImages, reads that same file again through the descriptor,
// not by name, so that a file another program replaces meanwhile (a work
// file rewritten while a report runs; the suite's programs replace a file by
// renaming a new one over it) cannot give one command two different
// versions. Closing a file keeps its image: the summary base closes every
// file half-way through a report. The main menu loop drops the images at its
// top, where it closes every file (CloseDatabaseFiles), and so does a
// command-line command when it ends. An image may also be bytes made in
// memory (HoldFileImage), which then stand for the file.
struct FileImage {
  bool held = false;          // an image is kept for this number
  std::string name;           // the name it was opened under
  int fd = -1;                // the file first read, kept open; -1 for bytes
  std::vector<uint8_t> data;  // the bytes that stand for the file (fd -1)
};
struct FileImages {
  FileImage image[shell::kMaxFileNumber + 1];  // by file number
};
extern FileImages images;

// Existence test, then open (an old open under the same number is closed
// first), of at most maxrecords records; a held image of the same name is
// opened instead. 0 or the file error number. A missing file is never created.
int OpenExistingFile(int number, const std::string& name, int reclen, int32_t maxrecords = shell::kMaxRecords);
// Holds bytes as the image of the file name under number, as if a first open
// had read them: the opens of the command read them instead of the disk.
void HoldFileImage(int number, const std::string& name, std::vector<uint8_t> bytes);
// Drops every image (closing its descriptor): the next open reads by name again.
void ResetFileImages();
// The end of a command (the top of the main menu loop, the end of a
// command-line command): closes every file and drops every image.
void CloseDatabaseFiles();
// True when the six stamp bytes at p equal the NAME header's (the current
// NAME record), compared as its three 2-byte words.
bool StampMatchesName(const uint8_t* p);
// Writes text on the message line from column col and waits for one key.
void FailMessage(int col, const std::string& text);

// What mends a refused file, told after the refusal's message: on the
// command line as a line on standard error ("kintally: run kinbuild import
// FILE.ged ..."); on the screen, whose message line has no room for it beside
// the message, as a second message ("Run kinbuild import FILE.ged ...") that
// waits for a key.
void RepairHint(const std::string& hint);
// RepairHint for a file that is not there (a file that exists but cannot be
// opened gets none): the hint names what makes it.
void MissingFileHint(const std::string& name, const std::string& hint);
// The hint after "Unmatched NAME & MISC Files..." and "Unmatched NAME & INDEX
// Files...": the files of one import do not belong together. While a kinbuild
// run holds the database's lock (KINFOLIO.LCK beside the NAME file) the files
// are being replaced, not damaged: RepairHint then gives kImportRunningHint
// in its place.
extern const char* const kUnmatchedImportHint;
extern const char* const kImportRunningHint;
// True when a kinbuild run that writes holds the lock of the block's database.
bool ImportRunning();
// The bytes of an open record file (empty when it is not open).
const std::vector<uint8_t>& FileBytes(int number);

}  // namespace database
