// Terminal console back-end (ncursesw): draws the cell grid with CP437 mapped
// to Unicode and DOS colours mapped to curses colours, and decodes the
// terminal's key sequences into the program's keys.
#pragma once

namespace shell {

// Takes over the terminal and installs the back-end; false when there is no
// usable terminal. The terminal is restored on every way out.
bool UseTerminalConsole();
// Gives the terminal back (before a hand-over or at exit); safe to call twice.
void EndTerminalConsole();

}  // namespace shell
