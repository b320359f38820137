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
// The same with the bytes given up: they are freed as soon as the decoded
// text, or the family model, no longer needs them, so that the import holds
// less at its peak.
bool ImportGedcom(std::vector<uint8_t>&& bytes, bool marriedsurnames, ImportResult& r, Messages& msgs,
                  std::string& error);

// "Imported 42 individuals (22 men, 20 women, 0 unknown), 15 families, 15 marriages."
std::string SummaryLine(const ImportResult& r);

// "83 dates could not be read and are not recorded.", or "" when every date was read.
std::string UnreadDatesLine(const ImportResult& r);

// Host paths of the database files a shared block names, and of the map of
// cross-references (the NAME file's name with .CSV for its extension).
// The lock file has the same name with .LCK.
struct DatabasePaths {
  std::string name, misc, index, relwork, select, idmap, lock;
};
DatabasePaths PathsOf(const shell::SharedBlock& b);

// Largest GEDCOM file read: some 2,000 bytes for each of the most individuals
// a NAME file holds, notes and sources included; it bounds what one import
// holds in memory.
constexpr long kMaxGedcomBytes = 64L << 20;

// Reads a GEDCOM file whole; refused before reading when it is not a regular
// file (a device, a pipe, a folder) or larger than kMaxGedcomBytes.
bool ReadGedcomFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// Takes the database's lock for a command line args (exclusive when it
// writes); false with the message added to err when another run holds it,
// or, for any command but import, when an interrupted import left files that
// may not belong together.
bool LockForCommand(const DatabasePaths& p, const std::vector<std::string>& args, bool writes, std::string& err);

// kinbuild import: the GEDCOM file at path into the database p names, under
// the lock; the summary line to out, report lines and errors to err. Returns
// the exit status.
int RunImport(const std::string& path, bool married, const DatabasePaths& p, std::string& out, std::string& err);

// Writes the NAME, MISC and INDEX files and the map; every old file stays as it
// was unless all were written. False with error otherwise.
bool WriteDatabase(const DatabaseFiles& f, const DatabasePaths& p, std::string& error);

}  // namespace kinbuild
