// The end of a program's output on its standard streams, the same in every
// program of the suite: output that did not arrive is a failure that says
// why, except when the reader has gone away (a closed pipe: `| head -1`),
// which ends the program quietly; both with status kLostOutputStatus.
#pragma once

#include <cstdio>
#include <string_view>

namespace shell {

// The status of a run whose standard output was lost, or whose reader went.
constexpr int kLostOutputStatus = 1;

// True when standard output is a pipe or socket whose reader has gone away.
bool StandardOutputReaderGone();

// "PROGRAM: WHAT: REASON" on err, REASON the system's words for error (its
// errno); nothing when the output was standard output and its reader has
// gone away. EndStandardOutput then adds no second message.
void SayNotWritten(std::FILE* err, std::string_view program, std::string_view what, int error, bool tostdout);

// Flushes standard output. 0 when everything written to it arrived;
// kLostOutputStatus otherwise, after "PROGRAM: cannot write to standard
// output: REASON" (unless said already, or the reader has gone away). A
// standard output that was closed when the program started (kept on
// /dev/null by OpenClosedStandardStreams) counts as lost when written says
// something was written to it. A SIGPIPE from now on is a write error, not
// the program's end.
int EndStandardOutput(std::string_view program, bool written = true);

// A standard input that was closed when the program started, or that cannot
// be read as a stream of lines (a folder): "" when it can be read, else why
// not ("standard input is closed").
std::string_view StandardInputProblem();

}  // namespace shell
