// Report destinations: the screen, a printer or serial device, or a text
// file, as one output stream (pages::kReportStream); and the end of a pass,
// which offers the next strip of a report wider than the forms.
//
// The device names "LPT1:", "LPT2:", "COM1:", "COM2:" reach the host targets
// of the shared block's device entries (shell/files.h); "SCRN:" is the screen;
// any other name is a file. A printer or file receives the printer's start
// strings (prtstr 1, 2 and 3) when it is opened; a file also gets a line feed
// after every line end that holds none (lineendx).
#pragma once

namespace reports {

// Asks for the destination (unless pdest is "SCRN:") and opens it. fileok is
// true when the stream is open; false after Esc, or when the screen could not
// be opened. A printer or file that cannot be opened shows "Unable to open
// file ..." and asks again.
void ChooseDestination();

// Ends the pass's last page and sets printagain and, for a further strip,
// repoffset (and firstcol); asks "Print again with offset=" unless every strip
// was asked for, and ends with "END of REPORT..." when no pass follows.
void EndOfPass();

}  // namespace reports
