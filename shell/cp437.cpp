// CP437 <-> Unicode. The forward table is indexed by byte; the reverse lookup
// is the same table sorted by code point at compile time, searched by halves,
// plus a few look-alike letters a keyboard may produce instead of the glyph
// CP437 has (Greek beta for sharp s, Greek mu for the micro sign).
#include "shell/cp437.h"

#include <algorithm>
#include <array>

namespace shell {

namespace {

// Glyph of each byte, sixteen to a row.
constexpr char32_t kGlyph[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20-27
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28-2F
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30-37
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38-3F
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40-47
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48-4F
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50-57
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58-5F
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60-67
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68-6F
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70-77
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78-7F
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80-87
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88-8F
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90-97
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98-9F
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0-A7
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8-AF
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0-B7
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8-BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0-C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8-CF
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0-D7
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8-DF
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0-E7
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8-EF
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0-F7
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8-FF
};

struct Reverse {
  char32_t cp;   // code point
  uint8_t byte;  // CP437 byte showing it
};

// Look-alikes typed instead of the glyph CP437 has.
constexpr Reverse kAlias[] = {
    {.cp = 0x03B2, .byte = 0xE1},  // Greek beta for sharp s
    {.cp = 0x03BC, .byte = 0xE6},  // Greek mu for the micro sign
    {.cp = 0x2126, .byte = 0xEA},  // ohm sign for omega
    {.cp = 0x2211, .byte = 0xE4},  // n-ary sum for sigma
};
constexpr size_t kAliases = sizeof kAlias / sizeof kAlias[0];

// Bytes 1-255 and the aliases, by code point; byte 0 is left out so that a
// blank maps to 0x20.
constexpr auto kByCodePoint = [] {
  std::array<Reverse, 255 + kAliases> t{};
  for (int b = 1; b < 256; b++) t[b - 1] = Reverse{.cp = kGlyph[b], .byte = static_cast<uint8_t>(b)};
  for (size_t i = 0; i < kAliases; i++) t[255 + i] = kAlias[i];
  std::sort(t.begin(), t.end(), [](const Reverse& a, const Reverse& b) { return a.cp < b.cp; });
  return t;
}();

// The folded form of each byte: one or two characters (a second of 0 = none).
struct Folded {
  char c[2];
};
constexpr auto kFolded = [] {
  // Base letters of 0x80-0xA5 ("" = not a letter), then sharp s at 0xE1.
  constexpr const char* kBase[0xA6 - 0x80] = {
      "C", "U", "E", "A", "A", "A", "A", "C", "E", "E", "E", "I", "I", "I", "A", "A",   // 80-8F
      "E", "AE", "AE", "O", "O", "O", "U", "U", "Y", "O", "U", "", "", "", "", "F",  // 90-9F
      "A", "I", "O", "U", "N", "N"};                                                 // A0-A5
  std::array<Folded, 256> t{};
  for (int b = 0; b < 256; b++) {
    t[b].c[0] = static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
    if (b >= 0x80 && b < 0xA6 && kBase[b - 0x80][0] != '\0') {
      t[b].c[0] = kBase[b - 0x80][0];
      t[b].c[1] = kBase[b - 0x80][1];
    }
  }
  t[0xE1] = Folded{{'S', 'S'}};
  return t;
}();

}  // namespace

size_t FoldInto(char* out, std::string_view text) {
  char* p = out;
  for (char ch : text) {
    const Folded& f = kFolded[static_cast<uint8_t>(ch)];
    *p++ = f.c[0];
    if (f.c[1] != '\0') *p++ = f.c[1];
  }
  return static_cast<size_t>(p - out);
}

std::string FoldText(std::string_view text) {
  std::string out(2 * text.size(), '\0');
  out.resize(FoldInto(out.data(), text));
  return out;
}

char32_t Cp437ToUnicode(uint8_t b) { return kGlyph[b]; }

uint8_t UnicodeToCp437(char32_t cp) {
  auto it = std::lower_bound(kByCodePoint.begin(), kByCodePoint.end(), cp,
                             [](const Reverse& r, char32_t v) { return r.cp < v; });
  return it != kByCodePoint.end() && it->cp == cp ? it->byte : 0;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(c));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace shell
