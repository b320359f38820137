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

// On the command line, a file that is not there is also told with what makes
// it ("run kinbuild import FILE.ged"): the screen's message line has no room
// for it beside the message, and the screen keeps its own.
void MissingFileHint(const std::string& name, const std::string& hint);
// The bytes of an open record file (empty when it is not open).
const std::vector<uint8_t>& FileBytes(int number);

}  // namespace database
