// The lock of a folder's database for one kinbuild run, and the journal its
// lock file keeps so that the next run can clean up after a killed one.
//
// The lock file is the NAME file's name with .LCK for its extension, beside
// it. A run that writes holds an exclusive flock on it for the whole run
// (find, which only reads, a shared one); a second run does not wait but says
// which run holds the lock. While a run holds it, the file holds:
//   run PID ARGUMENTS     the run, for the message of a second one
//   temp PATH             each temporary file the run makes, written before
//                         the file is made
//   replacing             the new files are being renamed into place
//   replaced              all of them are
// Lines are only added while the run holds the lock, each by one write, so a
// kill at any moment leaves every file it made named. A run that ends leaves
// the journal empty, or "interrupted" when the renames did not all happen: the
// files may then not belong together until an import succeeds. The next run
// that writes removes the temporary files a killed run's journal names.
#pragma once

#include <string>
#include <vector>

namespace kinbuild {

struct LockState {
  int fd = -1;                     // the lock file, locked; -1 when no lock is held
  bool exclusive = false;          // this run may change the journal
  std::string holder;              // this run's "run" line
  std::vector<std::string> temps;  // temporary files this run has made
  std::vector<std::string> names;  // the database files; leftovers must lie beside one of them
  bool replacing = false;          // renames have begun and not all finished
  bool interrupted = false;        // an earlier run stopped part way through its renames
  bool killed = false;             // the test hook stopped the run: it ends as a kill would
  long journalsize = 0;            // bytes of the journal this run has written
};
extern LockState lockstate;

// Where a test stops a run part way, to see what a kill at that moment
// leaves: null in the programs. Not part of a run's state, so a reset of the
// state keeps what a test has set.
struct LockSeam {
  bool (*killafter)(int renamed) = nullptr;    // true stops the run after that many renames
  void (*atstep)(const char* step) = nullptr;  // called at each step of the journal and the files
};
extern LockSeam lockseam;

void ResetLockState();

// Takes the lock of the database at lockpath whose files are names. args is
// the command line, for the message of a second run. A writer (exclusive)
// removes the temporary files a killed run left. False with error when another
// run holds the lock or the lock file cannot be made (a reader then goes on
// without the lock: nobody can import into a folder it cannot write).
bool LockDatabase(const std::string& lockpath, const std::vector<std::string>& names,
                  const std::vector<std::string>& args, bool exclusive, std::string& error);

// The journal of a replacement: a temporary file about to be made, renames
// begun, all done.
void NoteTemp(const std::string& temp);
void NoteReplacing();
void NoteReplaced();

// Ends the run's hold: the journal is left empty, or "interrupted".
void UnlockDatabase();

// The ending signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) held back from before
// the first temporary file is made until the journal is ended, so that an
// interrupt waits until the new files are all in place (or all removed) and
// then ends the run as usual, leaving nothing behind.
void HoldEndingSignals();
void ReleaseEndingSignals();

}  // namespace kinbuild
