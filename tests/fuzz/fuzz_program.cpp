// The whole program on the headless console, driven by a stream of terminal
// bytes: the default block and a small family, every command reachable.
// After the bytes, Esc and F9 by turns must lead out of every screen.
#include <cstdio>
#include <string>
#include <vector>

#include "database/writers/writers.h"
#include "options/option_file.h"
#include "shell/console_headless.h"
#include "shell/shared_block.h"
#include "tests/fuzz/support.h"
#include "tests/support/kintest.h"

namespace {

writers::Person P(const char* given, char sex, int16_t father, int16_t mother) {
  return fuzz::Person(given, "ASH", sex, father, mother);
}

// The files every run starts from.
struct Fixture {
  std::string block;
  std::string names;
};

const Fixture& Files() {
  static const Fixture f = [] {
    writers::NameFile family;
    family.persons = {P("Josiah", 'M', 0, 0), P("Ann", 'F', 0, 0), P("Carl", 'M', 1, 2), P("Dina", 'F', 1, 2),
                      P("Emil", 'M', 3, 0),   P("Fern", 'F', 0, 4), P("Gus", 'M', 5, 6)};
    writers::Bytes n = writers::NameFileBytes(family);
    return Fixture{shell::FormatSharedBlock(shell::DefaultSharedBlock()), std::string(n.begin(), n.end())};
  }();
  return f;
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  return {
      "\033[17~7\r1\r\033OQ\033\033",                  // F6: Gus and Josiah, civil law, out
      "\033[17~7\r" "6\r\0337\r3\r\033\033",          // Esc and a new first ID typed fast
      "\033OS\033[6~\033[6~ 80\033OP",                 // F4: page 3, a page width, accept
      "\033OS\033OQ1\033OQ2\033",                      // F4: save and load the option file
      "\033OPXNAME.NAM\033OP\033OQ2\033",             // F1: a file name; F2 printer
      "\033OR\033[15~\033[21~\xc3\xa9\033[20~",        // F3, F5, F10, a letter, F9
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reset();
  fuzz::Put("KINFOLIO.BLK", Files().block);
  fuzz::Put("KINFOLIO.NAM", Files().names);
  std::remove(options::kOptionFileName);
  kintest::RunProgram(fuzz::KeysOf(fuzz::Bytes(data, size)));
  return 0;
}
