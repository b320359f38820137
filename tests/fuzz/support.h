// Support shared by the fuzz targets. A target is one file, fuzz_<reader>.cpp,
// that defines LLVMFuzzerTestOneInput and FuzzSeeds(); this support gives it
// a private working folder, the program's reset, keys decoded from terminal
// bytes, and the seed-writing mode:
//
//   fuzz_<reader> --write-seeds=DIR    writes FuzzSeeds() into DIR and ends
//
// Seeds are built in code with the project's writers, never stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/writers/writers.h"

namespace fuzz {

// The target's seed inputs (defined by each target).
std::vector<std::string> FuzzSeeds();

// The input as a byte string.
std::string Bytes(const uint8_t* data, size_t size);

// Every subsystem reset, the headless console, and `endkeys` Esc and F9 keys
// once the scripted keys run out (a run that still waits after them is stuck,
// and ends the process, which the fuzzer reports).
void Reset(int endkeys = 64);

// The keys a terminal's bytes decode to, in order, as the terminal back-end
// takes them when no more bytes come.
std::vector<std::string> KeysOf(std::string_view bytes);

// Writes a file in the working folder (the fuzzer's private folder).
void Put(const std::string& name, std::string_view bytes);

// The private folder's absolute path (the working directory).
const std::string& Folder();
// Removes everything in the private folder, so that no run sees the files an
// earlier run left.
void ClearFolder();

// An individual for a seed family, born 15 Mar 1850.
writers::Person Person(const char* given, const char* surname, char sex, int16_t father, int16_t mother);

// Values taken one by one from the front of an input, for targets that build
// a file's values from the bytes (to write them with the writer and read them
// back); past the end of the input every value is 0 (or lo).
struct Taker {
  std::string_view rest;  // the bytes not taken yet
  uint8_t Byte();
  int16_t Int16();
  int Int(int lo, int hi);          // lo..hi
  std::string Text(size_t most);    // a length byte (mod most + 1), then that many bytes
  bool Done() const { return rest.empty(); }
};

// Targets of a database file take a mode byte first: odd, the rest gives the
// values of a file for the writer (written); even, the rest is read as it is
// (raw).
void ByMode(const uint8_t* data, size_t size, void (*written)(Taker& in), void (*raw)(Taker& in));

// The file's bytes as a string.
std::string Text(const writers::Bytes& bytes);

// Start-up on the headless console (Esc and F9 answers once keys run out),
// then the test support's small family as KINFOLIO.NAM, opened, and an empty
// MISC file beside it.
void OpenFamily();

// RFC 4180: cells split on commas and records on line ends outside quotes;
// "" within a quoted cell is one quote. False when the text breaks the rules
// (a bare quote or CR, text after a closing quote, no line end at the end).
bool ParseCsv(const std::string& text, std::vector<std::vector<std::string>>& records);

// Aborts with the message when a property the target checks does not hold.
void Require(bool holds, const char* what);

}  // namespace fuzz
