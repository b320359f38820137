// Display forms of names and dates.
//
// A name part is copied up to and including the blank that starts its first
// double blank (a part without one is copied whole), so given names and
// surname come out separated by exactly one blank. Positions below are 1-based.
#include "relationship/display.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "database/name_file.h"
#include "relationship/relationship_state.h"
#include "shell/run_state.h"

namespace relationship {

// 1-based position of the first double blank in text, or 0 when there is none.
static size_t DoubleBlank(const char* text, size_t len) {
  for (size_t i = 0; i + 1 < len; i++)
    if (text[i] == ' ' && text[i + 1] == ' ') return i + 1;
  return 0;
}

// Writes the first count characters of text at 1-based position pos of out.
static void WriteAt(std::string& out, size_t pos, const char* text, size_t count) {
  for (size_t i = 0; i < count && pos - 1 + i < out.size(); i++) out[pos - 1 + i] = text[i];
}

// Blank DisplayName; SurnameInUse held at its 20 characters.
static void BlankFixed() {
  rel.DisplayName.assign(60, ' ');
  rel.SurnameInUse.resize(20, ' ');
}

void FormatNameGivenFirst() {
  BlankFixed();
  const char* given = database::db.name.given;
  size_t p = DoubleBlank(given, 30);
  if (p == 0) p = 32;
  WriteAt(rel.DisplayName, 1, given, p == 32 ? 30 : p);
  size_t q = DoubleBlank(rel.SurnameInUse.data(), 20);
  if (q == 0) q = 20;
  WriteAt(rel.DisplayName, p + 1, rel.SurnameInUse.data(), q);
}

void FormatNameSurnameFirst() {
  BlankFixed();
  size_t p = DoubleBlank(rel.SurnameInUse.data(), 20);
  if (p == 0) p = 20;
  WriteAt(rel.DisplayName, 1, rel.SurnameInUse.data(), p);
  rel.DisplayName[p - 1] = ',';
  const char* given = database::db.name.given;
  size_t q = DoubleBlank(given, 30);
  if (q == 0) q = 32;
  WriteAt(rel.DisplayName, p + 2, given, q == 32 ? 30 : q);
}

void FormatDateDMY() {
  rel.datetext.assign(11, ' ');
  int yr = shell::run.dateyr, md = shell::run.datemd;
  if (yr == 0 && md == 0) return;
  int month = md / 100, day = md % 100;
  if (month > 12 || month < 0) month = 0;
  if (day > 0) {
    std::string d = std::to_string(day);
    WriteAt(rel.datetext, 3 - d.size(), d.data(), d.size());
  }
  const std::string& name = shell::run.monthname[month];
  WriteAt(rel.datetext, 4, name.data(), std::min<size_t>(name.size(), 3));
  if (yr > 0 && yr < 9999) {
    std::string y = std::to_string(yr);
    WriteAt(rel.datetext, 12 - y.size(), y.data(), y.size());
  }
}

}  // namespace relationship
