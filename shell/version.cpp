// Version line, the --help / --version answers and the short usage errors
// that every suite program gives.
#include "shell/version.h"

#include <cstdio>
#include <cstring>

#include "shell/standard_output.h"

#ifndef KIN_VERSION
#error "KIN_VERSION comes from the build (shell/CMakeLists.txt)"
#endif

namespace shell {

// Builds the texts a program gives instead of doing its work, and sends answers to standard output
// and errors to standard error. A caller passes its arguments through first and carries on only
// when the result is -1.
std::string VersionLine(std::string_view program) { return std::string(program) + " " + KIN_VERSION; }

// The first match from the left decides: "--version --help" prints the version, while "-- --help"
// gives -1.
int AnswerHelpOrVersion(int argc, char** argv, std::string_view program, std::string_view usage) {
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--") == 0) return -1;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      // The writes above go unchecked because this call flushes the stream and turns a failed
      // write into status 1.
      return EndStandardOutput(program);
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s\n", VersionLine(program).c_str());
      return EndStandardOutput(program);
    }
  }
  return -1;
}

std::string UsageErrorText(std::string_view program, std::string_view why, std::string_view command) {
  std::string text = std::string(program) + ": " + std::string(why) + "\nsee " + std::string(program);
  if (!command.empty()) text += " " + std::string(command);
  return text + " --help\n";
}

int ShowUsageError(std::string_view program, std::string_view why) {
  const std::string text = UsageErrorText(program, why);
  std::fwrite(text.data(), 1, text.size(), stderr);
  return 2;
}

}  // namespace shell
