// The words a command line names individuals with: KINTALLY's numbers, or
// the record IDs of the GEDCOM file (@I0044@ or I0044) as the map beside the
// NAME file holds them, the same forms kintally --relate takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/record_ids.h"
#include "tools/kinbuild/database_input.h"
#include "tools/kinbuild/import.h"

namespace kinbuild {

// True when word is a number (digits only, any length) or a record ID.
bool IsIdWord(std::string_view word);

// The ID word names in the database names (whose map is at p.idmap, read into
// map at its first use); false with why (without the program name) for a
// number outside the database or a record ID the map does not give.
bool TakeIdWord(std::string_view word, const DatabasePaths& p, const NameData& names, database::RecordIds& map, int& id,
                std::string& why);

// The record ID of each individual as the map writes it ("@I14@"; ID n at
// [n - 1]), empty strings throughout when the map is missing or not the
// database's.
std::vector<std::string> RecordIdsOf(const DatabasePaths& p, const NameData& names);

}  // namespace kinbuild
