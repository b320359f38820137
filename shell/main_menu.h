// The main menu loop, the program's only main loop.
#pragma once

namespace shell {

// Runs until F9 has handed control to the suite menu.
void MainMenu();

}  // namespace shell
