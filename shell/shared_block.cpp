// Shared block file: reader, writer and the suite's default block.
//
// Format (docs/shared-block.md):
//   line 1      "KINFOLIO SHARED BLOCK 1"
//   line 2..    NAME=VALUE, one entry a line, LF line ends
//   VALUE       bytes as they stand, except "\\" (a backslash) and "\xHH" (byte HH)
#include "shell/shared_block.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "shell/files.h"

namespace shell {

// Turns the shared block into text and back, so that a run can take over what another program
// left, change it in memory and hand it on. Loading parses the whole file into a local block and
// moves it into this one once the checks have passed. Parsing keeps the lines as well as the
// values: formatting goes through those lines again, puts current values into the entries it
// knows, copies the others unchanged and appends known entries that had no line. Both directions
// rely on the same name classifier and escape form, so a new entry needs a change in each.
SharedBlock block;

static constexpr char kHeader[] = "KINFOLIO SHARED BLOCK 1";

// 0 means that ParseSharedBlock sets no length limit. With a beepfreq other than 0, a name of 15
// characters is refused in slot 2 but accepted in slot 3.
int FileSlotWidth(int slot) {
  switch (slot) {
    case 0: return 5;
    case 1:
    case 2:
    case 4:
    case 7:
    case 9:
    case 13:
    case 14: return 14;
    default: return 0;
  }
}

// Tables grow here and are never cut, so slots beyond our own sizes survive and FormatSharedBlock
// can write them back.
static void MinimumSizes(SharedBlock& b) {
  if (b.fgcolor.size() < kColorPairs) b.fgcolor.resize(kColorPairs, 0);
  if (b.bgcolor.size() < kColorPairs) b.bgcolor.resize(kColorPairs, 0);
  if (b.prtstr.size() < kPrtSlots) b.prtstr.resize(kPrtSlots);
  if (b.filespec.size() < kFileSlots) b.filespec.resize(kFileSlots);
  if (b.optstr.size() < kOptSlots) b.optstr.resize(kOptSlots);
}

// ParseSharedBlock starts from this block too, so a device the file does not mention keeps the
// name set here.
static SharedBlock EmptyBlock() {
  SharedBlock b{};
  b.device[0] = "lp";
  b.device[1] = "lp";
  b.device[2] = "/dev/ttyS0";
  b.device[3] = "/dev/ttyS1";
  MinimumSizes(b);
  return b;
}

void ResetSharedBlock() { block = EmptyBlock(); }

SharedBlock DefaultSharedBlock() {
  SharedBlock b = EmptyBlock();
  b.beepfreq = 800;
  b.beepdur = 2;
  // Double-line frame: corners and edges in CP437.
  b.boxchars = std::string{'\xC9', '\xCD', '\xBB', '\xBA', '\xBA', '\xC8', '\xCD', '\xBC'};
  // Pair:          0  1  2  3   4   5   6  7  8  9  10  11
  int16_t fg[] = {7, 7, 15, 7, 14, 15, 11, 7, 0, 0, 10, 14};
  int16_t bg[] = {0, 1, 1, 1, 1, 1, 1, 1, 7, 3, 1, 1};
  b.fgcolor.assign(fg, fg + kColorPairs);
  b.bgcolor.assign(bg, bg + kColorPairs);
  // A braced list keeps the zero byte; a plain string literal would end the text after its first
  // character.
  b.prtstr[kPrtParams] = std::string{'\x01', '\x00', '\x50', '\x42'};  // set-up 1, width 80, length 66
  const char* names[kFileSlots] = {"LPT1:",        "KINPRINT.TBL", "KINFOLIO.NAM", "", "KINFOLIO.MSC",
                                   "",             "",             "KINFOLIO.IDX", "", "KINFOLIO.SEL",
                                   "",             "",             "",             "KINTALLY.RPT", "KINFOLIO.REL"};
  for (int i = 0; i < kFileSlots; i++) {
    std::string v = names[i];
    // A slot without a name becomes 14 blanks. That is not an empty text, so FormatSharedBlock
    // writes it out.
    v.resize(i == 0 ? 5 : 14, ' ');
    b.filespec[i] = v;
  }
  return b;
}

// Length of the UTF-8 sequence of a printable character (U+00A0 and up) at
// value[i], or 0: C1 controls (U+0080-U+009F), overlong and bad sequences
// are not text a terminal should interpret.
static size_t PrintableUtf8At(std::string_view value, size_t i) {
  unsigned char c = value[i];
  // The lead byte gives the length. C0, C1, F5 and above, and a continuation byte standing alone
  // leave n at 0.
  size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > value.size()) return 0;
  // Keeps the payload bits of the lead byte. For the bytes C3 A9, n is 2 and cp starts as 3; the
  // loop makes it 3 x 64 + 29 hex = E9 hex, a printable character, so the result is 2.
  uint32_t cp = c & (0x7F >> n);
  for (size_t k = 1; k < n; k++) {
    unsigned char d = value[i + k];
    if ((d & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (d & 0x3F);
  }
  // The lower bounds catch overlong forms: E0 80 AF decodes to 2F, which is below 800 hex. D800 to
  // DFFF are surrogates, which UTF-8 does not allow.
  bool ok = n == 2 ? cp >= 0xA0 : n == 3 ? cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) : cp >= 0x10000 && cp <= 0x10FFFF;
  return ok ? n : 0;
}

// Bytes 0-31 and 127-255 and the backslash as "\xHH" and "\\"; with
// lastblank also a blank that ends the text; with utf8 the printable UTF-8
// characters and line ends are kept as they are.
static std::string Escaped(std::string_view value, bool lastblank, bool utf8 = false) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < value.size(); i++) {
    // Unsigned, so that bytes from 128 up compare as large values and c >> 4 stays a valid index
    // into hex.
    unsigned char c = value[i];
    bool last = i + 1 == value.size();
    if (utf8 && c == '\n') {
      out += '\n';
      continue;
    }
    if (size_t n = utf8 && c >= 128 ? PrintableUtf8At(value, i) : 0) {
      out.append(value.substr(i, n));
      // The loop itself steps over the last byte of the sequence.
      i += n - 1;
      continue;
    }
    // Just the final blank is escaped: AB and two blanks become AB, one blank and \x20, which is
    // enough to show where the text ends.
    if (c < 32 || c >= 127 || c == '\\' || (lastblank && c == ' ' && last)) {
      if (c == '\\') {
        out += "\\\\";
      } else {
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A line end inside a value becomes \x0A, so an entry stays on one line of the file. UnescapeValue
// restores the same bytes.
std::string EscapeValue(const std::string& value) { return Escaped(value, true); }

// Used for names quoted in error texts, where a control byte from the file then appears as its
// code.
std::string ShownText(std::string_view text) { return Escaped(text, false); }

std::string ShownUtf8Lines(std::string_view text) { return Escaped(text, false, true); }

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// On failure value holds what was decoded up to the bad escape, and error counts bytes from 1: in
// A\q the bad escape is at byte 2. Hex digits are accepted in either case, though Escaped writes
// capitals.
bool UnescapeValue(const std::string& text, std::string& value, std::string& error) {
  value.clear();
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] != '\\') {
      value += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      value += '\\';
      i++;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
               HexDigit(text[i + 3]) >= 0) {
      value += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      i += 3;
    } else {
      error = "bad escape at byte " + std::to_string(i + 1) + " of the value";
      return false;
    }
  }
  return true;
}

// What a known entry name refers to.
enum class Kind { none, beepfreq, beepdur, boxchars, fgcolor, bgcolor, prtstr, filespec, optstr, device };

// slot stays 0 for the kinds that have a single value.
struct EntryName {
  Kind kind;
  int slot;  // table slot or device index
};

// A slot number as written: decimal digits without leading zeros, so that
// one slot has one spelling.
static bool SlotNumber(std::string_view digits, int& slot) {
  // Three digits at most keep the number below 1000, so from_chars below cannot overflow. Refusing
  // fgcolor.07 lets ParseSharedBlock find duplicates by comparing names as text.
  if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  std::from_chars(digits.data(), digits.data() + digits.size(), slot);
  return slot <= kMaxSlot;
}

// Classifies a name; false when it looks like ours but has a bad slot.
static bool Classify(std::string_view name, EntryName& out) {
  out = EntryName{Kind::none, 0};
  if (name == "beepfreq") out.kind = Kind::beepfreq;
  if (name == "beepdur") out.kind = Kind::beepdur;
  if (name == "boxchars") out.kind = Kind::boxchars;
  if (out.kind != Kind::none) return true;
  struct {
    const char* prefix;
    Kind kind;
  } tables[] = {{"fgcolor.", Kind::fgcolor},
                {"bgcolor.", Kind::bgcolor},
                {"prtstr.", Kind::prtstr},
                {"filespec.", Kind::filespec},
                {"optstr.", Kind::optstr}};
  for (auto& t : tables) {
    size_t n = std::strlen(t.prefix);
    if (name.substr(0, n) == t.prefix) {
      out.kind = t.kind;
      // A known prefix claims the name: fgcolor.x is an error and is not passed on as a foreign
      // entry. An unlisted name after "device." is passed on.
      return SlotNumber(name.substr(n), out.slot);
    }
  }
  if (name.substr(0, 7) == "device.") {
    for (int i = 0; i < kDevices; i++)
      if (name.substr(7) == kDeviceNames[i]) {
        out = EntryName{Kind::device, i};
        return true;
      }
  }
  return true;  // another program's entry
}

static bool ParseInt16(const std::string& text, int16_t& v) {
  const char* b = text.data();
  const char* e = b + text.size();
  // from_chars accepts no plus sign, so one is skipped here. The test for a minus keeps +-5 from
  // being read as -5.
  if (b != e && *b == '+') {
    b++;
    if (b != e && *b == '-') return false;
  }
  int value = 0;
  auto r = std::from_chars(b, e, value);
  // The test of r.ptr refuses anything after the digits, even a blank. On failure v keeps its
  // value.
  if (r.ec != std::errc() || r.ptr != e || b == e || value < -32768 || value > 32767) return false;
  v = static_cast<int16_t>(value);
  return true;
}

// Grows the table when the slot lies past its end, so a pointer from an earlier call may no longer
// be valid. Classify has already refused slots above kMaxSlot, which bounds the growth.
static std::string* TextSlot(SharedBlock& b, const EntryName& n) {
  std::vector<std::string>* table = n.kind == Kind::prtstr     ? &b.prtstr
                                    : n.kind == Kind::filespec ? &b.filespec
                                    : n.kind == Kind::optstr   ? &b.optstr
                                                               : nullptr;
  if (n.kind == Kind::boxchars) return &b.boxchars;
  if (n.kind == Kind::device) return &b.device[n.slot];
  if (!table) return nullptr;
  if (static_cast<int>(table->size()) <= n.slot) table->resize(n.slot + 1);
  return &(*table)[n.slot];
}

// Null tells ParseSharedBlock that the entry holds text, so a new numeric kind must be added here
// or its value would be sent to TextSlot.
static int16_t* NumberSlot(SharedBlock& b, const EntryName& n) {
  if (n.kind == Kind::beepfreq) return &b.beepfreq;
  if (n.kind == Kind::beepdur) return &b.beepdur;
  std::vector<int16_t>* table = n.kind == Kind::fgcolor ? &b.fgcolor : n.kind == Kind::bgcolor ? &b.bgcolor : nullptr;
  if (!table) return nullptr;
  if (static_cast<int>(table->size()) <= n.slot) table->resize(n.slot + 1, 0);
  return &(*table)[n.slot];
}

// Fills out as it reads, so after a false return out holds part of a block and is not fit for use.
// LoadSharedBlock passes a local one and leaves the current block untouched.
bool ParseSharedBlock(const std::string& text, SharedBlock& out, std::string& error) {
  out = EmptyBlock();
  out.fgcolor.clear();
  out.bgcolor.clear();
  std::vector<std::string> seen;
  size_t pos = 0;
  int lineno = 0;
  bool gotbox = false, gotprt0 = false;
  int longslot = -1, longline = 0;  // first of our file-name slots longer than its field
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // After a final LF this equals the text's length and ends the loop, so no empty last line is
    // counted. A last line without LF is read like the others.
    pos = end + 1;
    lineno++;
    if (lineno == 1) {
      if (!line.empty() && line.back() == '\r') {
        error = "line 1: the file has CR LF line ends; a shared block has LF line ends only";
        return false;
      }
      if (line != kHeader) {
        error = "line 1: the first line must be \"" + std::string(kHeader) + "\"";
        return false;
      }
      continue;
    }
    std::string where = "line " + std::to_string(lineno) + ": ";
    if (line.empty()) {
      out.lines.push_back(line);
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) {
      error = where + "an entry must have the form NAME=VALUE";
      return false;
    }
    std::string name = line.substr(0, eq);
    EntryName n;
    if (!Classify(name, n)) {
      error = where + "bad slot number in \"" + ShownText(name) + "\" (0-" + std::to_string(kMaxSlot) + ")";
      return false;
    }
    // Kept in file order, without the header line, for FormatSharedBlock to go through again.
    out.lines.push_back(line);
    // Foreign entries leave here, before the duplicate and escape checks: they may repeat a name
    // or use another notation.
    if (n.kind == Kind::none) continue;
    for (auto& s : seen)
      if (s == name) {
        error = where + "\"" + ShownText(name) + "\" is given twice";
        return false;
      }
    seen.push_back(name);
    std::string value, why;
    if (!UnescapeValue(line.substr(eq + 1), value, why)) {
      error = where + why;
      return false;
    }
    if (int16_t* num = NumberSlot(out, n)) {
      if (!ParseInt16(value, *num)) {
        error = where + "\"" + ShownText(name) + "\" must be a whole number from -32768 to 32767";
        return false;
      }
    } else {
      *TextSlot(out, n) = value;
      gotbox |= n.kind == Kind::boxchars;
      gotprt0 |= n.kind == Kind::prtstr && n.slot == 0;
      int width = n.kind == Kind::filespec ? FileSlotWidth(n.slot) : 0;
      // The length is that of the decoded value, so \x41 counts as one character. It is just noted
      // for now, because beepfreq, which decides whether it matters, may stand further down the
      // file.
      if (width > 0 && value.size() > static_cast<size_t>(width) && longslot < 0) {
        longslot = n.slot;
        longline = lineno;
      }
    }
  }
  if (lineno == 0) {
    error = "line 1: the file is empty";
    return false;
  }
  // The block is taken as the other programs left it, but what would make the
  // screens read past a text's end is refused here.
  if (out.beepfreq != 0) {
    if (!gotbox || out.boxchars.size() < 8) {
      error = "line " + std::to_string(lineno) + ": boxchars must hold 8 frame characters";
      return false;
    }
    if (!gotprt0 || out.prtstr[kPrtParams].size() < 4) {
      error = "line " + std::to_string(lineno) + ": prtstr.0 must hold at least 4 bytes";
      return false;
    }
    // A longer name would spill over the main screen, and storing the field
    // back would cut it.
    if (longslot >= 0) {
      error = "line " + std::to_string(longline) + ": filespec." + std::to_string(longslot) + " must hold at most " +
              std::to_string(FileSlotWidth(longslot)) + " characters";
      return false;
    }
  }
  // The file need not list every slot; those it left out are added here, colours as 0 and texts as
  // empty.
  MinimumSizes(out);
  return true;
}

// The current value of a known entry, as file text.
static std::string EntryText(const SharedBlock& b, const EntryName& n) {
  switch (n.kind) {
    case Kind::beepfreq: return std::to_string(b.beepfreq);
    case Kind::beepdur: return std::to_string(b.beepdur);
    // A line can name a slot that the table passed in does not reach; it is then written as 0 and
    // not read past the end.
    case Kind::fgcolor: return n.slot < static_cast<int>(b.fgcolor.size()) ? std::to_string(b.fgcolor[n.slot]) : "0";
    case Kind::bgcolor: return n.slot < static_cast<int>(b.bgcolor.size()) ? std::to_string(b.bgcolor[n.slot]) : "0";
    case Kind::prtstr:
    case Kind::filespec:
    case Kind::optstr: {
      const std::vector<std::string>& t = n.kind == Kind::prtstr ? b.prtstr : n.kind == Kind::filespec ? b.filespec : b.optstr;
      return n.slot < static_cast<int>(t.size()) ? EscapeValue(t[n.slot]) : "";
    }
    case Kind::boxchars: return EscapeValue(b.boxchars);
    case Kind::device: return EscapeValue(b.device[n.slot]);
    case Kind::none: break;
  }
  return "";
}

std::string FormatSharedBlock(const SharedBlock& b) {
  std::string out = std::string(kHeader) + "\n";
  std::vector<std::string> written;
  for (const auto& line : b.lines) {
    size_t eq = line.find('=');
    EntryName n{Kind::none, 0};
    // The result can be ignored for lines stored by ParseSharedBlock, which has refused bad slots.
    // An empty line has no equals sign, keeps Kind::none and is copied as it is.
    if (eq != std::string::npos) Classify(line.substr(0, eq), n);
    if (n.kind == Kind::none) {
      out += line + "\n";
      continue;
    }
    std::string name = line.substr(0, eq);
    written.push_back(name);
    // An entry whose text has become empty still gets its line here, as NAME= with nothing after
    // it.
    out += name + "=" + EntryText(b, n) + "\n";
  }
  // Appends an entry unless the loop above has written it. Without always, an empty text is left
  // out; a table slot missing from the file reads back as empty anyway.
  auto add = [&](const std::string& name, const std::string& value, bool always) {
    for (auto& w : written)
      if (w == name) return;
    if (always || !value.empty()) out += name + "=" + value + "\n";
  };
  add("beepfreq", std::to_string(b.beepfreq), true);
  add("beepdur", std::to_string(b.beepdur), true);
  add("boxchars", EscapeValue(b.boxchars), true);
  for (size_t i = 0; i < b.fgcolor.size(); i++) add("fgcolor." + std::to_string(i), std::to_string(b.fgcolor[i]), true);
  for (size_t i = 0; i < b.bgcolor.size(); i++) add("bgcolor." + std::to_string(i), std::to_string(b.bgcolor[i]), true);
  for (size_t i = 0; i < b.prtstr.size(); i++) add("prtstr." + std::to_string(i), EscapeValue(b.prtstr[i]), i == 0);
  for (size_t i = 0; i < b.filespec.size(); i++) add("filespec." + std::to_string(i), EscapeValue(b.filespec[i]), false);
  for (size_t i = 0; i < b.optstr.size(); i++) add("optstr." + std::to_string(i), EscapeValue(b.optstr[i]), false);
  for (int i = 0; i < kDevices; i++) add(std::string("device.") + kDeviceNames[i], EscapeValue(b.device[i]), true);
  return out;
}

// Returns 1 when block has been replaced, 0 when there is no such file, and -1 with error set.
// Block changes in the first case alone, and 0 leaves error as it was.
int LoadSharedBlock(const std::string& path, std::string& error) {
  // Not waiting in open: a pipe or a device given as the path must not hang.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return 0;
    error = std::string("cannot be read: ") + std::strerror(errno);
    return -1;
  }
  struct stat st;
  // Asks about the open descriptor and not the path, so the answer holds for the very file that is
  // read below.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "cannot be read: it is not a regular file";
    close(fd);
    return -1;
  }
  std::vector<uint8_t> bytes;
  bool longer = false;
  int e = ReadAtMost(fd, kMaxBlockBytes, bytes, &longer);
  // Saved at once, since close may change errno before the message is built.
  int why = errno;
  close(fd);
  if (e != 0) {
    error = std::string("cannot be read: ") + std::strerror(why);
    return -1;
  }
  if (longer) {
    error = "it is larger than " + std::to_string(kMaxBlockBytes) + " bytes, the most a shared block may hold";
    return -1;
  }
  std::string text(bytes.begin(), bytes.end());
  SharedBlock b;
  if (!ParseSharedBlock(text, b, error)) return -1;
  block = std::move(b);
  return 1;
}

bool SaveSharedBlock(const std::string& path) { return SaveSharedBlock(block, path); }

// The whole text is built before ReplaceFile is called. This form also takes a block other than
// the current one.
bool SaveSharedBlock(const SharedBlock& b, const std::string& path) {
  return ReplaceFile(path, FormatSharedBlock(b)) == 0;
}

}  // namespace shell
