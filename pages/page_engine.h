// The report page engine. A report fills linebuf (and linelen when the line is
// not bodywidth long) and calls EmitLine; the engine adds the page's left
// margin, cuts the line to the forms width, writes it with the destination's
// line end, and breaks pages: heading block at the top of every page, footing
// blank lines, an optional centred page number and the eject at the bottom.
// Pages can be counted without being written (only odd or only even pages, or
// from a first page on). Any key between lines pauses the output; Esc stops it.
//
// Page geometry, in counted lines from the top of the form:
//   blanktop blank lines
//   heading block: first page only: the title lines and one empty line;
//                  every page: headline and blankhead blank lines
//   body
//   footing: blank lines up to the footing position, then, with pagenums,
//            blankfoot blank lines and the page-number line
//   bottom: blankbot lines, made by the eject text or by blank lines
//
// Calling order for a report: set the report line state, the print range
// (oddonly, evenonly, firstprint) and stopped 0; StartReport (report_titles.h);
// for each line fill linebuf and EmitLine; at the end EndPage when pageline >
// 0; FlushReport. Esc at a pause, or at a write error, sets stopped (and, as
// the key read last, editor.keycode to shell::kEsc): from then on EmitLine
// writes nothing, and the render ends the pass at its next check of stopped
// (after each individual). A write given up also sets writefailed.
//
// Output to a printer or file collects in outbuf and reaches the stream in
// large writes (at a page end, before a pause, when the buffer is full, and
// at FlushReport), so that a long report costs few system calls. A failing
// write shows "Error writing to ..." and is repeated from the first byte that
// did not arrive, until it succeeds or the user presses Esc.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pages {

constexpr int kLineLength = 255;  // linebuf, headline, savedline, outline
// The report stream's file number (the database files use 1 and 3 to 7).
constexpr int kReportStream = 2;
// Destination kinds.
constexpr int kDestNone = 0, kDestScreen = 1, kDestPrinter = 2, kDestFile = 3;
// No text at all: the lines are built (and the bodies hand their rows over as
// values) but nothing is written, so a report wanted only as values costs no
// text.
constexpr int kDestValues = 4;
constexpr int kScreenRows = 24;  // rows 1-24 show the report, row 25 the prompts
// Page ejects: the text before this character ejects a single sheet, and the
// engine then waits for a key after every page.
constexpr char kSheetMark = static_cast<char>(254);

struct PageState {
  // The report line interface, set by the report command.
  std::string linebuf;     // 255 characters: the line being built
  int16_t linelen;         // characters of linebuf to write; 0 writes an empty line
  std::string headline;    // 255 characters: the column heading of every page
  int16_t bodywidth;       // pagewidth - inmargin - outmargin; the default linelen
  int16_t repoffset;       // column offset of the current pass (strips)
  int16_t labelcols;       // a later strip starts with linebuf's first labelcols columns (the row label); 0: none
  int16_t stripend;        // a table line shows linebuf up to this column (a column boundary); 0: up to the forms width
  int16_t tableline;       // -1: the line being built is a line of the table's columns, cut at stripend
  int16_t pageno;          // current page number
  std::string reportkind;  // "Surname", "Descendant", "Ancestor" or "Relative"
  int16_t destkind;        // kDestNone, kDestScreen, kDestPrinter, kDestFile
  std::string destname;    // name the stream was opened with; "SCRN:" for the screen
  std::string lineendx;    // "" or a line feed written after the printer's line end
  std::string keytext;     // the key that ended the last prompt or pause
  int16_t utf8;            // -1: the text of each line goes out in UTF-8 (line ends and printer strings as they are)
  // The engine's own state.
  int16_t pageline;        // lines counted on the current page; -1: the next line starts a page
  int16_t skippage;        // -1: lines of this page are counted but not written
  int16_t evenpage;        // -1 when pageno is even
  int16_t leftmargin;      // blank columns before every line of this page
  int16_t firstprint;      // first page number to write; 0 = from the beginning; kept between reports
  int16_t oddonly;         // -1: write only odd page numbers
  int16_t evenonly;        // -1: write only even page numbers
  int16_t pagewait;        // -1: wait for a key after the current page
  int16_t infooting;       // -1 while a page end is written (no page-full test)
  int16_t inheading;       // -1 while a heading block is written (no page-full test)
  std::string savedline;   // 255 characters: line held back while a heading block is written
  int16_t savedlen;        // its linelen
  std::string outline;     // 255 characters: the margin followed by the line
  std::string outbuf;      // bytes for the printer or file not yet written to the stream
  // The screen: what the report has shown, and where it stops next.
  std::vector<std::string> shown;  // every line shown so far, for scrolling back
  int32_t sincestop;       // lines shown since the last stop
  int16_t topwait;         // -1 after PgDn at a stop: the next stop shows the top of the next page
  // How the pass is going.
  bool stopped;            // Esc at a pause or a stop, or a write given up: nothing more is written
  bool writefailed;        // a write given up at "Error writing to ..."
};
extern PageState page;

// Blank line texts, page 0, nothing pending, firstprint 0.
void ResetPages();

// Writes text into line from column col (1-based), overwriting without
// changing its length; what falls outside the line is dropped.
void PutText(std::string& line, int col, std::string_view text);
// Writes v into line right-aligned in width columns from col: its decimal
// text with the sign position, of which only the rightmost width characters
// are kept.
void PutNumber(std::string& line, int col, int width, int v);
// The same into linebuf.
void PutLineText(int col, std::string_view text);
void PutLineNumber(int col, int width, int v);

// evenpage, leftmargin and skippage for the page about to start.
void SetPageSide();
// Writes the current line and advances the page.
void EmitLine();
// Writes the heading block (at a new page, and from StartReport).
void NewPageHeading();
// Ends the page when its body area is used up.
void CheckPageFull();
// Writes the footing (blank lines, page number) and ejects the page.
void EndPage();
// The waiting prompt on row 25; PgDn makes the engine wait again after the page.
void PauseAtPage();
// "Printing <kind> Summary Report" on row 25, centred on column 40.
void ShowPrintingLine();
// The screen's stop after a screenful (rows 1-24), and at the end of a strip:
// the prompt on row 25 names the keys. Any key shows the next screenful; PgDn
// goes on to the top of the next page; PgUp, Up and Home scroll back through
// the lines shown so far, and Esc stops (keycode Esc). Nothing when no line
// was shown since the last stop.
void StopScreen();

// Writes what outbuf holds to the stream (write errors as for a line); false
// when the user gave up with Esc.
bool FlushReport();

}  // namespace pages
