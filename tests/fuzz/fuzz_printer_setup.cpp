// Printer set-up table: any table bytes and any set-up number are loaded (or
// refused with their prompt), and the printer string keeps the 4 bytes the
// screens read from it.
#include <string>
#include <vector>

#include "database/writers/writers.h"
#include "shell/console_headless.h"
#include "shell/main_screen.h"
#include "shell/printer_setup.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/fuzz/support.h"
#include "tests/support/kintest.h"

std::vector<std::string> fuzz::FuzzSeeds() {
  writers::PrinterSetup plain, strings, blank;
  strings.width = 132;
  strings.length = 88;
  strings.byte7 = 1;
  strings.strings[0] = "\x1b@";
  strings.strings[1] = "\x0c";
  strings.strings[4] = std::string(20, 'x');
  blank.initialised = false;
  std::vector<std::string> seeds;
  for (uint8_t setup : {1, 2, 3, 9}) {
    writers::Bytes b = writers::PrinterSetupBytes({plain, strings, blank});
    seeds.push_back(std::string(1, static_cast<char>(setup)) + std::string(b.begin(), b.end()));
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  kintest::StartUpHeadless();
  shell::headless.endkeys = 64;
  shell::PaintMainScreen();
  // Input: the set-up number, then the table.
  fuzz::Put("KINPRINT.TBL", fuzz::Bytes(data + 1, size - 1));
  shell::run.psetup = data[0];
  shell::LoadPrinterSetup();
  fuzz::Require(shell::block.prtstr.size() >= 6 && shell::block.prtstr[0].size() >= 4,
                "the printer string keeps its 4 bytes");
  return 0;
}
