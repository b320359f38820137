// Shared steps of the database file readers.
#include "database/database_files.h"

#include <cstdio>

#include "database/bytes.h"
#include "database/name_file.h"
#include "shell/console.h"
#include "shell/console_batch.h"
#include "shell/files.h"

namespace database {

int OpenExistingFile(int number, const std::string& name, int reclen) {
  if (int e = shell::TestFileExists(name)) return e;
  shell::CloseFile(number);
  return shell::OpenRecordFile(number, name, reclen);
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

void MissingFileHint(const std::string& name, const std::string& hint) {
  if (shell::batch.program.empty() || shell::TestFileExists(name) != shell::kErrFileNotFound) return;
  std::fprintf(stderr, "%s: %s\n", shell::batch.program.c_str(), hint.c_str());
}

const std::vector<uint8_t>& FileBytes(int number) {
  static const std::vector<uint8_t> none;
  if (number < 1 || number > shell::kMaxFileNumber || !shell::files.file[number].isopen) return none;
  return shell::files.file[number].data;
}

}  // namespace database
