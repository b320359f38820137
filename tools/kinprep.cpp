// kinprep: the suite's initialiser. It makes sure a shared block file exists
// (the suite's default block when there is none) and starts the suite menu
// on it. A program that finds no block hands over here with the path where
// it looked, so the new block lands there.
//
//   kinprep [--no-menu] [BLOCKFILE]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/files.h"
#include "shell/handover.h"
#include "shell/shared_block.h"
#include "shell/version.h"

namespace {

constexpr char kUsage[] =
    "usage: kinprep [--no-menu] [BLOCKFILE]\n"
    "  Writes the suite's default shared block to BLOCKFILE (default KINFOLIO.BLK\n"
    "  in the current folder) when that file does not exist, then starts the\n"
    "  suite menu kinhome on it.\n"
    "  --no-menu  only write the block; do not start kinhome\n"
    "  --help     this text;  --version  the program's version\n";

// Writes the default block to path, keeping the lines (other programs'
// entries) of kept; false when the file cannot be written.
bool WriteDefaultBlock(const std::string& path, const std::vector<std::string>& kept) {
  shell::SharedBlock b = shell::DefaultSharedBlock();
  b.lines = kept;
  return shell::SaveSharedBlock(b, path);
}

}  // namespace

int main(int argc, char** argv) {
  shell::OpenClosedStandardStreams();
  if (int answered = shell::AnswerHelpOrVersion(argc, argv, "kinprep", kUsage); answered >= 0) return answered;
  bool menu = true;
  std::string path;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--no-menu") == 0) {
      menu = false;
    } else if (argv[i][0] == '-') {
      return shell::ShowUsageError("kinprep", "unknown option " + shell::ShownText(argv[i]));
    } else if (!path.empty()) {
      return shell::ShowUsageError("kinprep", "one BLOCKFILE only, not " + shell::ShownText(argv[i]) + " as well");
    } else {
      path = argv[i];
    }
  }
  if (path.empty()) path = "KINFOLIO.BLK";

  std::string error;
  int got = shell::LoadSharedBlock(path, error);
  if (got < 0) {
    std::fprintf(stderr, "kinprep: shared block file %s is not valid: %s\n", shell::ShownText(path).c_str(),
                 error.c_str());
    return 2;
  }
  // A block that says none was received (beepfreq 0) would send every program
  // straight back here, so it is initialised like a missing one; the entries
  // of other programs stay.
  if (got == 0 || shell::block.beepfreq == 0) {
    if (!WriteDefaultBlock(path, got == 0 ? std::vector<std::string>{} : shell::block.lines)) {
      std::fprintf(stderr, "kinprep: cannot write the shared block file %s: %s\n", shell::ShownText(path).c_str(),
                   shell::SystemReason().c_str());
      return 1;
    }
  }
  if (!menu) return 0;
  if (shell::StartProgram("kinhome", {path})) return 0;
  std::fprintf(stderr, "kinprep: kinhome cannot be started\n");
  return 1;
}
