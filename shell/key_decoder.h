// Terminal bytes -> the program's keys. A key is one character, or "\0" and
// a scan code (console.h). The terminal sends function and cursor keys as
// escape sequences, several spellings per key depending on the terminal
// type; letters beyond ASCII arrive as UTF-8 and become CP437 codes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

struct DecodedKey {
  bool needmore;    // the bytes begin a longer sequence: read more, or decode again with final
  size_t used;      // bytes taken from the front of the buffer (0 when needmore)
  std::string key;  // the key; "" when the bytes were swallowed (unknown sequence, unmapped letter)
};

// Decodes the key at the front of bytes. final says that no more bytes came
// within the caller's short wait, so an unfinished sequence is decoded as it
// stands: a lone ESC is the Esc key, any other remnant is swallowed.
DecodedKey DecodeKey(std::string_view bytes, bool final);

}  // namespace shell
