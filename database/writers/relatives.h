// The relative table of one individual (the root), as the relative work file
// holds it: its ancestors by Ahnentafel number and, under each, generation by
// generation, the descendants of that ancestor that are not descendants of
// the next ancestor down the root's line. The order is documented in
// docs/kinbuild.md. kinbuild writes the table as the relative work file;
// kintally's --report --root makes it in memory, and reads it as that file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/name_file.h"
#include "database/writers/writers.h"

namespace writers {

enum class RelativeKind { descendants, ancestors, both };

constexpr int kMaxWorkRecords = 32767;  // record numbers are 16-bit
constexpr int kMaxAncestorDepth = 126;  // 2^127 is the largest number the 8-byte real holds

struct RelativeSummary {
  int ancestors = 0;    // ancestor records (lines of ascent), the root's included
  int entries = 0;      // entry records
  int records = 0;      // records of the file
  bool cutdeep = false; // ancestors beyond kMaxAncestorDepth generations were left out
};

// Builds the table of root over persons (ID n = persons[n - 1]); generations 0
// means all. False with error when the table needs more records than the
// file can number.
bool MakeRelativeTable(const std::vector<database::NameRecord>& persons, int root, RelativeKind kind, int generations,
                       RelWorkFile& out, RelativeSummary& sum, std::string& error);

// The table of root (in 1..npersons) over every generation of the open NAME
// file (OpenNameFile has succeeded), stamped with its header's stamp, held as
// the image of the relative work file (database::HoldFileImage): the opens
// of the relative work file in the command read it, not the disk, and no file
// is written. False with MakeRelativeTable's error.
bool HoldRelativeTable(int root, RelativeKind kind, RelativeSummary& sum, std::string& error);

}  // namespace writers
