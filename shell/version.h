// The suite's version: one number for every program, set by the build from
// the project's version.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// "program version", as --version prints it.
std::string VersionLine(std::string_view program);

// When args (argv[1] on) ask for --help (or -h) or --version, prints the usage or the
// version line on standard output and returns the status the program then
// ends with: 0, or 1 when standard output did not take it (said as
// EndStandardOutput says it); -1 when they do not ask. Arguments after "--"
// are not looked at.
int AnswerHelpOrVersion(int argc, char** argv, std::string_view program, std::string_view usage);

// The two lines of a usage error: what was wrong, then where the help is
// ("kinbuild: why" and "see kinbuild import --help" for command "import").
// The whole usage is left out, so the line that matters is not scrolled away.
std::string UsageErrorText(std::string_view program, std::string_view why, std::string_view command = "");

// Prints UsageErrorText on standard error; returns 2, a usage error's status.
int ShowUsageError(std::string_view program, std::string_view why);

}  // namespace shell
