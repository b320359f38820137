// Opening the report stream, and the end of each pass.
#include "reports/destinations.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "database/name_file.h"
#include "options/option_file.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "reports/relative_table.h"
#include "reports/summary_table.h"
#include "reports/report_command.h"
#include "reports/report_dialogue.h"
#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace reports {

std::string Trimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// The folder of path with its links resolved, then its name, in lower case.
std::string Resolved(const std::string& path) {
  std::error_code e;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, e), e);
  return Lower(e ? path : p.string());
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return Resolved(a) == Resolved(b);
}

}  // namespace

std::string RunFileNamed(const std::string& output, const std::string& blockfile) {
  const struct {
    int slot;
    const char* what;
  } slots[] = {{shell::kFileName, "NAME"},   {shell::kFileMisc, "MISC"},     {shell::kFileIndex, "INDEX"},
               {shell::kFileRelWork, "relative work"}, {shell::kFileSelect, "selection"}};
  for (const auto& s : slots) {
    const std::string path = shell::HostPath(shell::block.filespec[s.slot]);
    if (!path.empty() && SameFile(output, path)) return s.what;
  }
  if (!blockfile.empty() && SameFile(output, blockfile)) return "shared block";
  if (SameFile(output, options::kOptionFileName)) return "option";
  return "";
}

// Opens destname as the report stream and writes what starts it. 0 or the
// error number of the open or the first write.
int OpenReportStream(bool whole) {
  pages::PageState& pg = pages::page;
  shell::WriteMessage(31, "Opening file " + Trimmed(pg.destname));
  const auto open = whole && pg.destkind == pages::kDestFile ? shell::OpenReplacingStream : shell::OpenTextStream;
  int e = open(pages::kReportStream, pg.destname);
  if (e == shell::kErrAlreadyOpen) {
    shell::CloseFile(pages::kReportStream);
    e = open(pages::kReportStream, pg.destname);
  }
  if (e != 0) return e;
  if (pg.destkind == pages::kDestScreen) {
    shell::Locate(1, 1, 0);
    e = shell::WriteStream(pages::kReportStream, "\r");
  } else {
    const auto& p = shell::block.prtstr;
    e = shell::WriteStream(pages::kReportStream, p[shell::kPrtStart1] + p[shell::kPrtStart2] + p[shell::kPrtLineEnd]);
  }
  if (e != 0) shell::CloseFile(pages::kReportStream);
  return e;
}

bool EndReportStream(bool finished) {
  if (!finished) {
    shell::CloseFile(pages::kReportStream);
    return true;
  }
  if (shell::CommitStream(pages::kReportStream) == 0) return true;
  shell::SetColor(1);
  shell::WriteMessage(28, "Error writing to " + Trimmed(pages::page.destname) + "...");
  shell::WaitKey();
  shell::ClearMessage();
  return false;
}

bool OpenReportFile(const std::string& name) {
  pages::PageState& pg = pages::page;
  database::db.fileok = 0;
  pg.pagewait = 0;
  shell::SetColor(1);
  pg.destkind = pages::kDestFile;
  pg.destname = name;
  pg.lineendx = shell::block.prtstr[shell::kPrtLineEnd].find('\n') == std::string::npos ? "\n" : "";
  if (OpenReportStream(false) == 0) {
    database::db.fileok = -1;
    return true;
  }
  shell::WriteMessage(26, "Unable to open file " + Trimmed(pg.destname) + "...");
  shell::WaitKey();
  pg.destkind = pages::kDestNone;
  return false;
}

// Throws away the keys typed ahead.
static void DiscardKeys() {
  while (!shell::PollKey().empty()) {
  }
}

void EndOfPass() {
  pages::PageState& pg = pages::page;
  if (pg.pageline > 0) pages::EndPage();
  if (pg.pageno % 2 == 0 && pg.evenonly) pages::EndPage();
  pages::FlushReport();
  // The last lines are written here: a write given up stops the pass too.
  if (shell::editor.keycode == shell::kEsc) report.whole = 0;
  // The strip's last screenful waits too, so that its end can be read.
  if (pg.destkind == pages::kDestScreen) pages::StopScreen();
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
    // The next strip starts where this one ended, at a column boundary.
    const int end = SummaryStripEnd(pg.repoffset);
    if (end <= pg.repoffset || end >= pg.bodywidth)
      report.printagain = 0;
    else
      pg.repoffset = static_cast<int16_t>(end);
    // Every later strip starts with the row label, so its numbers belong to a row.
    if (report.printagain) pg.labelcols = static_cast<int16_t>(SummaryLabelWidth());
  }
  report.allstrips = report.allstrips && report.printagain && shell::editor.keycode != shell::kEsc ? -1 : 0;
  DiscardKeys();
  shell::SetColor(1);
  if (!report.dialogue) {
    // Nobody to ask: every strip, unless the pass was stopped.
    if (shell::editor.keycode == shell::kEsc) report.printagain = 0;
    return;
  }
  if (report.printagain && !report.allstrips) AskNextStrip();
  if (report.printagain) return;
  // The report file is in its place (or the earlier one kept) before its end shows.
  if (pg.destkind == pages::kDestFile) EndReportStream(report.whole != 0);
  WaitEndOfReport();
  if (pg.destkind == pages::kDestScreen) shell::Cls();
}

}  // namespace reports
