// GEDCOM lines: "level [@xref@] tag [value]", any indentation, blank lines,
// CR, LF or CR LF line ends. CONC and CONT lines are joined to the value of
// the line they continue (CONT with a line break), so a value is whole here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tools/kinbuild/messages.h"

namespace kinbuild {

constexpr size_t kMaxLineChars = 255;  // longest line the standard allows

struct GedLines;

// A line's number in the file, from 1, worked out when it is read: the lines
// keep a number only now and then (see GedLines), as messages alone need it.
struct LineNumber {
  const GedLines* lines;
  int index;
  operator int() const;  // implicit: read wherever a line number is
};

// The texts of a line point into the file's text (or, for a value joined
// from CONC/CONT lines, into the joined values of GedLines).
struct GedLine {
  int level;               // 0 for a record
  std::string_view xref;   // "@I1@" of a record, or empty
  std::string_view tag;    // upper case as written
  std::string_view value;  // with its CONC/CONT continuations
  LineNumber line;         // line number in the file, from 1
  int next;                // index of the first line after this one's subordinates
};

// The lines of a file, held in 9 bytes each (where the line begins in the
// text, where its subordinates end, and how far it is from the line before),
// so that a file of short lines takes about twice its size more; lines[i]
// reads line i's fields from the text.
struct GedLines {
  static constexpr uint32_t kJoined = 1u << 31;  // at: index into joined, not the text
  struct Stored {
    uint32_t at;   // offset of the line (after its indentation) in the text
    int32_t next;  // as GedLine::next
  };
  // A value joined from CONC/CONT lines: joinedtext[from, from + size), with
  // room to grow to from + room.
  struct Joined {
    uint32_t at;  // the line's own offset
    uint32_t from, size, room;
  };
  struct Mark {
    int index;  // a line...
    int line;   // ...and its number
  };
  std::string_view text;
  std::vector<Stored> stored;
  std::vector<Joined> joined;
  std::string joinedtext;  // the joined values, one after another
  std::vector<uint8_t> gaps;    // by line: how many lines of the file on from the line before
  std::vector<Mark> marks;      // every 16th line, and any more than 255 lines on from the line before
  std::vector<int> sixteenths;  // by line index / 16: that line's mark in marks

  size_t size() const { return stored.size(); }
  [[gnu::always_inline]] GedLine operator[](size_t i) const;
  // The offset of line i in the text.
  uint32_t Offset(size_t i) const { return stored[i].at & kJoined ? joined[stored[i].at & ~kJoined].at : stored[i].at; }
};

struct GedFile {
  GedLines lines;  // in file order; records are the level-0 lines
  bool trailer;    // ended with 0 TRLR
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

// The first CR or LF from p, or end: a block at a time with memchr, as a
// value may be millions of characters long, and a file may end its lines
// with CR alone.
inline const char* LineEndFrom(const char* p, const char* end) {
  while (p < end) {
    const size_t n = std::min(static_cast<size_t>(end - p), size_t{4096});
    const void* lf = std::memchr(p, '\n', n);
    const size_t before = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - p) : n;
    if (const void* cr = std::memchr(p, '\r', before)) return static_cast<const char*>(cr);
    if (lf != nullptr) return static_cast<const char*>(lf);
    p += n;
  }
  return end;
}

// The fields of a line the reader stored: written inline, so that a caller
// that asks for one field (the tag, the next line) does not pay for the rest.
[[gnu::always_inline]] inline GedLine GedLines::operator[](size_t i) const {
  const uint32_t at = Offset(i);
  const char* p = text.data() + at;
  const char* end = text.data() + text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  auto token = [&](const char*& q) {
    const char* b = q;
    while (q < end && !blank(*q) && *q != '\n' && *q != '\r') q++;
    return std::string_view(b, static_cast<size_t>(q - b));
  };
  auto skip = [&](const char*& q) {
    while (q < end && blank(*q)) q++;
  };
  GedLine l{.level = 0, .xref = {}, .tag = {}, .value = {}, .line = LineNumber{this, static_cast<int>(i)},
            .next = stored[i].next};
  while (p < end && *p >= '0' && *p <= '9') l.level = l.level * 10 + (*p++ - '0');
  skip(p);
  if (p < end && *p == '@') {
    l.xref = token(p);
    skip(p);
  }
  l.tag = token(p);
  if (stored[i].at & kJoined) {
    const Joined& j = joined[stored[i].at & ~kJoined];
    l.value = std::string_view(joinedtext.data() + j.from, j.size);
  } else {
    if (p < end && blank(*p)) p++;  // the one delimiter before the value
    const char* e = LineEndFrom(p, end);
    l.value = std::string_view(p, static_cast<size_t>(e - p));
  }
  return l;
}

// Index of the first subordinate of line i with tag, or -1.
int FindChild(const GedFile& f, int i, std::string_view tag);

}  // namespace kinbuild
