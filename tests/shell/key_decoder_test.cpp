// Key decoding on byte strings: the keys as real terminals send them,
// sequences split across reads, the lone Esc and Esc typed ahead of a key,
// unknown sequences swallowed whole, and UTF-8 letters turned into CP437 codes.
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

// What real terminals send for each key the program uses, terminal by
// terminal: xterm in its normal and application cursor-key modes, tmux (its
// own TERM, whatever the outer terminal), the Linux console and rxvt.
TEST(KeyDecoder, KeysAsRealTerminalsSendThem) {
  struct Terminal {
    const char* name;
    std::vector<std::pair<std::string, int>> keys;  // bytes sent, scan code of the key
  };
  using shell::kF1, shell::kF2, shell::kF3, shell::kF4, shell::kF5, shell::kF6, shell::kF7, shell::kF8;
  using shell::kF9, shell::kF10, shell::kHome, shell::kEnd, shell::kPgUp, shell::kPgDn, shell::kIns, shell::kDel;
  using shell::kUp, shell::kDown, shell::kLeft, shell::kRight, shell::kShiftTab, shell::kCtrlEnd;
  const Terminal terminals[] = {
      {"xterm",
       {{"\033OP", kF1}, {"\033OQ", kF2}, {"\033OR", kF3}, {"\033OS", kF4}, {"\033[15~", kF5},
        {"\033[17~", kF6}, {"\033[18~", kF7}, {"\033[19~", kF8}, {"\033[20~", kF9}, {"\033[21~", kF10},
        {"\033[H", kHome}, {"\033[F", kEnd}, {"\033[5~", kPgUp}, {"\033[6~", kPgDn}, {"\033[2~", kIns},
        {"\033[3~", kDel}, {"\033[A", kUp}, {"\033[B", kDown}, {"\033[D", kLeft}, {"\033[C", kRight},
        {"\033[Z", kShiftTab}, {"\033[1;5F", kCtrlEnd}}},
      {"xterm, application cursor keys",
       {{"\033OH", kHome}, {"\033OF", kEnd}, {"\033OA", kUp}, {"\033OB", kDown}, {"\033OD", kLeft},
        {"\033OC", kRight}}},
      {"old xterm",
       {{"\033[11~", kF1}, {"\033[12~", kF2}, {"\033[13~", kF3}, {"\033[14~", kF4}, {"\033O5F", kCtrlEnd}}},
      {"tmux",
       {{"\033OP", kF1}, {"\033OQ", kF2}, {"\033OR", kF3}, {"\033OS", kF4}, {"\033[15~", kF5},
        {"\033[17~", kF6}, {"\033[18~", kF7}, {"\033[19~", kF8}, {"\033[20~", kF9}, {"\033[21~", kF10},
        {"\033[1~", kHome}, {"\033[4~", kEnd}, {"\033[5~", kPgUp}, {"\033[6~", kPgDn}, {"\033[2~", kIns},
        {"\033[3~", kDel}, {"\033OA", kUp}, {"\033OB", kDown}, {"\033OD", kLeft}, {"\033OC", kRight},
        {"\033[Z", kShiftTab}, {"\033[1;5F", kCtrlEnd}, {"\033[4;5~", kCtrlEnd}}},
      {"Linux console",
       {{"\033[[A", kF1}, {"\033[[B", kF2}, {"\033[[C", kF3}, {"\033[[D", kF4}, {"\033[[E", kF5},
        {"\033[17~", kF6}, {"\033[18~", kF7}, {"\033[19~", kF8}, {"\033[20~", kF9}, {"\033[21~", kF10},
        {"\033[1~", kHome}, {"\033[4~", kEnd}, {"\033[5~", kPgUp}, {"\033[6~", kPgDn}, {"\033[2~", kIns},
        {"\033[3~", kDel}, {"\033[A", kUp}, {"\033[B", kDown}, {"\033[D", kLeft}, {"\033[C", kRight}}},
      {"rxvt",
       {{"\033[11~", kF1}, {"\033[7~", kHome}, {"\033[8~", kEnd}, {"\033[8^", kCtrlEnd},
        {"\033[8;5~", kCtrlEnd}}},
  };
  for (const auto& t : terminals)
    for (const auto& [bytes, scan] : t.keys) {
      shell::DecodedKey d = DecodeKey(bytes, false);
      std::string what = std::string(t.name) + " " + testing::PrintToString(bytes);
      EXPECT_FALSE(d.needmore) << what;
      EXPECT_EQ(d.used, bytes.size()) << what;
      EXPECT_EQ(d.key, Ext(scan)) << what;
      // Typed ahead of the next key, the sequence still ends where it should.
      EXPECT_EQ(DecodeAll(bytes + "7"), (std::vector<std::string>{Ext(scan), "7"})) << what;
    }
  // Plain keys, the same everywhere (Backspace is DEL or BS by terminal).
  struct Plain {
    const char* bytes;
    std::string key;
  } plain[] = {
      {"\x7f", Ch(shell::kBackspace)}, {"\b", Ch(shell::kBackspace)}, {"\r", Ch(shell::kEnter)},
      {"\n", Ch(shell::kEnter)},       {"\t", Ch(shell::kTab)},       {"\x1c", Ch(28)},
      {"\x1d", Ch(29)},                {"a", "a"},                     {" ", " "},
  };
  for (const auto& p : plain) EXPECT_EQ(DecodeAll(p.bytes), std::vector<std::string>{p.key}) << p.bytes;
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
      {"Esc then a letter", "\033xq", V{Ch(27), "x", "q"}},
      {"Esc then an ID typed fast", "\03314\r", V{Ch(27), "1", "4", Ch(13)}},
      {"Esc then a blank", "\033 ", V{Ch(27), " "}},
      {"Esc then a CP437 letter", "\033\xc3\xa9", V{Ch(27), "\x82"}},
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
