// Start-up: the shared block, the run state, and the way into the main menu.
#pragma once

#include <string>

namespace shell {

// Prepares the run state from the shared block once it is known to be there:
// the attribute of pair 1, the month names, today's date, the printer values,
// no summary base, and the option string.
void PrepareRunState();

// The whole program: argv[1] names the shared block file, or begins the
// command line (options, no screen); startconsole (may be null when a test
// installed its console) brings up the screen once a block is known to be
// there, and returns "" or, when the terminal cannot be used, why not.
// Returns the exit status.
int RunKintally(int argc, char** argv, std::string (*startconsole)());

}  // namespace shell
