// Terminal back-end (placeholder until the ncursesw back-end lands).
#include "shell/console_terminal.h"

namespace shell {

bool UseTerminalConsole() { return false; }
void EndTerminalConsole() {}

}  // namespace shell
