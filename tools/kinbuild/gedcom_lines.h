// GEDCOM lines: "level [@xref@] tag [value]", any indentation, blank lines,
// CR, LF or CR LF line ends. CONC and CONT lines are joined to the value of
// the line they continue (CONT with a line break), so a value is whole here.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "tools/kinbuild/messages.h"

namespace kinbuild {

constexpr size_t kMaxLineChars = 255;  // longest line the standard allows

// The texts of a line point into the file's text (or, for a value joined
// from CONC/CONT lines, into GedFile::joined).
struct GedLine {
  int level;               // 0 for a record
  std::string_view xref;   // "@I1@" of a record, or empty
  std::string_view tag;    // upper case as written
  std::string_view value;  // with its CONC/CONT continuations
  int line;                // line number in the file, from 1
  int next;                // index of the first line after this one's subordinates
};

struct GedFile {
  std::vector<GedLine> lines;      // in file order; records are the level-0 lines
  bool trailer;                    // ended with 0 TRLR
  std::deque<std::string> joined;  // values made of several lines
};

// Splits UTF-8 text into lines; text must outlive out. Lines that cannot be
// read are reported and left out with their subordinates. False (with a
// message) when the text is not GEDCOM: its first line is not "0 HEAD".
bool ReadGedcomLines(std::string_view text, GedFile& out, Messages& msgs, std::string& error);

// Whether the raw bytes begin as a GEDCOM file does, "0 HEAD" (after a
// byte-order mark and blank lines, in any of the encodings): a file that
// plainly is not GEDCOM is refused before any work, with the line reader's
// message in error.
bool BeginsLikeGedcom(const std::vector<uint8_t>& bytes, std::string& error);

// Index of the first subordinate of line i with tag, or -1.
int FindChild(const GedFile& f, int i, std::string_view tag);

}  // namespace kinbuild
