// One GEDCOM import from bytes to the database files, without touching the
// disk, and the names the files are written under.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/shared_block.h"
#include "tools/kinbuild/database_output.h"
#include "tools/kinbuild/family_model.h"
#include "tools/kinbuild/messages.h"

namespace kinbuild {

struct ImportResult {
  FamilyModel model;
  DatabaseFiles files;
  int men = 0, women = 0, unknown = 0;
};

// Reads a GEDCOM file's bytes into the database files. Unusable parts are
// reported in msgs; false with error when nothing can be imported.
bool ImportGedcom(const std::vector<uint8_t>& bytes, bool marriedsurnames, ImportResult& r, Messages& msgs,
                  std::string& error);

// "Imported 42 individuals (22 men, 20 women, 0 unknown), 15 families, 15 marriages."
std::string SummaryLine(const ImportResult& r);

// "83 dates could not be read and are not recorded.", or "" when every date was read.
std::string UnreadDatesLine(const ImportResult& r);

// Host paths of the database files a shared block names, and of the map of
// cross-references (the NAME file's name with .CSV for its extension).
struct DatabasePaths {
  std::string name, misc, index, relwork, select, idmap;
};
DatabasePaths PathsOf(const shell::SharedBlock& b);

// Writes the NAME, MISC and INDEX files and the map; every old file stays as it
// was unless all were written. False with error otherwise.
bool WriteDatabase(const DatabaseFiles& f, const DatabasePaths& p, std::string& error);

}  // namespace kinbuild
