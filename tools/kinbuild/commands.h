// kinbuild's command line: import, relatives, select, find.
#pragma once

#include <string>
#include <vector>

namespace kinbuild {

// Runs one command line (without the program name). What it prints goes to
// out and err; returns the exit status: 0 success, 1 failure, 2 bad usage.
int RunKinbuild(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace kinbuild
