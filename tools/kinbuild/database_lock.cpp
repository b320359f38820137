// Database lock and replacement journal.
#include "tools/kinbuild/database_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "shell/files.h"

namespace kinbuild {

// Keeps runs apart with an flock on one file and rewrites that file as a journal of the run's
// progress. LockDatabase takes the lock, reads what the last holder left, removes its temporaries
// and writes the first journal. The Note functions change lockstate and rewrite the whole text
// from it, so they reach the file only between an exclusive lock and UnlockDatabase.
LockState lockstate;

// Closing the descriptor drops the flock but leaves the journal text alone. The assignment clears
// killafter too.
void ResetLockState() {
  if (lockstate.fd >= 0) close(lockstate.fd);
  lockstate = LockState{};
}

namespace {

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

std::string Journal() {
  std::string text = lockstate.holder + "\n";
  for (const std::string& t : lockstate.temps) text += "temp " + t + "\n";
  if (lockstate.replacing) text += "replacing\n";
  if (lockstate.interrupted) text += "interrupted\n";
  return text;
}

void WriteJournal(const std::string& text) {
  if (lockstate.fd < 0 || !lockstate.exclusive) return;
  // Only a kill is guarded against, not a lost disk: no sync.
  if (ftruncate(lockstate.fd, 0) == 0)
    shell::WriteAll(lockstate.fd, reinterpret_cast<const uint8_t*>(text.data()), text.size(), 0);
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
  // Saved because the reset would lose a hook set before the lock is taken.
  bool (*hook)(int) = lockstate.killafter;
  ResetLockState();
  lockstate.killafter = hook;
  const std::string shown = BaseName(names.empty() ? lockpath : names.back());
  // There is no O_TRUNC: until the flock is held, the text belongs to another run.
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
  // Read whether or not the flock succeeded: it names the holder on failure and the leftovers on
  // success. It must come before WriteJournal, which empties the file.
  shell::ReadAtMost(fd, 1 << 16, bytes);
  std::vector<std::string> lines = Lines(bytes);
  if (rc != 0) {
    // "run PID ARGUMENTS": "(process PID: kinbuild ARGUMENTS)"
    std::string who;
    if (!lines.empty() && lines[0].rfind("run ", 0) == 0) {
      // With "run 812 import a.ged" blank is 7, so the PID is the 3 characters from 4 and the rest
      // starts at the blank.
      size_t blank = lines[0].find(' ', 4);
      who = " (process " + lines[0].substr(4, blank - 4) +
            (blank == std::string::npos ? "" : ": kinbuild" + lines[0].substr(blank)) + ")";
    }
    close(fd);
    error = "the database " + shown + " is in use by another kinbuild run" + who +
            "; try again when it has finished";
    return false;
  }
  lockstate.fd = fd;
  lockstate.exclusive = exclusive;
  lockstate.names = names;
  for (const std::string& l : lines) {
    // A "replacing" still here means its run died between renames. The flag stays in this run's
    // journal until NoteReplaced, so another failure can't lose it.
    if (l == "replacing" || l == "interrupted") lockstate.interrupted = true;
    if (exclusive && l.rfind("temp ", 0) == 0 && IsOwnTemp(l.substr(5), names)) unlink(l.c_str() + 5);
  }
  lockstate.holder = "run " + std::to_string(getpid());
  for (const std::string& a : args) {
    lockstate.holder += " ";
    // A line end inside an argument would start a journal line of its own.
    for (char c : a) lockstate.holder += c == '\n' || c == '\r' ? ' ' : c;
  }
  WriteJournal(Journal());
  return true;
}

void NoteTemp(const std::string& temp) {
  lockstate.temps.push_back(temp);
  WriteJournal(Journal());
}

void NoteReplacing() {
  lockstate.replacing = true;
  WriteJournal(Journal());
}

// A complete new set also ends an earlier run's interruption.
void NoteReplaced() {
  lockstate.replacing = false;
  lockstate.interrupted = false;
  lockstate.temps.clear();
  WriteJournal(Journal());
}

void UnlockDatabase() {
  if (lockstate.fd < 0) return;
  // Written before the close, while the lock still keeps others out. After a simulated kill the
  // journal stays as it was, for the next run to find.
  if (!lockstate.killed) WriteJournal(lockstate.interrupted || lockstate.replacing ? "interrupted\n" : "");
  close(lockstate.fd);  // the flock goes with the last descriptor
  lockstate.fd = -1;
}

}  // namespace kinbuild
