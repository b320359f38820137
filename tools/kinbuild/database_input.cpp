// NAME file input for kinbuild's commands.
#include "tools/kinbuild/database_input.h"

#include <cstring>

#include "database/database_files.h"
#include "shell/console.h"
#include "shell/files.h"
#include "shell/shared_block.h"

namespace kinbuild {

namespace {

void NoPresent() {}
// Every wait for a key is answered with Enter at once: a message is read
// back from the grid instead of waiting for someone to see it.
std::string EnterKey(bool wait) { return wait ? "\r" : ""; }
void NoTone(int, int) {}

// Cuts a fixed-width field at its first double blank, then drops a single blank left at the end:
// "Anna  x" gives "Anna", an all-blank field gives "".
std::string Part(const char* text, size_t width) {
  size_t n = width;
  // Stops one short of width because the test also looks at text[i + 1]; with no double blank
  // found, n stays the full width.
  for (size_t i = 0; i + 1 < width; i++)
    if (text[i] == ' ' && text[i + 1] == ' ') {
      n = i;
      break;
    }
  std::string s(text, n);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

// Works through the reader's global state, so each call resets that state first and copies out
// what it needs.
bool LoadNameData(const std::string& path, NameData& out, std::string& error) {
  shell::InstallBackend(shell::ConsoleBackend{.present = NoPresent,
                                              .nextkey = EnterKey,
                                              .tone = NoTone,
                                              .date = shell::ClockDate,
                                              .time = shell::ClockTime,
                                              .suspend = NoPresent,
                                              .resume = NoPresent});
  shell::ResetConsole();
  shell::ResetFiles();
  database::ResetDatabase();
  database::ResetFileImages();
  // The slot array must be full size before the path is stored in it by index.
  if (shell::block.filespec.size() < shell::kFileSlots) shell::block = shell::DefaultSharedBlock();
  shell::block.filespec[shell::kFileName] = path;
  database::OpenNameFile();
  if (!database::db.fileok) {
    // The reader's message is taken from row 25 of the grid; a blank row falls back to "cannot
    // read" and the path.
    error = shell::RowText(25);
    size_t a = error.find_first_not_of(' ');
    error = a == std::string::npos ? "cannot read " + path : error.substr(a);
    while (!error.empty() && error.back() == ' ') error.pop_back();
    return false;
  }
  const int n = database::db.npersons;
  // Copied before the loop below, since each ReadIndividual puts a person's record into the same
  // db.name.
  std::memcpy(out.setstamp, database::db.name.setstamp, 6);
  size_t size = shell::files.file[database::kNameFileNumber].data.size();
  // The header takes one record ahead of the persons, so a count of 3 needs 4 records.
  if (size < static_cast<size_t>(n + 1) * database::kNameRecordLength) {
    error = path + " counts " + std::to_string(n) + " individuals but holds only " +
            std::to_string(size / database::kNameRecordLength - (size >= 100 ? 1 : 0)) + "; it is damaged";
    return false;
  }
  out.persons.resize(static_cast<size_t>(n));
  for (int id = 1; id <= n; id++) {
    database::ReadIndividual(id);
    out.persons[id - 1] = database::db.name;
  }
  shell::ResetFiles();
  database::ResetFileImages();
  return true;
}

std::string DisplayName(const database::NameRecord& r) {
  std::string g = Part(r.given, sizeof r.given), s = Part(r.surname, sizeof r.surname);
  // The joining blank is added only when both parts have text.
  return g.empty() ? s : s.empty() ? g : g + " " + s;
}

}  // namespace kinbuild
