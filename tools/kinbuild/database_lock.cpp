// Database lock and replacement journal.
#include "tools/kinbuild/database_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "shell/files.h"

namespace kinbuild {

LockState lockstate;
LockSeam lockseam;

// Closing the descriptor drops the flock but leaves the journal text alone. The assignment clears
// killafter too.
void ResetLockState() {
  if (lockstate.fd >= 0) close(lockstate.fd);
  lockstate = LockState{};
}

namespace {

void Step(const char* what) {
  if (lockseam.atstep) lockseam.atstep(what);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name WriteReplacement makes beside one of the database files (or beside
// the file one of them links to): that file's name, a dot and six letters or
// digits. Nothing else a damaged or foreign lock file names is removed.
bool IsOwnTemp(const std::string& temp, const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    for (const std::string& target : {n, shell::FinalTarget(n)}) {
      if (target.empty()) continue;
      const std::string stem = target + ".";
      // For the target A.NAM only a name of 5 + 1 + 6 = 12 characters passes, such as
      // A.NAM.x7Kq2Z.
      if (temp.size() != stem.size() + 6 || temp.compare(0, stem.size(), stem) != 0) continue;
      bool ok = true;
      for (size_t i = stem.size(); i < temp.size(); i++) {
        char c = temp[i];
        ok = ok && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
      }
      if (ok) return true;
    }
  }
  return false;
}

// The journal only grows while a run holds the lock: each step is one line
// added by one write, so a kill leaves every line written before it whole and
// a temporary file's line always comes before the file. Only the run's end
// (and the start of the next) shortens it, and then to "" or "interrupted"
// with no moment at which an interrupted set is not marked so.
void AddToJournal(const std::string& line) {
  if (lockstate.fd < 0 || !lockstate.exclusive) return;
  Step("journal");
  // Only a kill is guarded against, not a lost disk: no sync.
  const std::string text = line + "\n";
  size_t done = 0;
  shell::WriteAll(lockstate.fd, reinterpret_cast<const uint8_t*>(text.data()), text.size(), lockstate.journalsize,
                  &done);
  lockstate.journalsize += static_cast<long>(done);
  Step("journal line");
}

// The journal left as the one line "interrupted", or empty. "interrupted" is
// written over the journal's start before the rest is cut off, so a kill
// between leaves it first, with lines after it that name nothing left.
void ShortenJournal(bool interrupted) {
  if (lockstate.fd < 0 || !lockstate.exclusive) return;
  static constexpr char kInterrupted[] = "interrupted\n";
  long keep = 0;
  if (interrupted) {
    keep = static_cast<long>(sizeof kInterrupted - 1);
    shell::WriteAll(lockstate.fd, reinterpret_cast<const uint8_t*>(kInterrupted), static_cast<size_t>(keep), 0);
    Step("journal marked");
  }
  if (ftruncate(lockstate.fd, keep) == 0) lockstate.journalsize = keep;
}

std::vector<std::string> Lines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string l;
  for (uint8_t c : bytes) {
    if (c == '\n') {
      lines.push_back(l);
      l.clear();
    } else {
      l += static_cast<char>(c);
    }
  }
  // A last line without its line end is kept, as a kill can cut a write short.
  if (!l.empty()) lines.push_back(l);
  return lines;
}

}  // namespace

bool LockDatabase(const std::string& lockpath, const std::vector<std::string>& names,
                  const std::vector<std::string>& args, bool exclusive, std::string& error) {
  ResetLockState();
  const std::string shown = BaseName(names.empty() ? lockpath : names.back());
  int fd = exclusive ? open(lockpath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644)
                     : open(lockpath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (!exclusive) return true;
    error = "cannot make the lock file " + lockpath + " of the database " + shown + ": " + std::strerror(errno);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    error = "the lock file " + lockpath + " is not a regular file";
    return false;
  }
  int rc;
  do {
    rc = flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  std::vector<uint8_t> bytes;
  shell::ReadAtMost(fd, 1 << 16, bytes);
  std::vector<std::string> lines = Lines(bytes);
  if (rc != 0) {
    // "run PID ARGUMENTS": "(process PID: kinbuild ARGUMENTS)"
    std::string who;
    for (const std::string& l : lines) {
      if (l.rfind("run ", 0) != 0) continue;  // the last run line is the holder's
      size_t blank = l.find(' ', 4);
      who = " (process " + l.substr(4, blank - 4) + (blank == std::string::npos ? "" : ": kinbuild" + l.substr(blank)) +
            ")";
    }
    close(fd);
    error = "the database " + shown + " is in use by another kinbuild run" + who +
            "; try again when it has finished";
    return false;
  }
  lockstate.fd = fd;
  lockstate.exclusive = exclusive;
  lockstate.names = names;
  // Interrupted: renames begun ("replacing") and not all done ("replaced"),
  // or an earlier run found it so.
  bool replacing = false;
  for (const std::string& l : lines) {
    if (l == "replacing") replacing = true;
    if (l == "replaced") replacing = lockstate.interrupted = false;  // an import's renames all done
    if (l == "interrupted") lockstate.interrupted = true;
    if (exclusive && l.rfind("temp ", 0) == 0 && IsOwnTemp(l.substr(5), names)) unlink(l.c_str() + 5);
  }
  lockstate.interrupted = lockstate.interrupted || replacing;
  lockstate.holder = "run " + std::to_string(getpid());
  for (const std::string& a : args) {
    lockstate.holder += " ";
    for (char c : a) lockstate.holder += c == '\n' || c == '\r' ? ' ' : c;
  }
  if (exclusive) {
    // The killed run's files are gone: its lines may go too.
    ShortenJournal(lockstate.interrupted);
    AddToJournal(lockstate.holder);
  }
  return true;
}

void NoteTemp(const std::string& temp) {
  lockstate.temps.push_back(temp);
  AddToJournal("temp " + temp);
}

void NoteReplacing() {
  lockstate.replacing = true;
  AddToJournal("replacing");
}

void NoteReplaced() {
  lockstate.replacing = false;
  lockstate.interrupted = false;
  lockstate.temps.clear();
  AddToJournal("replaced");
}

void UnlockDatabase() {
  if (lockstate.fd < 0) return;
  if (!lockstate.killed) ShortenJournal(lockstate.interrupted || lockstate.replacing);
  close(lockstate.fd);  // the flock goes with the last descriptor
  lockstate.fd = -1;
}

namespace {
sigset_t heldfrom;  // the mask before HoldEndingSignals
}  // namespace

void HoldEndingSignals() {
  sigset_t stops;
  sigemptyset(&stops);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, s);
  sigprocmask(SIG_BLOCK, &stops, &heldfrom);
}

void ReleaseEndingSignals() { sigprocmask(SIG_SETMASK, &heldfrom, nullptr); }

}  // namespace kinbuild
