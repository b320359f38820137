// The family database as kinbuild's commands after the import read it: the
// NAME file through the program's own reader, on a console back-end that has
// no screen (a reader's message becomes the error text).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/name_file.h"

namespace kinbuild {

struct NameData {
  uint8_t setstamp[6];                       // the NAME header's stamp
  std::vector<database::NameRecord> persons;  // ID n is persons[n - 1]
};

// Reads the NAME file at path whole. False with error (the reader's message,
// or why the file is shorter than its count) when it cannot be used.
bool LoadNameData(const std::string& path, NameData& out, std::string& error);

// The name as a reader sees it: given names, one blank, surname (each ending
// at its first double blank), in CP437.
std::string DisplayName(const database::NameRecord& r);

}  // namespace kinbuild
