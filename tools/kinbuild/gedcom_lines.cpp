// GEDCOM line reader.
#include "tools/kinbuild/gedcom_lines.h"

#include <cstring>

namespace kinbuild {

namespace {

// Checks that a file starts as GEDCOM and cuts its text into a flat list of lines that keeps the
// nesting. BeginsLikeGedcom works on raw bytes and ReadGedcomLines on decoded UTF-8, with the same
// rules for the first line. The reader keeps a stack of open lines, one per level, and fills in a
// line's next index when it leaves the stack. FindChild relies on those indices, so it needs a
// list that was read to the end.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Continuation bytes (10xxxxxx) are not counted, so a two-byte letter such as é adds 1: the line
// limit is in characters, not bytes.
size_t Utf8Chars(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) n++;
  return n;
}

// Cuts one whitespace-delimited token off the front of s.
std::string_view Token(std::string_view& s) {
  size_t e = 0;
  while (e < s.size() && !IsBlank(s[e])) e++;
  std::string_view t = s.substr(0, e);
  s.remove_prefix(e);
  return t;
}

// A level number of three digits or more: a number, but deeper than a GEDCOM
// level goes.
bool TooDeep(std::string_view lev) {
  size_t i = 0;
  while (i < lev.size() && lev[i] == '0') i++;
  if (lev.size() - i <= 2) return false;
  for (; i < lev.size(); i++)
    if (lev[i] < '0' || lev[i] > '9') return false;
  return true;
}

// Position of the first CR or LF at or after i, or text.size().
size_t LineEnd(std::string_view text, size_t i) {
  while (i < text.size() && text[i] != '\n' && text[i] != '\r') i++;
  return i;
}

// Appends add to joined value k. A value whose stretch is the last grows
// where it is; another one moves to the end with room for as much again, so
// that a value continued between the continuations of others is copied a
// few times, not at each of its lines.
void AppendJoined(GedLines& lines, size_t k, std::string_view add) {
  GedLines::Joined& j = lines.joined[k];
  std::string& t = lines.joinedtext;
  const size_t size = j.size + add.size();
  if (j.from + j.room == t.size() && size > j.room) {
    t.resize(j.from + size);
    j.room = static_cast<uint32_t>(size);
  } else if (size > j.room) {
    const size_t from = t.size();
    t.resize(from + 2 * size);
    std::memcpy(t.data() + from, t.data() + j.from, j.size);
    j.from = static_cast<uint32_t>(from);
    j.room = static_cast<uint32_t>(2 * size);
  }
  std::memcpy(t.data() + j.from + j.size, add.data(), add.size());
  j.size = static_cast<uint32_t>(size);
}

}  // namespace

bool BeginsLikeGedcom(const std::vector<uint8_t>& bytes, std::string& error) {
  size_t i = 0, n = bytes.size();
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3;
  else if (n >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) i = 2;
  // The characters from i, NUL bytes passed over: UTF-16 holds its ASCII
  // characters each with a NUL.
  auto next = [&]() -> int {
    while (i < n && bytes[i] == 0) i++;
    return i < n ? bytes[i] : -1;
  };
  int line = 1;
  int c;
  while ((c = next()) == ' ' || c == '\t' || c == '\r' || c == '\n') {
    i++;
    // After a CR the lambda peeks at the following character: in CR LF only the LF counts, a lone
    // CR counts itself. This keeps the number equal to the line reader's.
    if (c == '\n' || (c == '\r' && next() != '\n')) line++;
  }
  if (c < 0) {
    error = "not a GEDCOM file (it is empty)";
    return false;
  }
  std::string head;  // the first line's level and tag, as the line reader takes them
  int digits = 0;
  // Takes up to three zeros so that "000 HEAD" is seen as too long below, while "00 HEAD" passes,
  // as it does in the line reader.
  while ((c = next()) == '0' && digits < 3) {
    digits++;
    i++;
  }
  bool blank = false;
  while ((c = next()) == ' ' || c == '\t') {
    blank = true;
    i++;
  }
  // Five characters are enough to tell a longer tag apart: "HEADER" stops at "HEADE" and fails the
  // comparison.
  while ((c = next()) >= 0 && c != ' ' && c != '\t' && c != '\r' && c != '\n' && head.size() < 5) {
    head += static_cast<char>(c);
    i++;
  }
  if (digits >= 1 && digits <= 2 && blank && head == "HEAD") return true;
  error = "line " + std::to_string(line) + ": not a GEDCOM file (it must begin with 0 HEAD)";
  return false;
}

LineNumber::operator int() const {
  // The last mark at or before the line, then the gaps of the lines between.
  const std::vector<GedLines::Mark>& marks = lines->marks;
  size_t k = static_cast<size_t>(lines->sixteenths[static_cast<size_t>(index) / 16]);
  while (k + 1 < marks.size() && marks[k + 1].index <= index) k++;
  int n = marks[k].line;
  for (int j = marks[k].index + 1; j <= index; j++) n += lines->gaps[static_cast<size_t>(j)];
  return n;
}

bool ReadGedcomLines(std::string_view text, GedFile& out, Messages& msgs, std::string& error) {
  GedLines& lines = out.lines;
  lines = GedLines{};
  lines.text = text;
  out.trailer = false;
  if (text.size() >= GedLines::kJoined) {
    error = "the text is too large to be read";
    return false;
  }
  size_t ends = 0;
  for (char c : text) ends += c == '\n';
  if (ends == 0)
    for (char c : text) ends += c == '\r';
  lines.stored.reserve(ends + 1);
  lines.gaps.reserve(ends + 1);
  std::vector<int> open;  // indices of the lines whose subordinates may follow, by level
  int skipbelow = -1;     // lines deeper than this level belong to a skipped line
  int longlines = 0, firstlong = 0;
  size_t firstlonglen = 0;
  int lineno = 0;
  int lastlineno = 0;  // of the line stored last
  int aftertrailer = 0;
  bool first = true;
  size_t i = 0;
  auto close = [&](int level) {
    while (static_cast<int>(open.size()) > level) {
      lines.stored[open.back()].next = static_cast<int>(lines.size());
      open.pop_back();
    }
  };
  while (i < text.size()) {
    size_t e = LineEnd(text, i);
    std::string_view l = text.substr(i, e - i);
    i = e < text.size() && text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n' ? e + 2 : e + 1;
    lineno++;
    while (!l.empty() && IsBlank(l.front())) l.remove_prefix(1);
    if (l.empty()) continue;  // blank lines; trailing blanks stay, they may be part of a value
    if (out.trailer) {
      if (aftertrailer++ == 0) Report(msgs, lineno, "lines after 0 TRLR are ignored");
      continue;
    }
    size_t chars = Utf8Chars(l);
    if (chars > kMaxLineChars && longlines++ == 0) {
      firstlong = lineno;
      firstlonglen = chars;
    }
    std::string_view rest = l;
    std::string_view lev = Token(rest);
    int level = 0;
    bool ok = !lev.empty() && lev.size() <= 2;
    for (char c : lev) ok = ok && c >= '0' && c <= '9';
    if (ok)
      for (char c : lev) level = level * 10 + (c - '0');
    if (first) {
      std::string_view r2 = rest;
      while (!r2.empty() && IsBlank(r2.front())) r2.remove_prefix(1);
      if (!ok || level != 0 || Token(r2) != "HEAD") {
        error = "line " + std::to_string(lineno) + ": not a GEDCOM file (it must begin with 0 HEAD)";
        return false;
      }
      first = false;
    }
    if (!ok) {
      Report(msgs, lineno, TooDeep(lev) ? "level " + std::string(lev) + " is too deep (at most 99); line skipped"
                                        : "not a GEDCOM line (no level number); line skipped");
      continue;
    }
    if (skipbelow >= 0 && level > skipbelow) continue;
    skipbelow = -1;
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    std::string_view xref;
    if (!rest.empty() && rest.front() == '@') {
      xref = Token(rest);
      while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
      if (xref.size() < 3 || xref.back() != '@') {
        Report(msgs, lineno, "bad cross-reference " + std::string(xref) + "; line skipped");
        skipbelow = level;
        continue;
      }
    }
    std::string_view tag = Token(rest);
    if (tag.empty()) {
      Report(msgs, lineno, "no tag; line skipped");
      skipbelow = level;
      continue;
    }
    if (!rest.empty()) rest.remove_prefix(1);  // the one delimiter before the value
    if (tag == "CONC" || tag == "CONT") {
      if (level == 0 || static_cast<int>(open.size()) < level) {
        Report(msgs, lineno, std::string(tag) + " continues no line; line skipped");
        continue;
      }
      close(level);
      // Each continued line has a value of its own, kept beside the lines.
      uint32_t& at = lines.stored[open[level - 1]].at;
      if (!(at & GedLines::kJoined)) {
        if (lines.joined.empty()) {
          // At most one value for two lines, and no more text than the file's:
          // reserved, not touched, so that neither is copied as it grows.
          lines.joined.reserve(ends / 2 + 1);
          lines.joinedtext.reserve(text.size());
        }
        std::string_view v = lines[open[level - 1]].value;
        const auto from = static_cast<uint32_t>(lines.joinedtext.size()), size = static_cast<uint32_t>(v.size());
        lines.joinedtext += v;
        lines.joined.push_back(GedLines::Joined{.at = at, .from = from, .size = size, .room = size});
        at = GedLines::kJoined | static_cast<uint32_t>(lines.joined.size() - 1);
      }
      const size_t k = at & ~GedLines::kJoined;
      if (tag == "CONT") AppendJoined(lines, k, "\n");
      AppendJoined(lines, k, rest);
      continue;
    }
    if (level > static_cast<int>(open.size())) {
      Report(msgs, lineno,
             "level " + std::to_string(level) + " follows level " + std::to_string(static_cast<int>(open.size()) - 1) +
                 "; line skipped");
      skipbelow = level;
      continue;
    }
    close(level);
    if (level == 0 && tag == "TRLR") {
      out.trailer = true;
      continue;
    }
    const uint32_t at = static_cast<uint32_t>(l.data() - text.data());
    const int gap = lineno - lastlineno;
    lastlineno = lineno;
    if (lines.size() % 16 == 0 || gap > 255) {
      if (lines.size() % 16 == 0) lines.sixteenths.push_back(static_cast<int>(lines.marks.size()));
      lines.marks.push_back(GedLines::Mark{.index = static_cast<int>(lines.size()), .line = lineno});
    }
    lines.gaps.push_back(static_cast<uint8_t>(gap > 255 ? 0 : gap));
    open.push_back(static_cast<int>(lines.size()));
    lines.stored.push_back(GedLines::Stored{.at = at, .next = 0});
  }
  close(0);
  if (first) {
    error = "not a GEDCOM file (it is empty)";
    return false;
  }
  if (longlines > 0)
    Report(msgs, firstlong,
           std::to_string(firstlonglen) + " characters, more than the " + std::to_string(kMaxLineChars) +
               " a GEDCOM line may hold; read in full" +
               (longlines > 1 ? " (and " + std::to_string(longlines - 1) + " more such lines)" : ""));
  if (!out.trailer) Report(msgs, lineno, "the file ends without 0 TRLR: it may be cut short");
  return true;
}

// Going from next to next passes over deeper lines. If a record at 0 has BIRT at 1 with DATE at 2,
// then SEX at 3, the search goes from 1 straight to 3.
int FindChild(const GedFile& f, int i, std::string_view tag) {
  for (int j = i + 1; j < f.lines[i].next; j = f.lines[j].next)
    if (f.lines[j].tag == tag) return j;
  return -1;
}

}  // namespace kinbuild
