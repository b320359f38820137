// Option file: any bytes are loaded (or refused with their message), at
// start-up and from the option pages; an option string loaded and accepted
// unedited, after every page has been shown, is unchanged.
#include <string>
#include <vector>

#include "database/name_file.h"
#include "options/option_file.h"
#include "options/option_pages.h"
#include "options/option_string.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/fuzz/support.h"
#include "tests/support/kintest.h"

namespace {

// The file as the option file's own writer makes it for options.
std::string Saved(const std::string& options) {
  kintest::StartUpHeadless();
  options::opt.optwork = options;
  options::SaveOptionFile();
  return kintest::ReadFile(options::kOptionFileName);
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  std::string defaults(options::kDefaultOptions);
  std::string wide = defaults;
  wide[options::kPosFP] = '\x10';  // first page 10000, margins 150 and 255
  wide[options::kPosFP + 1] = '\x27';
  wide[options::kPosIMG] = '\x96';
  wide[options::kPosOMG] = '\xff';
  std::string odd("N2YNY\x05\x00" "YNYNY1" "\x50\x00" "\x0a\x04" "4.\x1b\x00", 21);
  return {Saved(defaults), Saved(wide), Saved(odd), "KINTALLY\x01" + std::string(12, '\0') + defaults};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Put(options::kOptionFileName, fuzz::Bytes(data, size));
  kintest::StartUpHeadless();  // loads the file silently at start-up
  shell::headless.endkeys = 64;
  shell::PaintMainScreen();
  shell::run.menukey = shell::kF4;
  options::LoadOptionFile();  // and again as F2 "2) Load" does
  if (!database::db.fileok) return 0;
  const std::string loaded = options::opt.optwork;
  std::string& accepted = shell::block.optstr[options::kOptionSlot];
  accepted = loaded;
  const std::string pgdn = shell::ExtKey(shell::kPgDn);
  shell::FeedKeys({pgdn, pgdn, pgdn, shell::FKey(1)});
  options::ChangeOptions();
  fuzz::Require(accepted == loaded, "an option string accepted unedited is unchanged");
  options::DecodeOptions();
  return 0;
}
