// Start-up: the shared block, the run state, and the way into the main menu.
#pragma once

namespace shell {

// Steps 2-9 of start-up: colour attribute, month names, dates, printer values,
// summary base, option string.
void PrepareRunState();

// The whole program: argv[1] names the shared block file, or begins the
// command line (options, no screen); startconsole (may be null when a test
// installed its console) brings up the screen once a block is known to be
// there. Returns the exit status.
int RunKintally(int argc, char** argv, bool (*startconsole)());

}  // namespace shell
