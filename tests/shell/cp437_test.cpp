// CP437 <-> Unicode: every byte that shows a glyph maps back to itself, and
// the glyphs the screens depend on (frames, accented letters) are the right ones.
#include "shell/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, EveryByteRoundTrips) {
  for (int b = 1; b < 256; b++) EXPECT_EQ(shell::UnicodeToCp437(shell::Cp437ToUnicode(b)), b) << "byte " << b;
}

TEST(Cp437, KnownGlyphs) {
  struct Case {
    uint8_t byte;
    char32_t cp;
  } cases[] = {
      {0x00, 0x0020},  // NUL shows as a blank
      {0x01, 0x263A},  // white smiling face
      {0x1B, 0x2190},  // left arrow
      {0x41, 0x0041},  // ASCII is itself
      {0x7F, 0x2302},  // house
      {0x82, 0x00E9},  // e acute
      {0x9A, 0x00DC},  // U umlaut
      {0xA2, 0x00F3},  // o acute
      {0xB3, 0x2502},  // single vertical
      {0xBA, 0x2551},  // double vertical
      {0xBB, 0x2557},  // double top-right corner
      {0xC9, 0x2554},  // double top-left corner
      {0xCD, 0x2550},  // double horizontal
      {0xE1, 0x00DF},  // sharp s
      {0xFF, 0x00A0},  // no-break space
  };
  for (const auto& c : cases) EXPECT_EQ(shell::Cp437ToUnicode(c.byte), c.cp) << "byte " << int(c.byte);
}

TEST(Cp437, TypedCharacters) {
  struct Case {
    char32_t cp;
    uint8_t byte;
  } cases[] = {
      {0x0020, 0x20},  // blank is 0x20, not the NUL that also shows as one
      {0x00E9, 0x82},  // e acute
      {0x00F1, 0xA4},  // n tilde
      {0x03B2, 0xE1},  // Greek beta typed for sharp s
      {0x00F8, 0x00},  // o stroke: not in CP437
      {0x20AC, 0x00},  // euro sign: not in CP437
      {0x1F600, 0x00}, // beyond the basic plane
  };
  for (const auto& c : cases) EXPECT_EQ(shell::UnicodeToCp437(c.cp), c.byte) << "U+" << std::hex << uint32_t(c.cp);
}

}  // namespace
