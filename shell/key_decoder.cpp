// Key decoding. The extent of an escape sequence is found from its grammar
// (CSI: ESC [ parameters intermediates final; SS3: ESC O digits final; the
// Linux console's ESC [ [ letter), then the whole sequence is looked up in
// one table. A sequence the table does not know is swallowed whole, so a key
// the program has no use for never arrives as Esc followed by garbage. No key
// of the program uses Alt, so ESC followed by a byte that begins no sequence
// is the Esc key, then that byte: Esc and a key typed fast (or pasted, or
// passed on by a multiplexer in one write) both count.
#include "shell/key_decoder.h"

#include "shell/console.h"
#include "shell/cp437.h"

namespace shell {

namespace {

constexpr char kEscByte = '\033';

struct KeySequence {
  std::string_view bytes;  // what the terminal sends
  int scan;                // scan code of the key
};

// xterm/VT, Linux console and rxvt spellings.
constexpr KeySequence kSequences[] = {
    {.bytes = "\033OP", .scan = kF1},      {.bytes = "\033[11~", .scan = kF1},   {.bytes = "\033[[A", .scan = kF1},
    {.bytes = "\033OQ", .scan = kF2},      {.bytes = "\033[12~", .scan = kF2},   {.bytes = "\033[[B", .scan = kF2},
    {.bytes = "\033OR", .scan = kF3},      {.bytes = "\033[13~", .scan = kF3},   {.bytes = "\033[[C", .scan = kF3},
    {.bytes = "\033OS", .scan = kF4},      {.bytes = "\033[14~", .scan = kF4},   {.bytes = "\033[[D", .scan = kF4},
    {.bytes = "\033[15~", .scan = kF5},    {.bytes = "\033[[E", .scan = kF5},    {.bytes = "\033[17~", .scan = kF6},
    {.bytes = "\033[18~", .scan = kF7},    {.bytes = "\033[19~", .scan = kF8},   {.bytes = "\033[20~", .scan = kF9},
    {.bytes = "\033[21~", .scan = kF10},
    {.bytes = "\033[H", .scan = kHome},    {.bytes = "\033[1~", .scan = kHome},  {.bytes = "\033OH", .scan = kHome},
    {.bytes = "\033[7~", .scan = kHome},
    {.bytes = "\033[F", .scan = kEnd},     {.bytes = "\033[4~", .scan = kEnd},   {.bytes = "\033OF", .scan = kEnd},
    {.bytes = "\033[8~", .scan = kEnd},
    {.bytes = "\033[5~", .scan = kPgUp},   {.bytes = "\033[6~", .scan = kPgDn},
    {.bytes = "\033[2~", .scan = kIns},    {.bytes = "\033[3~", .scan = kDel},
    {.bytes = "\033[A", .scan = kUp},      {.bytes = "\033OA", .scan = kUp},
    {.bytes = "\033[B", .scan = kDown},    {.bytes = "\033OB", .scan = kDown},
    {.bytes = "\033[C", .scan = kRight},   {.bytes = "\033OC", .scan = kRight},
    {.bytes = "\033[D", .scan = kLeft},    {.bytes = "\033OD", .scan = kLeft},
    {.bytes = "\033[Z", .scan = kShiftTab},
    {.bytes = "\033[1;5F", .scan = kCtrlEnd}, {.bytes = "\033[4;5~", .scan = kCtrlEnd},
    {.bytes = "\033[8;5~", .scan = kCtrlEnd}, {.bytes = "\033[8^", .scan = kCtrlEnd},
    {.bytes = "\033O5F", .scan = kCtrlEnd},
};

// Results: wait for more bytes; a key taking used bytes; used bytes dropped.
DecodedKey NeedMore() { return DecodedKey{.needmore = true, .used = 0, .key = ""}; }
DecodedKey Key(size_t used, std::string key) { return DecodedKey{.needmore = false, .used = used, .key = std::move(key)}; }
DecodedKey Swallow(size_t used) { return Key(used, ""); }

// True when byte c lies in lo..hi.
bool InRange(char c, int lo, int hi) {
  int v = static_cast<unsigned char>(c);
  return v >= lo && v <= hi;
}

// Length of the escape sequence at the front (bytes[0] is ESC), 0 when it is
// not finished yet, -1 when the ESC stands alone as the Esc key.
int SequenceLength(std::string_view bytes) {
  if (bytes.size() < 2) return 0;
  char intro = bytes[1];
  size_t i = 2;
  if (intro == '[') {
    if (bytes.size() > 2 && bytes[2] == '[') return bytes.size() > 3 ? 4 : 0;  // ESC [ [ letter
    while (i < bytes.size() && InRange(bytes[i], 0x30, 0x3F)) i++;           // parameters
    while (i < bytes.size() && InRange(bytes[i], 0x20, 0x2F)) i++;           // intermediates
  } else if (intro == 'O') {
    while (i < bytes.size() && InRange(bytes[i], 0x30, 0x3F)) i++;           // modifier digits
  } else {
    return -1;  // ESC, then a key of its own
  }
  if (i == bytes.size()) return 0;
  // A byte outside the grammar ends a broken sequence just before it.
  return InRange(bytes[i], 0x40, 0x7E) ? static_cast<int>(i + 1) : static_cast<int>(i);
}

// The key of an escape sequence at the front; unknown ones are swallowed.
DecodedKey DecodeEscape(std::string_view bytes, bool final) {
  int len = SequenceLength(bytes);
  if (len < 0) return Key(1, std::string(1, kEscByte));
  if (len == 0) {
    if (!final) return NeedMore();
    if (bytes.size() == 1) return Key(1, std::string(1, kEscByte));
    return Swallow(bytes.size());
  }
  std::string_view seq = bytes.substr(0, len);
  for (const auto& s : kSequences)
    if (s.bytes == seq) return Key(len, std::string{'\0', static_cast<char>(s.scan)});
  return Swallow(len);
}

// Length of a UTF-8 character from its lead byte; 0 for a byte that cannot lead.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The CP437 key of a UTF-8 character at the front; broken or unmapped ones are dropped.
DecodedKey DecodeUtf8(std::string_view bytes, bool final) {
  unsigned char lead = bytes[0];
  size_t len = Utf8Length(lead);
  if (len == 0) return Swallow(1);
  size_t have = 1;
  while (have < len && have < bytes.size()) {
    if (!InRange(bytes[have], 0x80, 0xBF)) return Swallow(have);  // broken: drop what came
    have++;
  }
  if (have < len) return final ? Swallow(have) : NeedMore();
  char32_t cp = lead & (0x7F >> len);
  for (size_t i = 1; i < len; i++) cp = cp << 6 | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  // Glyphs of the control codes (1-31, 127) would arrive as keys the program
  // treats as commands, so only the codes 128-255 are typed this way.
  uint8_t b = UnicodeToCp437(cp);
  if (b < 128) return Swallow(len);
  return Key(len, std::string(1, static_cast<char>(b)));
}

}  // namespace

DecodedKey DecodeKey(std::string_view bytes, bool final) {
  if (bytes.empty()) return NeedMore();
  unsigned char b = bytes[0];
  if (b == kEscByte) return DecodeEscape(bytes, final);
  if (b == 127 || b == 8) return Key(1, std::string(1, static_cast<char>(kBackspace)));
  if (b == '\r' || b == '\n') return Key(1, std::string(1, static_cast<char>(kEnter)));
  if (b == 0) return Swallow(1);  // a lone 0 would read as the start of an extended key
  if (b < 128) return Key(1, std::string(1, static_cast<char>(b)));
  return DecodeUtf8(bytes, final);
}

}  // namespace shell
