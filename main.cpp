// kintally: summary reports and the relationship calculator of the suite.
#include "shell/console_terminal.h"
#include "shell/files.h"
#include "shell/program_state.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  shell::OpenClosedStandardStreams();
  shell::ResetProgramState();  // a blank screen in the attribute of no colour pair yet
  return shell::RunKintally(argc, argv, [] { return shell::UseTerminalConsole() ? std::string() : shell::TerminalProblem(); });
}
