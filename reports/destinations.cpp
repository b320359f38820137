// Opening and ending the report stream.
#include "reports/destinations.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "options/option_file.h"
#include "pages/page_engine.h"
#include "shell/console.h"
#include "shell/files.h"
#include "shell/shared_block.h"

namespace reports {

// Only trailing blanks go; leading ones stay, and an empty or all-blank name gives "".
std::string Trimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

namespace {

// Shifts only ASCII A to Z (+32), so the bytes of accented letters pass unchanged.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// The folder of path with its links resolved, then its name, in lower case.
std::string Resolved(const std::string& path) {
  std::error_code e;
  // weakly_canonical accepts a path whose last parts do not exist yet, so an output file still to
  // be created can be compared too.
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, e), e);
  return Lower(e ? path : p.string());
}

// When both files exist, device and inode decide, which also matches links under different names.
// If either cannot be examined, the resolved lower-case paths are compared instead.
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
    // The first match in slot order wins; a slot without a path is skipped.
    if (!path.empty() && SameFile(output, path)) return s.what;
  }
  if (!blockfile.empty() && SameFile(output, blockfile)) return "shared block";
  if (SameFile(output, options::kOptionFileName)) return "option";
  return "";
}

int OpenReportStream(const Destination& dest, bool whole) {
  shell::WriteMessage(31, "Opening file " + Trimmed(dest.name));
  // whole counts only for a file; a screen or device gets a plain text stream even when it is set.
  const auto open = whole && dest.kind == pages::kDestFile ? shell::OpenReplacingStream : shell::OpenTextStream;
  int e = open(pages::kReportStream, dest.name);
  // A stream left open by an earlier report is closed and the open tried once more; a second
  // failure goes to the caller.
  if (e == shell::kErrAlreadyOpen) {
    shell::CloseFile(pages::kReportStream);
    e = open(pages::kReportStream, dest.name);
  }
  return e != 0 ? e : StartReportStream(dest);
}

int StartReportStream(const Destination& dest) {
  int e;
  if (dest.kind == pages::kDestScreen) {
    shell::Locate(1, 1, 0);
    e = shell::WriteStream(pages::kReportStream, "\r");
  } else {
    const auto& p = shell::block.prtstr;
    e = shell::WriteStream(pages::kReportStream, p[shell::kPrtStart1] + p[shell::kPrtStart2] + p[shell::kPrtLineEnd]);
  }
  // Closed here on failure, so a caller that gets an error has no open stream to end.
  if (e != 0) shell::CloseFile(pages::kReportStream);
  return e;
}

bool EndReportStream(const Destination& dest, bool finished) {
  // Closing without a commit drops the report; true here means only that there is no error to
  // show, not that a report was written.
  if (!finished) {
    shell::CloseFile(pages::kReportStream);
    return true;
  }
  if (shell::CommitStream(pages::kReportStream) == 0) return true;
  shell::SetColor(1);
  shell::WriteMessage(28, "Error writing to " + Trimmed(dest.name) + "...");
  shell::WaitKey();
  shell::ClearMessage();
  return false;
}

std::string FileLineEnd() {
  // A line end of "\r" gives "\n"; "\r\n" gives "".
  return shell::block.prtstr[shell::kPrtLineEnd].find('\n') == std::string::npos ? "\n" : "";
}

bool OpenReportFile(const std::string& name, Destination& dest) {
  shell::SetColor(1);
  // dest is filled before the open, so it is overwritten even when the result is false.
  dest = Destination{pages::kDestFile, name, FileLineEnd()};
  if (OpenReportStream(dest, false) == 0) return true;
  shell::WriteMessage(26, "Unable to open file " + Trimmed(name) + "...");
  shell::WaitKey();
  return false;
}

}  // namespace reports
