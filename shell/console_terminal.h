// Terminal console back-end (ncursesw): draws the cell grid with CP437 mapped
// to Unicode and DOS colours mapped to curses colours, and decodes the
// terminal's key sequences into the program's keys.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

// How the terminal shows a cell attribute byte: terminal colour numbers
// (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white,
// + 8 bright; -1 on a terminal without colours) and the attributes added.
struct TerminalRendition {
  int fg, bg;    // foreground 0-15, background 0-7
  bool bold;     // bright foreground where only 8 colours exist
  bool blink;    // blink bit
  bool reverse;  // input fields and highlights on a terminal without colours (ReversedWithoutColours)
};
// colors: the terminal has colours; colors16: it has the bright ones too.
TerminalRendition RenditionOf(uint8_t attr, bool colors, bool colors16);

// Takes over the terminal and installs the back-end; false when there is no
// usable terminal. The terminal is restored on every way out.
bool UseTerminalConsole();
// Gives the terminal back (before a hand-over or at exit); safe to call twice.
// A terminal without an alternate screen is cleared first, so the program's
// screen does not stay behind.
void EndTerminalConsole();

// Why UseTerminalConsole last refused the terminal, as a sentence for
// standard error; "" when it did not.
const std::string& TerminalProblem();

// On a terminal without colours: true when cells of attribute attr are shown
// in reverse video. Those are the input fields and the highlights (colour
// pairs 5, 6, 8 and 9 of the shared block, and ReversedNormalAttr);
// everything else, and any of them that looks like normal text (pair 1), is
// shown normal.
bool ReversedWithoutColours(uint8_t attr);

}  // namespace shell
