// Writers for the suite's file formats: the one writer of each format, used
// by the tests' fixtures, the demo database and the database builder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace writers {

using Bytes = std::vector<uint8_t>;

// One individual of a NAME file; ID = position in NameFile::persons + 1.
struct Person {
  std::string given;       // up to 30 characters
  std::string surname;     // up to 20 characters
  char sex = 'M';
  int16_t father = 0;
  int16_t mother = 0;
  int16_t child = 0;       // 0: derived by NameFileBytes from the others' parent links
  int16_t birthyr = 0;
  int16_t birthmd = 0;
  int16_t deathyr = 0;
  int16_t deathmd = 0;
  int16_t miscrec = 0;
  int16_t marrec = 0;
  uint8_t nflags = 0;
};

struct NameFile {
  char ftype = 'N';
  uint8_t setstamp[6] = {'K', 'F', '2', '6', '1', '2'};
  int npersons = -1;            // header count; -1 = persons.size()
  std::vector<Person> persons;
};

// The file's bytes: header record, then one 100-byte record per person.
// A person's child flag is set from the others' parent links unless given (non-zero).
Bytes NameFileBytes(const NameFile& file);

// Printer set-up table entry (80-byte records; set-up n is record n + 2).
struct PrinterSetup {
  bool initialised = true;      // "PRINT" in bytes 1-5
  uint8_t byte7 = 0;            // handed on as character 2 of the parameter string
  uint8_t width = 80;
  uint8_t length = 66;
  std::string strings[5];       // control strings; shorter ones padded with byte 255
};
// Setups 1..n in order; records 1 and 2 are left blank.
Bytes PrinterSetupBytes(const std::vector<PrinterSetup>& setups);

// Replaces the file at path with bytes, all or nothing (shell::ReplaceFile);
// false on failure, with path as it was.
bool WriteBytes(const std::string& path, const Bytes& bytes);
bool WriteText(const std::string& path, const std::string& text);

}  // namespace writers
