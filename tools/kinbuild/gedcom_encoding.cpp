// GEDCOM encodings to UTF-8.
//
// Order of decisions: a byte-order mark; a first character "0" in UTF-16;
// otherwise an 8-bit file, read as UTF-8 whenever its bytes are valid UTF-8
// and hold at least one non-ASCII character (whatever CHAR says: a mismatch
// gets a warning), else as the declared encoding. ANSEL puts combining
// diacritics before their base letter; they are moved after it here so that
// the text is ordinary Unicode (composed later, with the CP437 conversion).
#include "tools/kinbuild/gedcom_encoding.h"

#include <cstdio>
#include <cstring>

#include "shell/cp437.h"
#include "tools/kinbuild/gedcom_version.h"

namespace kinbuild {

namespace {

// Windows-1252 0x80-0x9F (0 where the code page has no character).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 up equal their Unicode code points, so the table covers just the
// 32 between. A byte it has no character for comes back as its own value (0x81 gives U+0081), so
// the result is 0 only for byte 0.
char32_t Cp1252(uint8_t b) {
  if (b >= 0x80 && b < 0xA0) return kCp1252High[b - 0x80] ? kCp1252High[b - 0x80] : b;
  return b;
}

// ANSEL spacing characters 0xA1-0xCF (0 = none), with the additions GEDCOM
// makes to the standard set (0xBE, 0xBF, 0xCD-0xCF).
constexpr char16_t kAnselSpacing[0xD0 - 0xA1] = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7,  // A1-A8
    0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,               // A9-AF
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,  // B0-B7
    0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0,  // B8-BF
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,  // C0-C7
    0x20AC, 0,      0,      0,      0,      0x0065, 0x006F, 0x00DF,  // C8-CF
};

// ANSEL combining diacritics 0xE0-0xFE (0 = none).
constexpr char16_t kAnselCombining[0xFF - 0xE0] = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,  // E0-E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,  // E8-EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,  // F0-F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,          // F8-FE
};

// Pads to two digits but does not cut longer values: 0x5 prints as "0x05", a UTF-16 surrogate as
// "0xD800".
std::string Hex(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%02X", v);
  return buf;
}

// Line numbering over bytes: LF, CR LF and a lone CR each end one line.
struct LineCounter {
  int line = 1;
  bool lastcr = false;
  void See(char32_t c) {
    if (c == '\n') {
      if (!lastcr) line++;
    } else if (c == '\r') {
      line++;
    }
    lastcr = c == '\r';
  }
};

// Reports a NUL byte once per line.
struct NulReporter {
  // Lines count from 1, so 0 matches none and a NUL on the first line is still reported.
  int lastline = 0;
  void See(int line, Messages& msgs) {
    if (line == lastline) return;
    lastline = line;
    Report(msgs, line, "NUL byte left out");
  }
};

// high is set before the sequence is checked, so it is true whenever the result is false. A false
// high therefore means that every byte was ASCII, and the three outcomes DecodeGedcom separates
// are plain ASCII, valid UTF-8 and 8-bit data of another kind.
bool IsValidUtf8(const uint8_t* p, size_t n, bool& high) {
  std::string_view s(reinterpret_cast<const char*>(p), n);
  high = false;
  for (size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      i++;
      continue;
    }
    high = true;
    char32_t cp;
    if (!NextUtf8(s, i, cp)) return false;
  }
  return true;
}

// The CHAR value of the header (upper-cased) and its line; "" when absent.
std::string DeclaredChar(std::string_view text, int& line) {
  line = 0;
  // Counts lines by the same rule as LineCounter, blank ones included, so the warnings of both
  // refer to the same numbering.
  int n = 1;
  size_t i = 0;
  bool inhead = false;
  while (i < text.size()) {
    size_t e = text.find_first_of("\r\n", i);
    if (e == std::string_view::npos) e = text.size();
    std::string_view l = text.substr(i, e - i);
    size_t a = l.find_first_not_of(" \t");
    if (a != std::string_view::npos) {
      l = l.substr(a);
      if (l[0] == '0') {
        // The second level-0 line ends the header; a CHAR line further down belongs to another
        // record and must not decide the encoding.
        if (inhead) return "";
        inhead = true;
      } else if (l.size() > 6 && l[0] == '1' && (l[1] == ' ' || l[1] == '\t')) {
        std::string_view rest = l.substr(2);
        // With nothing but blanks left, find_first_not_of gives npos; the min turns that into the
        // length, because substr throws when its start lies past the end.
        rest = rest.substr(std::min(rest.size(), rest.find_first_not_of(" \t")));
        if (rest.substr(0, 5) == "CHAR " || rest.substr(0, 5) == "CHAR\t") {
          std::string v(rest.substr(5));
          // Blanks inside the value are dropped too, so "ibm pc" becomes "IBMPC" and matches the
          // table in EncodingFromName.
          std::string out;
          for (char c : v)
            if (c != ' ' && c != '\t') out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
          line = n;
          return out;
        }
      }
    }
    // Next line: CR LF counts once.
    if (e < text.size() && text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') e++;
    i = e + 1;
    n++;
    if (n > 200) return "";  // the header is near the top
  }
  return "";
}

// Expects start to lie past any byte-order mark. Works in whole 16-bit units, so an odd last byte
// is never read as half of one. Surrogate halves and NULs are left out before AppendUtf8, which
// does not check for them.
std::string FromUtf16(const std::vector<uint8_t>& b, size_t start, bool le, Messages& msgs) {
  std::string out;
  out.reserve(b.size() / 2);
  LineCounter lc;
  NulReporter nul;
  size_t n = (b.size() - start) / 2;
  auto unit = [&](size_t k) -> char16_t {
    const uint8_t* p = &b[start + 2 * k];
    return static_cast<char16_t>(le ? p[0] | (p[1] << 8) : (p[0] << 8) | p[1]);
  };
  for (size_t k = 0; k < n; k++) {
    char32_t c = unit(k);
    if (c >= 0xD800 && c < 0xDC00 && k + 1 < n && unit(k + 1) >= 0xDC00 && unit(k + 1) < 0xE000) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
      // extra k++ keeps the low half from being reported as unpaired.
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(k + 1) - 0xDC00);
      k++;
    } else if (c >= 0xD800 && c < 0xE000) {
      Report(msgs, lc.line, "unpaired UTF-16 surrogate " + Hex(c) + " left out");
      continue;
    }
    if (c == 0) {
      nul.See(lc.line, msgs);
      continue;
    }
    lc.See(c);
    AppendUtf8(out, c);
  }
  if ((b.size() - start) % 2 != 0) Report(msgs, lc.line, "odd last byte of a UTF-16 file left out");
  return out;
}

// Turns each byte or UTF-8 sequence into UTF-8, repairing what does not fit the encoding instead
// of failing. ANSEL diacritics collect in marks until a base character has been written, then
// follow it in their original order: E2 65 becomes "e" and U+0301. The other encodings leave marks
// empty.
std::string From8Bit(const std::vector<uint8_t>& b, size_t start, Encoding e, Messages& msgs) {
  std::string out;
  out.reserve(b.size() - start + b.size() / 8);
  LineCounter lc;
  NulReporter nul;
  std::string_view s(reinterpret_cast<const char*>(b.data()), b.size());
  std::u32string marks;  // ANSEL diacritics waiting for their base letter
  int badline = 0;
  for (size_t i = start; i < b.size();) {
    uint8_t c = b[i];
    if (c == 0) {
      nul.See(lc.line, msgs);
      i++;
      continue;
    }
    if (c < 0x80) {
      // A line end is no base letter. Marks still waiting go out before it, so that they stay on
      // their own line instead of opening the next one.
      if (c == '\r' || c == '\n') {
        for (char32_t m : marks) AppendUtf8(out, m);
        marks.clear();
      }
      lc.See(c);
      out += static_cast<char>(c);
      i++;
      if (!marks.empty()) {
        for (char32_t m : marks) AppendUtf8(out, m);
        marks.clear();
      }
      continue;
    }
    char32_t cp = 0;
    switch (e) {
      case Encoding::utf8: {
        // NextUtf8 moves i on even when it fails, so the position of the bad byte is kept for the
        // fallback and the message. For the same reason this case continues past the i++ below.
        size_t at = i;
        if (!NextUtf8(s, i, cp)) {
          cp = Cp1252(b[at]);
          if (badline != lc.line) Report(msgs, lc.line, "invalid UTF-8 byte " + Hex(b[at]) + " read as Windows-1252");
          badline = lc.line;
        }
        AppendUtf8(out, cp);
        continue;
      }
      case Encoding::ansel:
        if (c >= 0xE0 && c < 0xFF && kAnselCombining[c - 0xE0]) {
          marks += kAnselCombining[c - 0xE0];
          i++;
          continue;
        }
        // Zero covers both bytes outside the table and gaps in it, as well as the diacritic codes
        // without an entry: 0xFC ends up here and is read as Windows-1252 "ü".
        cp = c >= 0xA1 && c < 0xD0 ? kAnselSpacing[c - 0xA1] : 0;
        if (cp == 0) {
          cp = Cp1252(c);
          if (badline != lc.line) Report(msgs, lc.line, "byte " + Hex(c) + " is not ANSEL; read as Windows-1252");
          badline = lc.line;
        }
        break;
      case Encoding::ibmpc:
        cp = shell::Cp437ToUnicode(c);
        break;
      default:
        cp = Cp1252(c);
        break;
    }
    AppendUtf8(out, cp);
    i++;
    for (char32_t m : marks) AppendUtf8(out, m);
    marks.clear();
  }
  // Marks at the very end of the file have no base letter to follow, but are still kept.
  for (char32_t m : marks) AppendUtf8(out, m);
  return out;
}

}  // namespace

const char* EncodingName(Encoding e) {
  switch (e) {
    case Encoding::utf8: return "UTF-8";
    case Encoding::utf16le: return "UTF-16LE";
    case Encoding::utf16be: return "UTF-16BE";
    case Encoding::ansel: return "ANSEL";
    case Encoding::ascii: return "ASCII";
    case Encoding::ansi: return "ANSI";
    case Encoding::ibmpc: return "IBMPC";
  }
  return "";
}

// Compares exactly, so name must already be upper-cased, as DeclaredChar returns it. On false e is
// left as it was, and DecodeGedcom relies on that for its ANSEL default. UNICODE and UTF-16 name
// no byte order and both give utf16le.
bool EncodingFromName(std::string_view name, Encoding& e) {
  struct Known {
    const char* name;
    Encoding e;
  };
  static constexpr Known kNames[] = {
      {"UTF-8", Encoding::utf8},          {"UTF8", Encoding::utf8},         {"UNICODE", Encoding::utf16le},
      {"UTF-16", Encoding::utf16le},      {"ANSEL", Encoding::ansel},       {"ASCII", Encoding::ascii},
      {"ANSI", Encoding::ansi},           {"WINDOWS-1252", Encoding::ansi}, {"CP1252", Encoding::ansi},
      {"ISO-8859-1", Encoding::ansi},     {"ISO8859-1", Encoding::ansi},    {"LATIN1", Encoding::ansi},
      {"IBMPC", Encoding::ibmpc},         {"IBM-PC", Encoding::ibmpc},      {"CP437", Encoding::ibmpc},
  };
  for (const Known& k : kNames)
    if (name == k.name) {
      e = k.e;
      return true;
    }
  return false;
}

// The caller must pass a valid code point, since nothing is checked here. U+00E9 is split into
// 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads one character at i, which must be inside s. Success moves i past the sequence; failure
// moves it one byte and leaves cp alone, so a loop always advances and can pick up again at the
// next byte.
bool NextUtf8(std::string_view s, size_t& i, char32_t& cp) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = b(i);
  int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    i++;
    return false;
  }
  char32_t v = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
  for (int k = 1; k < len; k++) {
    if ((b(i + k) & 0xC0) != 0x80) {
      i++;
      return false;
    }
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  // The smallest value that needs each length. It rejects overlong forms: C1 81 decodes to 0x41,
  // below the 0x80 a two-byte sequence must reach. Lead bytes F5 to F7 pass the length test above
  // but fail the upper limit here.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v < 0xE000)) {
    i++;
    return false;
  }
  i += len;
  cp = v;
  return true;
}

// The returned view points into storage when the text had to be converted, and into b itself when
// the bytes could be used as they are. Both must outlive the view, and neither may be changed
// while it is in use.
std::string_view DecodeGedcom(const std::vector<uint8_t>& b, std::string& storage, Encoding& used, Messages& msgs) {
  size_t n = b.size();
  if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    used = Encoding::utf8;
    storage = From8Bit(b, 3, Encoding::utf8, msgs);
    // A reference and not a copy: the view returned below must refer to storage, not to a local
    // string.
    const std::string& text = storage;
    // The mark decides, as with UTF-16; a header that says otherwise is told.
    int line;
    std::string declared = DeclaredChar(text, line);
    Encoding d;
    if (!declared.empty() && !(EncodingFromName(declared, d) && d == Encoding::utf8))
      Report(msgs, line, "CHAR " + declared + " declared, but the file holds UTF-8; read as UTF-8");
    return text;
  }
  // Without a mark, UTF-16 shows as ASCII characters each paired with a NUL.
  bool le = (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) || (n >= 4 && b[0] && !b[1] && b[2] && !b[3]);
  bool be = (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) || (n >= 4 && !b[0] && b[1] && !b[2] && b[3]);
  if (le || be) {
    // The mark is skipped so that the text starts with the first header line rather than with
    // U+FEFF.
    size_t start = (b[0] == 0xFF || b[0] == 0xFE) ? 2 : 0;
    used = le ? Encoding::utf16le : Encoding::utf16be;
    storage = FromUtf16(b, start, le, msgs);
    const std::string& text = storage;
    int line;
    std::string declared = DeclaredChar(text, line);
    Encoding d;
    if (!declared.empty() && !(EncodingFromName(declared, d) && d == Encoding::utf16le))
      Report(msgs, line, "CHAR " + declared + " declared, but the file holds " + EncodingName(used) + "; read as " +
                             EncodingName(used));
    return text;
  }
  std::string_view s(reinterpret_cast<const char*>(b.data()), n);
  int line;
  std::string declared = DeclaredChar(s, line);
  if (declared.empty() && DeclaresVersion7(s)) declared = "UTF-8";  // the only encoding it has
  // Stays ANSEL when no encoding is declared, because EncodingFromName is then not called.
  Encoding d = Encoding::ansel;
  bool known = !declared.empty() && EncodingFromName(declared, d);
  if (!declared.empty() && !known) {
    Report(msgs, line, "unknown CHAR " + declared + "; read as ANSI");
    d = Encoding::ansi;
  }
  bool high;
  bool valid = IsValidUtf8(b.data(), n, high);
  if (high && valid) {
    if (declared.empty())
      Report(msgs, 0, "the header has no CHAR line; the file holds UTF-8 and is read as UTF-8");
    else if (d != Encoding::utf8)
      Report(msgs, line, "CHAR " + declared + " declared, but the file holds UTF-8; read as UTF-8");
    used = Encoding::utf8;
  } else if (high && d == Encoding::ascii) {
    Report(msgs, line, "CHAR ASCII declared, but the file holds 8-bit characters; read as ANSI");
    used = Encoding::ansi;
  } else {
    // UTF-16 was ruled out above, so a header that claims it is wrong about this 8-bit file, which
    // is then read as UTF-8. Declared UTF-8 with some invalid bytes also comes through here, and
    // From8Bit repairs those one by one.
    used = d == Encoding::utf16le ? Encoding::utf8 : d;
    if (high && declared.empty())
      Report(msgs, 0, "the header has no CHAR line; 8-bit characters read as ANSEL, the GEDCOM default");
  }
  // Valid UTF-8 (or plain ASCII) without NUL bytes is already the text.
  if ((valid || !high) && (n == 0 || std::memchr(b.data(), 0, n) == nullptr)) return s;
  // Reached when 8-bit characters need converting or when NUL bytes have to be taken out and
  // reported.
  storage = From8Bit(b, 0, used, msgs);
  return storage;
}

}  // namespace kinbuild
