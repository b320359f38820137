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

// An individual for a seed family, born 15 Mar 1850.
writers::Person Person(const char* given, const char* surname, char sex, int16_t father, int16_t mother);

// Aborts with the message when a property the target checks does not hold.
void Require(bool holds, const char* what);

}  // namespace fuzz
