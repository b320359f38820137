// Display forms of names and dates.
//
// A name part is copied up to and including the blank that starts its first
// double blank (a part without one is copied whole), so given names and
// surname come out separated by exactly one blank. Positions below are 1-based.
#include "relationship/display.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// The surname to show at its 20 characters.
static std::string SurnameInUse(const database::NameRecord& person, std::string_view surname) {
  std::string s = surname.empty() ? std::string(person.surname, sizeof person.surname) : std::string(surname);
  s.resize(sizeof person.surname, ' ');
  return s;
}

std::string FormatNameGivenFirst(const database::NameRecord& person, std::string_view surname) {
  std::string out(60, ' ');
  const std::string inuse = SurnameInUse(person, surname);
  const char* given = person.given;
  size_t p = DoubleBlank(given, 30);
  if (p == 0) p = 32;
  WriteAt(out, 1, given, p == 32 ? 30 : p);
  size_t q = DoubleBlank(inuse.data(), 20);
  if (q == 0) q = 20;
  WriteAt(out, p + 1, inuse.data(), q);
  return out;
}

std::string FormatNameSurnameFirst(const database::NameRecord& person, std::string_view surname) {
  std::string out(60, ' ');
  const std::string inuse = SurnameInUse(person, surname);
  size_t p = DoubleBlank(inuse.data(), 20);
  if (p == 0) p = 20;
  WriteAt(out, 1, inuse.data(), p);
  out[p - 1] = ',';
  const char* given = person.given;
  size_t q = DoubleBlank(given, 30);
  if (q == 0) q = 32;
  WriteAt(out, p + 2, given, q == 32 ? 30 : q);
  return out;
}

std::string FormatDateDMY(int yr, int md) {
  std::string out(11, ' ');
  if (yr == 0 && md == 0) return out;
  int month = md / 100, day = md % 100;
  if (month > 12 || month < 0) month = 0;
  if (day > 0) {
    std::string d = std::to_string(day);
    WriteAt(out, 3 - d.size(), d.data(), d.size());
  }
  std::string_view name = shell::kMonthNames[month];
  WriteAt(out, 4, name.data(), std::min<size_t>(name.size(), 3));
  if (yr > 0 && yr < 9999) {
    std::string y = std::to_string(yr);
    WriteAt(out, 12 - y.size(), y.data(), y.size());
  }
  return out;
}

}  // namespace relationship
