// The suite's version: one number for every program, set by the build from
// the project's version.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// "program version", as --version prints it.
std::string VersionLine(std::string_view program);

// When args (argv[1] on) ask for --help (or -h) or --version, prints the usage or the
// version line on standard output and returns true: the program then ends
// with status 0. Arguments after "--" are not looked at.
bool AnswerHelpOrVersion(int argc, char** argv, std::string_view program, std::string_view usage);

// The two lines of a usage error: what was wrong, then where the help is
// ("kinbuild: why" and "see kinbuild import --help" for command "import").
// The whole usage is left out, so the line that matters is not scrolled away.
std::string UsageErrorText(std::string_view program, std::string_view why, std::string_view command = "");

// Prints UsageErrorText on standard error; returns 2, a usage error's status.
int ShowUsageError(std::string_view program, std::string_view why);

}  // namespace shell
