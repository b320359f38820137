// kintally's command line: help, version, and the answers a script can have
// without the screen (relationships; reports).
#pragma once

namespace shell {

// True when the arguments ask for the command line rather than the screen:
// argv[1] begins with "-" (a block file of such a name is given as ./NAME),
// or there are more arguments than the screen's one BLOCKFILE (a usage
// error, so that "kintally relate 14 19" does not start on a block "relate").
bool WantsCommandLine(int argc, char** argv);

// Runs the command line; returns the exit status: 0 done, 1 a file or an
// answer refused (message on standard error), 2 a usage error.
int RunCommandLine(int argc, char** argv);

}  // namespace shell
