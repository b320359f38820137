// Key decoding on byte strings: every spelling of every key the program uses,
// sequences split across reads, the lone Esc, unknown sequences swallowed
// whole, and UTF-8 letters turned into CP437 codes.
#include "shell/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/console.h"

namespace {

using shell::DecodeKey;

std::string Ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
std::string Ch(int c) { return std::string(1, static_cast<char>(c)); }

// Decodes a whole byte string, as the back-end does when no more bytes come:
// the keys it yields, in order.
std::vector<std::string> DecodeAll(std::string bytes) {
  std::vector<std::string> keys;
  while (!bytes.empty()) {
    shell::DecodedKey d = DecodeKey(bytes, false);
    if (d.needmore) d = DecodeKey(bytes, true);
    EXPECT_FALSE(d.needmore);
    EXPECT_GT(d.used, 0u);
    if (d.used == 0) break;
    if (!d.key.empty()) keys.push_back(d.key);
    bytes.erase(0, d.used);
  }
  return keys;
}

TEST(KeyDecoder, EverySpellingOfEveryKey) {
  struct Case {
    const char* bytes;
    std::string key;
  } cases[] = {
      {"\033OP", Ext(shell::kF1)},     {"\033[11~", Ext(shell::kF1)},   {"\033[[A", Ext(shell::kF1)},
      {"\033OQ", Ext(shell::kF2)},     {"\033[12~", Ext(shell::kF2)},   {"\033[[B", Ext(shell::kF2)},
      {"\033OR", Ext(shell::kF3)},     {"\033[13~", Ext(shell::kF3)},   {"\033[[C", Ext(shell::kF3)},
      {"\033OS", Ext(shell::kF4)},     {"\033[14~", Ext(shell::kF4)},   {"\033[[D", Ext(shell::kF4)},
      {"\033[15~", Ext(shell::kF5)},   {"\033[[E", Ext(shell::kF5)},    {"\033[17~", Ext(shell::kF6)},
      {"\033[18~", Ext(shell::kF7)},   {"\033[19~", Ext(shell::kF8)},   {"\033[20~", Ext(shell::kF9)},
      {"\033[21~", Ext(shell::kF10)},
      {"\033[H", Ext(shell::kHome)},   {"\033[1~", Ext(shell::kHome)},  {"\033OH", Ext(shell::kHome)},
      {"\033[7~", Ext(shell::kHome)},
      {"\033[F", Ext(shell::kEnd)},    {"\033[4~", Ext(shell::kEnd)},   {"\033OF", Ext(shell::kEnd)},
      {"\033[8~", Ext(shell::kEnd)},
      {"\033[5~", Ext(shell::kPgUp)},  {"\033[6~", Ext(shell::kPgDn)},
      {"\033[2~", Ext(shell::kIns)},   {"\033[3~", Ext(shell::kDel)},
      {"\033[A", Ext(shell::kUp)},     {"\033OA", Ext(shell::kUp)},
      {"\033[B", Ext(shell::kDown)},   {"\033OB", Ext(shell::kDown)},
      {"\033[C", Ext(shell::kRight)},  {"\033OC", Ext(shell::kRight)},
      {"\033[D", Ext(shell::kLeft)},   {"\033OD", Ext(shell::kLeft)},
      {"\033[Z", Ext(shell::kShiftTab)},
      {"\033[1;5F", Ext(shell::kCtrlEnd)}, {"\033[4;5~", Ext(shell::kCtrlEnd)},
      {"\033[8;5~", Ext(shell::kCtrlEnd)}, {"\033[8^", Ext(shell::kCtrlEnd)},
      {"\033O5F", Ext(shell::kCtrlEnd)},
      {"\x7f", Ch(shell::kBackspace)}, {"\b", Ch(shell::kBackspace)},
      {"\r", Ch(shell::kEnter)},       {"\n", Ch(shell::kEnter)},
      {"\t", Ch(shell::kTab)},         {"\x1c", Ch(28)},                {"\x1d", Ch(29)},
      {"a", "a"},                      {"Z", "Z"},                      {" ", " "},
  };
  for (const auto& c : cases) {
    std::string bytes = c.bytes;
    shell::DecodedKey d = DecodeKey(bytes, false);
    EXPECT_FALSE(d.needmore) << testing::PrintToString(bytes);
    EXPECT_EQ(d.used, bytes.size()) << testing::PrintToString(bytes);
    EXPECT_EQ(d.key, c.key) << testing::PrintToString(bytes);
  }
}

TEST(KeyDecoder, UnfinishedSequencesWaitForMoreBytes) {
  for (std::string bytes : {"\033", "\033[", "\033[2", "\033[1;5", "\033O", "\033[[", "\xc3", "\xe2\x95"}) {
    shell::DecodedKey d = DecodeKey(bytes, false);
    EXPECT_TRUE(d.needmore) << testing::PrintToString(bytes);
    EXPECT_EQ(d.used, 0u) << testing::PrintToString(bytes);
  }
  // The same sequence arriving a byte at a time: nothing until its last byte.
  std::string f9 = "\033[20~";
  for (size_t n = 1; n < f9.size(); n++) EXPECT_TRUE(DecodeKey(f9.substr(0, n), false).needmore) << n;
  EXPECT_EQ(DecodeKey(f9, false).key, Ext(shell::kF9));
}

TEST(KeyDecoder, LoneEscAndRemnantsWhenNoMoreBytesCome) {
  struct Case {
    const char* bytes;
    size_t used;
    std::string key;
  } cases[] = {
      {"\033", 1, Ch(shell::kEsc)},   // Esc pressed alone
      {"\033[1;", 4, ""},             // a sequence cut short is swallowed
      {"\033O", 2, ""},
      {"\xc3", 1, ""},                // half a letter
  };
  for (const auto& c : cases) {
    shell::DecodedKey d = DecodeKey(c.bytes, true);
    EXPECT_FALSE(d.needmore) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(d.used, c.used) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(d.key, c.key) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(KeyDecoder, StreamsOfKeys) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string bytes;
    V keys;
  } cases[] = {
      {"Esc twice", "\033\033", V{Ch(27), Ch(27)}},
      {"Esc then Enter", "\033\r", V{Ch(27), Ch(13)}},
      {"Esc then an arrow", "\033\033[A", V{Ch(27), Ext(shell::kUp)}},
      {"function keys back to back", "\033OP\033[20~", V{Ext(shell::kF1), Ext(shell::kF9)}},
      {"unknown CSI swallowed whole", "\033[1;2Ax", V{"x"}},
      {"unknown tilde key swallowed", "\033[24~1", V{"1"}},
      {"mouse-like report swallowed", "\033[<0;5;7M\r", V{Ch(13)}},
      {"unknown SS3 swallowed", "\033OXy", V{"y"}},
      {"Alt with a letter swallowed", "\033xq", V{"q"}},
      {"broken CSI ends before a control byte", "\033[12\r", V{Ch(13)}},
      {"NUL dropped", std::string("a\0b", 3), V{"a", "b"}},
      {"UTF-8 letters become CP437", "\xc3\xa9\xc3\x91", V{"\x82", "\xa5"}},
      {"frame glyph becomes its CP437 code", "\xe2\x95\x94", V{"\xc9"}},
      {"letter CP437 lacks dropped", "a\xe2\x82\xac" "b", V{"a", "b"}},
      {"control-code glyph dropped", "\xe2\x86\x90z", V{"z"}},
      {"stray continuation byte dropped", "\x80k", V{"k"}},
      {"broken UTF-8 drops only what came", "\xc3Q", V{"Q"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeAll(c.bytes), c.keys) << c.name;
}

}  // namespace
