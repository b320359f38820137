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

#include <string>

namespace reports {

// A name without the blanks that pad it.
std::string Trimmed(const std::string& s);

// Opens destname as the report stream and writes what starts it (the
// printer's start strings, or a carriage return on the screen). 0 or the
// error number of the open or the first write.
int OpenReportStream();

// Opens the file name as a report file chosen with (3)FILE, without a
// question: true when open; false after "Unable to open file ...".
bool OpenReportFile(const std::string& name);

// Ends the pass's last page and sets printagain and, for a further strip,
// repoffset (and firstcol). In F5's dialogue asks for the next strip unless
// every strip was asked for, and ends with the "END of REPORT..." wait when no
// pass follows; without it every strip follows, unless the pass was stopped.
void EndOfPass();

}  // namespace reports
