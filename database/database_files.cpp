// Shared steps of the database file readers.
#include "database/database_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "database/bytes.h"
#include "database/name_file.h"
#include "database/record_ids.h"
#include "shell/console.h"
#include "shell/console_batch.h"
#include "shell/files.h"
#include "shell/shared_block.h"

namespace database {

// Opens the database files by number and keeps one image per number, either a descriptor or bytes
// in memory. OpenExistingFile fills an image on the first open by name and serves later opens of
// that name from it, until ResetFileImages or CloseDatabaseFiles drops it. The remaining functions
// compare stamps and show failures; a hint about unmatched files is first checked against the
// import lock.
FileImages images;

// Drops the image of one number.
static void DropImage(FileImage& im) {
  if (im.held && im.fd >= 0) close(im.fd);
  // Clearing fd matters: a second drop would otherwise close a descriptor number that may by then
  // belong to another file.
  im = FileImage{.held = false, .name = "", .fd = -1, .data = {}};
}

int OpenExistingFile(int number, const std::string& name, int reclen, int32_t maxrecords) {
  if (number < 1 || number > shell::kMaxFileNumber) return shell::kErrBadFileNumber;
  FileImage& im = images.image[number];
  if (im.held && im.name == name) {
    shell::CloseFile(number);
    return im.fd >= 0 ? shell::OpenRecordFrom(number, im.fd, reclen, maxrecords)
                      : shell::OpenRecordBytes(number, im.data, reclen);
  }
  // A missing file returns here, before the close, so whatever was open under this number stays
  // open.
  if (int e = shell::TestFileExists(name)) return e;
  shell::CloseFile(number);
  int fd = -1;
  if (int e = shell::OpenRecordFile(number, name, reclen, maxrecords, &fd)) return e;
  // The old image goes only once the new open has succeeded; a failed open leaves it held.
  DropImage(im);
  im = FileImage{.held = true, .name = name, .fd = fd, .data = {}};
  return 0;
}

void HoldFileImage(int number, const std::string& name, std::vector<uint8_t> bytes) {
  if (number < 1 || number > shell::kMaxFileNumber) return;
  DropImage(images.image[number]);
  images.image[number] = FileImage{.held = true, .name = name, .fd = -1, .data = std::move(bytes)};
}

void ResetFileImages() {
  for (FileImage& im : images.image) DropImage(im);
}

void CloseDatabaseFiles() {
  shell::CloseAllFiles();
  ResetFileImages();
}

bool StampMatchesName(const uint8_t* p) {
  for (int w = 0; w < 6; w += 2)
    if (GetInt16LE(p + w) != GetInt16LE(db.name.setstamp + w)) return false;
  return true;
}

void FailMessage(int col, const std::string& text) {
  shell::WriteMessage(col, text);
  shell::ReadChar();
}

const char* const kUnmatchedImportHint = "run kinbuild import FILE.ged again to repair the database files";

const char* const kImportRunningHint = "an import into these files is running; try again when it has finished";

bool ImportRunning() {
  std::string lock = RecordIdMapName(shell::block.filespec[shell::kFileName]);
  lock.replace(lock.size() - 4, 4, ".LCK");  // beside the NAME file, as kinbuild names it
  const int fd = open(shell::HostPath(lock).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  // A shared lock is refused only while another holder has an exclusive one, so two programs
  // asking at once do not take each other for an import. Closing fd gives up a lock obtained here.
  const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

void RepairHint(const std::string& asked) {
  // Files that do not match while an import renames them are no damage.
  const std::string hint = asked == kUnmatchedImportHint && ImportRunning() ? kImportRunningHint : asked;
  if (!shell::batch.program.empty()) {
    std::fprintf(stderr, "%s: %s\n", shell::batch.program.c_str(), hint.c_str());
    return;
  }
  std::string text = hint + "...";
  if (text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  // Centres the text: 10 columns shorter than the screen gives 10 / 2 + 1 = column 6. The size
  // test comes first because the unsigned subtraction would wrap for a longer text.
  const int col = text.size() < shell::kCols ? static_cast<int>(shell::kCols - text.size()) / 2 + 1 : 1;
  FailMessage(col, text);
}

void MissingFileHint(const std::string& name, const std::string& hint) {
  if (shell::TestFileExists(name) == shell::kErrFileNotFound) RepairHint(hint);
}

// The result refers to the slot's own buffer, so finish reading before closing or reopening that
// number.
const std::vector<uint8_t>& FileBytes(int number) {
  static const std::vector<uint8_t> none;
  if (number < 1 || number > shell::kMaxFileNumber || !shell::files.file[number].isopen) return none;
  return shell::files.file[number].data;
}

}  // namespace database
