// kintally: summary reports and the relationship calculator of the suite.
#include "shell/console_terminal.h"
#include "shell/startup.h"

int main(int argc, char** argv) { return shell::RunKintally(argc, argv, shell::UseTerminalConsole); }
