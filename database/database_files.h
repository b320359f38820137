// What the readers of the database files share: opening a file for reading
// that must already exist, comparing a header's stamp with the NAME header's,
// and showing a failure message that waits for a key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace database {

// Existence test, then open (an old open under the same number is closed
// first); 0 or the file error number. A missing file is never created.
int OpenExistingFile(int number, const std::string& name, int reclen);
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
