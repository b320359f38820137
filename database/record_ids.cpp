// Record ID map reader.
//
// The file is CSV in UTF-8, as kinbuild import writes it:
//
//   id,xref,surname,given
//   1,@I1@,Ashgrove,Josiah
//   2,@I2@,"Calder, née Bell",Martha
//
// Fields are separated by commas; a field in double quotes may hold commas,
// line ends and doubled quotes. Lines end in LF, CR LF or CR; a byte-order
// mark, blank lines and blanks around fields (outside quotes) are passed over. Columns are
// found by their names in the header (any order, any letter case, more
// columns allowed), so only id and xref are needed. A database's stamp may
// stand in a line before the header ("setstamp,GABC12", "# setstamp: GABC12",
// "stamp=GABC12"), in a comment line ("#setstamp,GABC12") after it, or in a
// column "setstamp" or "stamp"; a map without one is taken as it is.
#include "database/record_ids.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <vector>

#include "database/name_file.h"
#include "shell/cp437.h"
#include "shell/files.h"
#include "shell/shared_block.h"

namespace database {

namespace {

// The largest map read: far beyond what 32,767 individuals' rows take.
constexpr size_t kMaxMapBytes = 64u << 20;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// The next record of text from at into fields; false at the end of the text.
// Blanks around a field are dropped, but what stands inside quotes is kept.
bool NextRecord(std::string_view text, size_t& at, std::vector<std::string>& fields) {
  if (at >= text.size()) return false;
  fields.assign(1, "");
  std::vector<bool> quotedfield(1, false);
  bool quoted = false;
  while (at < text.size()) {
    const char c = text[at++];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (at < text.size() && text[at] == '"') {
        fields.back() += '"';
        at++;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      if (!quotedfield.back()) fields.back() = std::string(Trimmed(fields.back()));
      quoted = true;
      quotedfield.back() = true;
    } else if (c == ',') {
      fields.emplace_back();
      quotedfield.push_back(false);
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && at < text.size() && text[at] == '\n') at++;
      break;
    } else if (!quotedfield.back() || (c != ' ' && c != '\t')) {
      fields.back() += c;
    }
  }
  for (size_t i = 0; i < fields.size(); i++)
    if (!quotedfield[i]) fields[i] = std::string(Trimmed(fields[i]));
  return true;
}

bool Blank(const std::vector<std::string>& fields) {
  for (const std::string& f : fields)
    if (!f.empty()) return false;
  return true;
}

// The stamp a stamp line gives ("setstamp,X", "#setstamp: X", "stamp=X"), or
// false when the line is none.
bool StampLine(const std::vector<std::string>& fields, std::string& stamp) {
  std::string_view first = fields[0];
  while (!first.empty() && (first.front() == '#' || first.front() == ' ')) first.remove_prefix(1);
  const std::string lower = Lower(first.substr(0, 8));
  const size_t word = lower.rfind("setstamp", 0) == 0 ? 8 : lower.rfind("stamp", 0) == 0 ? 5 : 0;
  if (word == 0) return false;
  std::string_view rest = first.substr(word);
  if (!rest.empty() && rest.front() != ' ' && rest.front() != ':' && rest.front() != '=') return false;  // "Stampley"
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == ':' || rest.front() == '=')) rest.remove_prefix(1);
  stamp = std::string(rest.empty() && fields.size() > 1 ? std::string_view(fields[1]) : rest);
  return true;
}

// The NAME file's stamp without the blanks or NULs at its end.
std::string_view StampBytes(const uint8_t stamp[6]) {
  size_t n = 6;
  while (n > 0 && (stamp[n - 1] == ' ' || stamp[n - 1] == 0)) n--;
  return std::string_view(reinterpret_cast<const char*>(stamp), n);
}

// Whether a map's stamp is the NAME file's: its six bytes as kinbuild writes
// them, or without the blanks or NULs at the end, or those as UTF-8.
bool SameStamp(std::string_view found, const uint8_t stamp[6]) {
  const std::string_view bytes = StampBytes(stamp);
  return found == std::string_view(reinterpret_cast<const char*>(stamp), 6) || found == bytes ||
         found == shell::Cp437ToUtf8(bytes);
}

// A record ID without the @s around it, the form the map is keyed by; a
// map cell's leading ' (the guard against formulas) is no part of it.
std::string_view Key(std::string_view xref) {
  if (xref.size() >= 3 && xref.front() == '\'' && xref[1] == '@') xref.remove_prefix(1);
  if (xref.size() >= 2 && xref.front() == '@' && xref.back() == '@') return xref.substr(1, xref.size() - 2);
  return xref;
}

bool Visible(std::string_view s) {
  for (char c : s)
    if (c <= ' ' || c > '~' || c == '@') return false;
  return !s.empty();
}

}  // namespace

std::string RecordIdMapName(std::string_view namefile) {
  std::string_view name = namefile;
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  const size_t slash = name.rfind('/');
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) name = name.substr(0, dot);
  return std::string(name) + ".CSV";
}

bool IsRecordId(std::string_view word) {
  if (word.size() >= 3 && word.front() == '@' && word.back() == '@') return Visible(Key(word));
  if (!Visible(word)) return false;
  const char c = word.front();
  if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return word.find_first_not_of("0123456789") != std::string_view::npos;
}

bool ParseRecordIds(std::string_view text, const uint8_t stamp[6], RecordIds& map) {
  map.ids.clear();
  map.usable = false;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> fields;
  size_t at = 0;
  int idcol = -1, xrefcol = -1, stampcol = -1;
  std::string stampfound;
  bool stamped = false;  // a stamp line or column was met (its value may be empty)
  while (idcol < 0 && NextRecord(text, at, fields)) {
    if (Blank(fields)) continue;
    for (size_t i = 0; i < fields.size(); i++) {
      const std::string name = Lower(fields[i]);
      if (name == "id" && idcol < 0) idcol = static_cast<int>(i);
      if (name == "xref" && xrefcol < 0) xrefcol = static_cast<int>(i);
      if ((name == "setstamp" || name == "stamp") && stampcol < 0) stampcol = static_cast<int>(i);
    }
    if (idcol < 0 || xrefcol < 0) {
      idcol = xrefcol = stampcol = -1;
      if (!stamped) stamped = StampLine(fields, stampfound);
    }
  }
  if (idcol < 0) {
    map.why = map.name + " has no header line naming the id and xref columns";
    return false;
  }
  while (NextRecord(text, at, fields)) {
    // A comment line after the header may carry the stamp too.
    if (!fields[0].empty() && fields[0][0] == '#') {
      if (!stamped) stamped = StampLine(fields, stampfound);
      continue;
    }
    const size_t need = static_cast<size_t>(std::max(idcol, xrefcol));
    if (stampcol >= 0 && !stamped && static_cast<size_t>(stampcol) < fields.size()) {
      stampfound = fields[stampcol];
      stamped = true;
    }
    if (fields.size() <= need) continue;
    const std::string& idtext = fields[idcol];
    if (idtext.empty() || idtext.size() > 5 || idtext.find_first_not_of("0123456789") != std::string::npos) continue;
    int id = 0;
    std::from_chars(idtext.data(), idtext.data() + idtext.size(), id);
    const std::string_view key = Key(fields[xrefcol]);
    if (id < 1 || id > 32767 || key.empty()) continue;
    map.ids.emplace(std::string(key), id);
  }
  if (stamped && !SameStamp(stampfound, stamp)) {
    map.ids.clear();
    map.why = map.name + " belongs to another database (its setstamp " + shell::ShownText(stampfound) +
              ", the NAME file's " + shell::ShownText(StampBytes(stamp)) + ")";
    return false;
  }
  map.usable = true;
  return true;
}

void LoadRecordIdFile(const std::string& path, const uint8_t stamp[6], RecordIds& map) {
  map.loaded = true;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    map.why = errno == ENOENT ? "no map file " + map.name + " beside the NAME file (kinbuild import writes it)"
                              : "cannot read " + map.name;
    return;
  }
  std::vector<uint8_t> bytes;
  bool longer = false;
  const int e = shell::ReadAtMost(fd, kMaxMapBytes, bytes, &longer);
  close(fd);
  if (e != 0 || longer) {
    map.why = e != 0 ? "cannot read " + map.name : map.name + " is too large to be a map of record IDs";
    return;
  }
  ParseRecordIds(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), stamp, map);
}

void LoadRecordIds(RecordIds& map) {
  if (map.loaded) return;
  map.name = RecordIdMapName(shell::block.filespec[shell::kFileName]);
  uint8_t spare[kNameRecordLength];
  const uint8_t* header = IndividualBytes(0, spare);
  LoadRecordIdFile(shell::HostPath(map.name), header + kNameOffSetstamp, map);
}

bool LookUpRecordId(const RecordIds& map, std::string_view word, int npersons, int& id, std::string& why) {
  const std::string shown = shell::ShownText(word);
  if (!map.usable) {
    why = "record ID " + shown + ": " + map.why;
    return false;
  }
  auto it = map.ids.find(std::string(Key(word)));
  if (it == map.ids.end()) {
    why = "record ID " + shown + " is not in " + map.name;
    return false;
  }
  if (it->second > npersons) {
    why = "record ID " + shown + " is ID " + std::to_string(it->second) + " in " + map.name + ", not in 1.." +
          std::to_string(npersons);
    return false;
  }
  id = it->second;
  return true;
}

bool FindRecordId(RecordIds& map, std::string_view word, int& id, std::string& why) {
  LoadRecordIds(map);
  return LookUpRecordId(map, word, db.npersons, id, why);
}

}  // namespace database
