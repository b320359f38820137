// Shared block file: any bytes are parsed without harm; a block that parses
// is written and read again to the same block, and every message is free of
// terminal control bytes.
#include <string>
#include <vector>

#include "shell/shared_block.h"
#include "tests/fuzz/support.h"

std::vector<std::string> fuzz::FuzzSeeds() {
  shell::SharedBlock b = shell::DefaultSharedBlock();
  std::vector<std::string> seeds = {shell::FormatSharedBlock(b)};
  b.optstr[6] = std::string("Y1YYY\x01\x00NYYNN1\x84\x00\x08\x00" "2113", 21);
  b.filespec[13] = "REPORT\\1.TXT  ";
  b.lines = {"otherprog.colour=42", "", "kinedit.last=\\x1B"};
  seeds.push_back(shell::FormatSharedBlock(b));
  b.beepfreq = 0;
  seeds.push_back(shell::FormatSharedBlock(b));
  seeds.push_back("KINFOLIO SHARED BLOCK 1\nbeepfreq=800\nfgcolor.300=1\n");
  return seeds;
}

// Every byte of a message is printable ASCII.
static bool Printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 32 || c >= 127) return false;
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::Bytes(data, size);
  shell::SharedBlock first, second;
  std::string error;
  if (!shell::ParseSharedBlock(text, first, error)) {
    fuzz::Require(Printable(error), "a block's message holds no control bytes");
    return 0;
  }
  std::string once = shell::FormatSharedBlock(first);
  fuzz::Require(shell::ParseSharedBlock(once, second, error), "a written block reads back");
  fuzz::Require(shell::FormatSharedBlock(second) == once, "a block read, written and read again is the same");
  fuzz::Require(second.beepfreq == first.beepfreq && second.boxchars == first.boxchars &&
                    second.fgcolor == first.fgcolor && second.bgcolor == first.bgcolor &&
                    second.prtstr == first.prtstr && second.filespec == first.filespec &&
                    second.optstr == first.optstr,
                "a block's values survive writing and reading");
  return 0;
}
