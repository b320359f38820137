// The output stage of an import: the NAME, MISC and INDEX files and the map of
// GEDCOM cross-references to IDs, made from the family model and written so
// that the old files are replaced only when every new one is complete.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/writers/writers.h"
#include "tools/kinbuild/family_model.h"

namespace kinbuild {

struct DatabaseFiles {
  writers::NameFile name;
  writers::MiscFile misc;
  writers::IndexFile index;
  std::string idmap;  // CSV text: id,xref,surname,given (UTF-8)
};

// The map of cross-references and its cells: the writer library's own
// (database/writers), beside the other files' writers.
using writers::CsvCell;
using writers::IdMapEntry;
using writers::IdMapText;

// Six stamp bytes that identify the database made from these file bytes.
void MakeSetstamp(const std::vector<uint8_t>& source, uint8_t stamp[6]);

// The files of the family. With marriedsurnames the INDEX lists each wife
// under the surname of the partner of her first marriage. False with error
// when the marriages and places need more MISC records than it can number.
bool MakeDatabaseFiles(const FamilyModel& m, const uint8_t stamp[6], bool marriedsurnames, DatabaseFiles& out,
                       std::string& error);

// The INDEX order: IDs sorted on surname, then given names, by the letters a
// reader sees (accented letters with their base letter), then by ID.
std::vector<int16_t> IndexOrder(const std::vector<writers::Person>& persons, const std::vector<std::string>& surnames);

// Writes bytes for each path beside it, then renames all into place in their
// order, each step noted in the lock file's journal; when any write fails,
// removes what it wrote, leaves every old file as it was and returns false
// with the failing path in failed. A rename that fails (the set is then mixed,
// and the journal says so) also returns false. code, when given, receives the
// failure's error number (0 for a stop by the test hook): shell::SystemReason
// then says why.
bool ReplaceFiles(const std::vector<std::string>& paths, const std::vector<writers::Bytes>& contents,
                  std::string& failed, int* code = nullptr);

}  // namespace kinbuild
