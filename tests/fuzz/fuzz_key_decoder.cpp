// Key decoder: any terminal bytes give whole keys, and the keys do not depend
// on how the bytes were split across reads.
#include <string>
#include <vector>

#include "shell/console.h"
#include "shell/key_decoder.h"
#include "tests/fuzz/support.h"

std::vector<std::string> fuzz::FuzzSeeds() {
  return {
      "\033OP\033[20~\033[[A\033[1;5F\033[8^",      // function keys and Ctrl-End of several terminals
      "\033\033[A\0331\r\033x",                      // Esc before a key, alone and typed fast
      "\xc3\xa9\xe2\x95\x94\x80\xc3Q",              // UTF-8 letters, frame glyphs, broken pieces
      "\033[<0;5;7M\033[24~\033OX\033[12\r",        // sequences no key uses
      std::string("\x07" "12\x7f\b\t\0z", 8),        // controls and NUL
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the read size; the rest are the terminal's bytes.
  size_t chunk = data[0] % 7 + 1;
  std::string bytes = fuzz::Bytes(data + 1, size - 1);
  std::vector<std::string> whole = fuzz::KeysOf(bytes);
  std::vector<std::string> split;
  std::string pending;
  for (size_t at = 0; at < bytes.size(); at += chunk) {
    pending += bytes.substr(at, chunk);
    for (;;) {
      if (pending.empty()) break;
      shell::DecodedKey d = shell::DecodeKey(pending, false);
      if (d.needmore) break;
      fuzz::Require(d.used > 0 && d.used <= pending.size(), "a decoded key takes bytes it was given");
      if (!d.key.empty()) split.push_back(d.key);
      pending.erase(0, d.used);
    }
  }
  for (const std::string& k : fuzz::KeysOf(pending)) split.push_back(k);
  fuzz::Require(split == whole, "keys do not depend on how the bytes were split");
  for (const std::string& k : whole)
    fuzz::Require((k.size() == 1 && k[0] != '\0') || (k.size() == 2 && k[0] == '\0'),
                  "a key is one character or NUL and a scan code");
  return 0;
}
