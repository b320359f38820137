// Handing control to another program of the suite. The shared block travels
// as a file whose path is the one argument of every suite program.
#pragma once

#include <string>
#include <vector>

namespace shell {

struct Handover {
  // Replaces this program with another one; returns false when it could not be
  // started. Tests install a recorder that returns true instead of replacing.
  bool (*start)(const std::string& program, const std::vector<std::string>& args);
  // What the recorder saw, for tests.
  std::string program;             // last program handed to
  std::vector<std::string> args;   // its arguments
  int count;                       // hand-overs so far
};
extern Handover handover;

// The real start: the suite program is looked up in the folder of the running
// executable first, then on PATH; the terminal is restored before it starts
// and taken back if it cannot start.
bool ExecProgram(const std::string& program, const std::vector<std::string>& args);
// Recorder for tests: remembers the request and reports success.
bool RecordProgram(const std::string& program, const std::vector<std::string>& args);

// Installs the real start and clears the record.
void ResetHandover();

// Hands control on; true means this program must now end.
bool StartProgram(const std::string& program, const std::vector<std::string>& args);

// The full path of a suite program, or "" when it is found nowhere.
std::string FindProgram(const std::string& program);

}  // namespace shell
