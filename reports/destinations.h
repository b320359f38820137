// Report destinations: the screen, a printer or serial device, or a text
// file, as one output stream (pages::kReportStream).
//
// The device names "LPT1:", "LPT2:", "COM1:", "COM2:" reach the host targets
// of the shared block's device entries (shell/files.h); "SCRN:" is the screen;
// any other name is a file. A printer or file receives the printer's start
// strings (prtstr 1, 2 and 3) when it is opened; a file also gets a line feed
// after every line end that holds none (lineendx).
#pragma once

#include <string>

#include "reports/report_render.h"

namespace reports {

// A name without the blanks that pad it.
std::string Trimmed(const std::string& s);

// Opens dest as the report stream and writes what starts it (the printer's
// start strings, or a carriage return on the screen). With whole, a file
// destination is a replacing stream (shell/files.h): the earlier file stays
// until EndReportStream puts a finished report in its place. 0 or the error
// number of the open or the first write.
int OpenReportStream(const Destination& dest, bool whole);
// What starts the report stream, already open on dest. 0 or the error number
// of the write (the stream is then closed).
int StartReportStream(const Destination& dest);

// Closes the report stream. A report file opened whole replaces the earlier
// file when finished, and is dropped otherwise (stopped, or a write given
// up), so that the earlier one stays. False after "Error writing to ..." when
// the finished report could not be put in place.
bool EndReportStream(const Destination& dest, bool finished);

// What a file destination writes after the printer's line end: a line feed
// when the line end holds none.
std::string FileLineEnd();

// Opens the file name as a report file chosen with (3)FILE, without a
// question: true when open (dest describes it); false after "Unable to open
// file ...".
bool OpenReportFile(const std::string& name, Destination& dest);

// What the file output is of the run, when it is one of the files a report
// reads or the suite keeps (NAME, MISC, INDEX, relative work, selection, the
// shared block blockfile, the option file), in any letter case or through a
// link: "NAME", ..., "shared block", "option"; "" when it is none of them.
std::string RunFileNamed(const std::string& output, const std::string& blockfile);

}  // namespace reports
