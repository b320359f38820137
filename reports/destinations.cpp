// Opening the report stream, and the end of each pass.
#include "reports/destinations.h"

#include <string>

#include "database/name_file.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "reports/relative_table.h"
#include "reports/report_command.h"
#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace reports {

constexpr int kPdestSlot = 0;       // filespec slot of the printer destination
constexpr int kReportFileSlot = 13; // filespec slot of the report file name
constexpr int kReportFileWidth = 14;

static std::string Trimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

static bool IsScreen(const std::string& name) {
  std::string n = Trimmed(name);
  for (char& c : n)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return n == "SCRN:";
}

// The report file name: edited in place on row 25 from column 45, kept in its
// shared-block slot at 14 characters. False after Esc.
static bool EnterReportFile() {
  std::string& slot = shell::block.filespec[kReportFileSlot];
  std::string shown = slot;
  shown.resize(kReportFileWidth, ' ');
  shell::WriteMessage(21, "Enter REPORT File Name: ");
  shell::Locate(25, 45, 0);
  shell::SetColor(8);
  shell::Print(shown);
  shell::editor.currow = 25;
  shell::editor.wincol1 = 45;
  shell::editor.wincol2 = 45 + kReportFileWidth - 1;
  shell::EditLine();
  shell::ReadFieldText();
  shell::SetColor(1);
  if (shell::editor.keycode == shell::kEsc) return false;
  slot = shell::editor.fldtext.substr(0, kReportFileWidth);
  slot.resize(kReportFileWidth, ' ');
  pages::page.destname = slot;
  return true;
}

// Opens destname as the report stream and writes what starts it. 0 or the
// error number of the open or the first write.
static int OpenReportStream() {
  pages::PageState& pg = pages::page;
  shell::WriteMessage(31, "Opening file " + Trimmed(pg.destname));
  int e = shell::OpenTextStream(pages::kReportStream, pg.destname);
  if (e == shell::kErrAlreadyOpen) {
    shell::CloseFile(pages::kReportStream);
    e = shell::OpenTextStream(pages::kReportStream, pg.destname);
  }
  if (e != 0) return e;
  if (pg.destkind == pages::kDestScreen) {
    shell::Locate(1, 1, 0);
    e = shell::WriteStream(pages::kReportStream, "\r");
  } else {
    const auto& p = shell::block.prtstr;
    e = shell::WriteStream(pages::kReportStream, p[1] + p[2] + p[3]);
  }
  if (e != 0) shell::CloseFile(pages::kReportStream);
  return e;
}

void ChooseDestination() {
  pages::PageState& pg = pages::page;
  database::db.fileok = 0;
  pg.pagewait = 0;
  shell::SetColor(1);
  if (!report.outputfile.empty()) {
    // The command line's file: opened as a report file chosen with (3)FILE.
    pg.destkind = pages::kDestFile;
    pg.destname = report.outputfile;
    pg.lineendx = shell::block.prtstr[3].find('\n') == std::string::npos ? "\n" : "";
    if (OpenReportStream() == 0) {
      database::db.fileok = -1;
      return;
    }
    shell::WriteMessage(26, "Unable to open file " + Trimmed(pg.destname) + "...");
    shell::WaitKey();
    pg.destkind = pages::kDestNone;
    return;
  }
  const std::string pdest = shell::block.filespec[kPdestSlot];
  bool asked = !IsScreen(pdest);
  if (!asked) {
    pg.destname = "SCRN:";
    pg.destkind = pages::kDestScreen;
    pg.lineendx.clear();
  }
  for (;;) {
    if (asked) {
      shell::WriteMessage(20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE");
      for (;;) {
        std::string key = shell::WaitKey();
        if (key == "\x1b") {
          pg.destkind = pages::kDestNone;
          return;
        }
        pg.destkind = key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0;
        if (pg.destkind >= pages::kDestScreen && pg.destkind <= pages::kDestFile) break;
        shell::Beep();
      }
      shell::ClearMessage();
      pg.destname = pg.destkind == pages::kDestScreen ? "SCRN:" : pdest;
      pg.lineendx.clear();
      if (pg.destkind == pages::kDestFile) {
        if (!EnterReportFile()) {
          pg.destkind = pages::kDestNone;
          return;
        }
        if (shell::block.prtstr[3].find('\n') == std::string::npos) pg.lineendx = "\n";
      }
    }
    if (OpenReportStream() == 0) {
      database::db.fileok = -1;
      return;
    }
    shell::Beep();
    shell::Locate(25, 1, 0);
    shell::TabTo(26);
    shell::Print("Unable to open file " + Trimmed(pg.destname) + "...");
    shell::TabTo(73);
    shell::WaitKey();
    if (pg.destkind == pages::kDestScreen) return;
    asked = true;
  }
}

// Throws away the keys typed ahead.
static void DiscardKeys() {
  while (!shell::PollKey().empty()) {
  }
}

void EndOfPass() {
  pages::PageState& pg = pages::page;
  const options::OptionState& o = options::opt;
  if (pg.pageline > 0) pages::EndPage();
  if (pg.pageno % 2 == 0 && pg.evenonly) pages::EndPage();
  pages::FlushReport();
  report.printagain = -1;
  if (report.reltable) {
    // Forms too narrow for a single column would give the same strip forever.
    if (table.tablecols > table.lastcol && table.lastcol > table.firstcol) {
      table.firstcol = table.lastcol;
      pg.repoffset = static_cast<int16_t>(7 * table.firstcol + 10);
    } else {
      report.printagain = 0;
    }
  } else {
    // A strip shows fwidth less the page's margin of the body: move on by the
    // width left beside the wider margin, so no column falls under a margin.
    int step = shell::run.fwidth - (o.inmargin > o.outmargin ? o.inmargin : o.outmargin);
    pg.repoffset = static_cast<int16_t>(pg.repoffset + step);
    if (step <= 0 || pg.repoffset >= pg.bodywidth) report.printagain = 0;
  }
  report.allstrips = report.allstrips && report.printagain && shell::editor.keycode != shell::kEsc ? -1 : 0;
  DiscardKeys();
  shell::SetColor(1);
  if (report.printagain && !report.allstrips) {
    std::string offset = (pg.repoffset < 0 ? "-" : " ") + shell::NumText(pg.repoffset);
    shell::WriteMessage(23, "Print again with offset=" + offset + " (Y/N/A)");
    char key = shell::UpCase1(shell::WaitKey());
    report.allstrips = key == 'A' ? -1 : 0;
    report.printagain = key == 'Y' || report.allstrips ? -1 : 0;
  }
  if (report.printagain) return;
  shell::WriteMessage(32, "END of REPORT...");
  shell::WaitKey();
  shell::ClearMessage();
  if (pg.destkind == pages::kDestScreen) shell::Cls();
}

}  // namespace reports
