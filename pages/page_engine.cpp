// The page engine: margins, page breaks, headings, footings, page selection,
// pauses and write errors. The geometry and the calling order are described in
// page_engine.h.
#include "pages/page_engine.h"

#include "options/option_string.h"
#include "shell/console.h"
#include "shell/cp437.h"
#include "shell/field_editor.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace pages {

PageState page;

// Output collects up to this many bytes before it is written.
constexpr size_t kFlushAt = 32768;

static const std::string kBlankLine(kLineLength, ' ');

void ResetPages() {
  page = PageState{};
  page.linebuf = page.headline = page.savedline = page.outline = kBlankLine;
}

void PutText(std::string& line, int col, std::string_view text) {
  for (size_t i = 0; i < text.size(); i++) {
    long c = col + static_cast<long>(i);
    if (c >= 1 && c <= static_cast<long>(line.size())) line[c - 1] = text[i];
  }
}

void PutNumber(std::string& line, int col, int width, int v) {
  std::string t = (v < 0 ? "-" : " ") + shell::NumText(v);
  if (static_cast<int>(t.size()) > width) t = t.substr(t.size() - width);
  PutText(line, col + width - static_cast<int>(t.size()), t);
}

void PutLineText(int col, std::string_view text) { PutText(page.linebuf, col, text); }

void PutLineNumber(int col, int width, int v) { PutNumber(page.linebuf, col, width, v); }

static int16_t& keycode() { return shell::editor.keycode; }

// Esc, or a write given up: the pass writes nothing more.
static void Stop(bool writefailed) {
  keycode() = shell::kEsc;
  page.stopped = true;
  if (writefailed) page.writefailed = true;
}

static int16_t Bool16(bool b) { return b ? -1 : 0; }

// A name as shown in a message: without the blanks that pad it.
static std::string Shown(const std::string& name) {
  size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

static bool OnScreen() { return page.destkind == kDestScreen; }
static bool ValuesOnly() { return page.destkind == kDestValues; }

void SetPageSide() {
  const options::OptionState& o = options::opt;
  page.evenpage = Bool16(page.pageno % 2 == 0);
  page.leftmargin = o.outmargin == 0 || !page.evenpage ? o.inmargin : o.outmargin;
  page.skippage = Bool16(page.firstprint > page.pageno || (page.oddonly && page.evenpage) ||
                         (page.evenonly && !page.evenpage));
}

void ShowPrintingLine() {
  std::string text = "Printing " + page.reportkind + " Summary Report";
  shell::SetColor(1);
  shell::WriteMessage(static_cast<int>(shell::RoundHalfEven(40 - text.size() / 2.0)), text);
}

// The write-error dialogue. True: write again; false: the user pressed Esc
// (keycode is then 27).
static bool RetryAfterWriteError() {
  int row = shell::console.row, col = shell::console.col;
  shell::SetColor(1);
  shell::WriteMessage(28, "Error writing to " + Shown(page.destname) + "...");
  std::string key = shell::WaitKey();
  shell::ClearMessage();
  bool retry = key != "\x1b";
  if (retry)
    ShowPrintingLine();
  else
    Stop(true);
  shell::Locate(row, col);
  return retry;
}

bool FlushReport() {
  size_t start = 0;
  while (start < page.outbuf.size()) {
    size_t done = 0;
    int e = shell::WriteStream(kReportStream, std::string_view(page.outbuf).substr(start), &done);
    start += done;
    if (e == 0) break;
    if (!RetryAfterWriteError()) {
      page.outbuf.clear();
      return false;
    }
  }
  page.outbuf.clear();
  return true;
}

// Bytes for the stream: the screen at once, other destinations through outbuf.
// False when a write failed and the user gave up.
static bool Send(std::string_view bytes) {
  if (ValuesOnly()) return true;
  if (OnScreen()) return shell::WriteStream(kReportStream, bytes) == 0;
  page.outbuf += bytes;
  return page.outbuf.size() < kFlushAt || FlushReport();
}

// The line is done with: blank again, the body's width.
static void NextLine() {
  page.linebuf.assign(kLineLength, ' ');
  page.outline.assign(kLineLength, ' ');
  page.tableline = 0;
  page.linelen = page.bodywidth;
}

void EmitLine() {
  if (ValuesOnly()) {
    NextLine();
    return;
  }
  if (++page.pageline == 0) {
    NewPageHeading();
    page.pageline++;
  }
  if (!page.stopped) {
    if (!page.skippage) {
      page.outline.assign(page.leftmargin > 0 ? page.leftmargin : 0, ' ');
      const int from = page.repoffset;
      const bool cut = page.stripend > 0 && page.tableline;
      const int end = cut && page.stripend < page.linelen ? page.stripend : page.linelen;
      if (from > 0 && page.labelcols > 0) {
        // A later strip of a table with row labels: the label, then the strip.
        const int body = end > from ? end - from : 0;
        if (page.linelen > 0) page.outline.append(page.linebuf, 0, page.labelcols);
        if (body > 0 && from < kLineLength) page.outline.append(page.linebuf, from, body);
        page.linelen = static_cast<int16_t>(page.leftmargin + (page.linelen > 0 ? page.labelcols : 0) + body);
      } else {
        if (from >= 0 && from < kLineLength) page.outline.append(page.linebuf, from);
        page.linelen = static_cast<int16_t>(page.leftmargin + end);
      }
      page.outline.resize(kLineLength, ' ');
      int count = page.linelen < shell::run.fwidth ? page.linelen : shell::run.fwidth;
      if (OnScreen() && count > 79) count = 79;
      if (count > kLineLength) count = kLineLength;
      const std::string_view text = std::string_view(page.outline).substr(0, count > 0 ? count : 0);
      bool ok = count <= 0 || Send(page.utf8 ? std::string_view(shell::Cp437ToUtf8(text)) : text);
      if (OnScreen()) {
        page.shown.emplace_back(text);
        page.sincestop++;
      }
      if (ok) {
        if (OnScreen())
          Send(" \n");
        else if (Send(shell::block.prtstr[shell::kPrtLineEnd]) && !page.lineendx.empty())
          Send(page.lineendx);
      }
    }
    if (!page.stopped && !shell::PollKey().empty()) PauseAtPage();
    NextLine();
    if (OnScreen()) shell::Locate(shell::CursorRow(), 1);
    if (OnScreen() && !page.topwait && page.sincestop >= kScreenRows) StopScreen();
  }
  if (!page.infooting && !page.inheading) CheckPageFull();
}

void CheckPageFull() {
  const options::OptionState& o = options::opt;
  if (page.pageline > shell::run.flength - o.blankbot - 2 - (o.pagenums ? o.blankfoot : 0)) EndPage();
}

void NewPageHeading() {
  const options::OptionState& o = options::opt;
  // A heading block is written whole, even on forms too short to hold it
  // with the footing: ending the page inside it would start the next page,
  // whose heading would end that one in turn, without end.
  page.inheading = -1;
  page.savedlen = page.linelen;
  const int16_t savedtable = page.tableline;
  page.tableline = 0;
  if (page.savedlen > 0) {
    page.savedline = page.linebuf;
    page.linebuf = kBlankLine;
  }
  if (page.pageline == 0) {
    SetPageSide();
    for (int i = 0; i < o.blanktop; i++) EmitLine();
  } else {
    page.linelen = 0;
    EmitLine();
  }
  // The heading is as wide as the body, also when it follows no blank line
  // and the held-back line was shorter.
  page.linebuf = page.headline;
  page.linelen = page.bodywidth;
  page.tableline = -1;
  EmitLine();
  for (int i = 0; i < o.blankhead; i++) EmitLine();
  if (page.savedlen > 0) {
    page.linebuf = page.savedline;
    page.linelen = page.savedlen;
  }
  page.tableline = savedtable;
  page.inheading = 0;
}

void EndPage() {
  const options::OptionState& o = options::opt;
  const int flength = shell::run.flength;
  if (!page.skippage) {
    page.infooting = -1;
    page.linelen = 0;
    while (page.pageline < flength - o.blankbot - (o.pagenums ? o.blankfoot + 1 : 0)) EmitLine();
    if (o.pagenums) {
      while (page.pageline < flength - o.blankbot - 1) EmitLine();
      page.linebuf = kBlankLine;
      int c = static_cast<int>(shell::RoundHalfEven((page.bodywidth - 9) / 2.0));
      PutLineText(c, "Page");
      PutLineText(c + 5, shell::NumText(page.pageno).substr(0, 4));
      page.linelen = static_cast<int16_t>(c + 9);
      EmitLine();
    }
    if (!OnScreen() && !page.stopped) {
      const std::string& eject = shell::block.prtstr[shell::kPrtEject];
      size_t mark = eject.find(kSheetMark);
      size_t p = mark == std::string::npos ? eject.size() + 1 : mark + 1;
      if (mark != std::string::npos && page.destkind == kDestPrinter) page.pagewait = -1;
      if (page.pageline < flength) {
        if (p > 1) {
          Send(std::string_view(eject).substr(0, p - 1));
        } else {
          while (page.pageline < flength) EmitLine();
        }
      }
      if (!page.stopped) FlushReport();
    }
  }
  page.pageline = -1;
  page.pageno++;
  page.infooting = 0;
  if (page.topwait) {
    // PgDn: the next screenful starts with this page's first line.
    page.topwait = 0;
    page.sincestop = 0;
  }
  if (page.pagewait) {
    page.pagewait = 0;
    PauseAtPage();
  }
}

// Rows 1-24 from the lines shown, the first at row 1 being shown[top]; a
// line written after them goes on at row 24 when rows is 23.
static void DrawShown(size_t top, int rows) {
  for (int r = 1; r <= kScreenRows; r++) {
    shell::Locate(r, 1, 0);
    const size_t i = top + static_cast<size_t>(r - 1);
    if (r <= rows && i < page.shown.size()) shell::Print(page.shown[i]);
    shell::TabTo(shell::kCols + 1);
  }
}

void StopScreen() {
  if (page.stopped || page.sincestop == 0) return;
  const int row = shell::console.row, col = shell::console.col;
  const bool cursor = shell::console.cursorshown;
  const size_t count = page.shown.size();
  const size_t last = count > kScreenRows ? count - kScreenRows : 0;  // the newest screenful
  size_t top = last;
  for (;;) {
    shell::SetColor(1);
    DrawShown(top, kScreenRows);
    shell::WriteMessage(2, top < last ? "Any key: back to the end   PgUp Up Home: further back   Esc: stop"
                                      : "Any key: next screen   PgDn: next page   PgUp Up Home: back   Esc: stop");
    page.keytext = shell::WaitKey();
    const int code = shell::KeyCode(page.keytext);
    const bool extended = page.keytext.size() > 1 && page.keytext[0] == '\0';
    if (code == shell::kEsc) {
      Stop(false);
      break;
    }
    if (extended && (code == shell::kPgUp || code == shell::kUp || code == shell::kHome)) {
      const size_t back = code == shell::kPgUp ? kScreenRows : 1;
      top = code == shell::kHome ? 0 : top > back ? top - back : 0;
      continue;
    }
    if (top < last) {
      top = last;  // from further back, first the newest screenful again
      continue;
    }
    if (extended && code == shell::kPgDn) page.topwait = -1;
    break;
  }
  // As the lines left the screen: the newest above row 24, which takes the next.
  if (count >= kScreenRows) DrawShown(count - (kScreenRows - 1), kScreenRows - 1);
  if (page.stopped)
    shell::ClearMessage();
  else
    ShowPrintingLine();
  page.sincestop = 0;
  shell::Locate(row, col, cursor ? 1 : 0);
}

void PauseAtPage() {
  if (!page.stopped && !page.outbuf.empty()) FlushReport();
  int row = shell::console.row, col = shell::console.col;
  bool shown = shell::console.cursorshown;
  shell::SetColor(1);
  shell::Locate(25, 1, 0);
  if (!page.stopped) {
    if (page.pageline < 0) {
      shell::TabTo(27);
      shell::Print("Waiting at Top of page");
      shell::PrintNumber(page.pageno);
      shell::Print("...");
      shell::TabTo(79);
    } else {
      shell::TabTo(25);
      shell::Print("Waiting at page");
      shell::PrintNumber(page.pageno);
      shell::Print("line");
      shell::PrintNumber(page.pageline);
      shell::Print("...");
      shell::TabTo(72);
    }
    page.keytext = shell::WaitKey();
    keycode() = static_cast<int16_t>(shell::KeyCode(page.keytext));
    if (keycode() == shell::kEsc) Stop(false);
    if (!page.pagewait) page.pagewait = Bool16(page.keytext == std::string(1, '\0') + static_cast<char>(shell::kPgDn));
    if (page.stopped)
      shell::ClearMessage();
    else
      ShowPrintingLine();
  }
  shell::Locate(row, col, shown ? 1 : 0);
}

}  // namespace pages
