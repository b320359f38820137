// Display forms of names and dates: whole output texts compared position by position.
#include "relationship/display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/name_file.h"

namespace {

// text blank-padded (or cut) to n characters.
std::string Pad(std::string text, size_t n) {
  // resize does both jobs: it fills a short text with blanks, not NULs, and cuts a long one at n.
  text.resize(n, ' ');
  return text;
}

struct NameCase {
  const char* given;
  const char* surname;       // the surname in use
  const char* givenfirst;    // FormatNameGivenFirst
  const char* surnamefirst;  // FormatNameSurnameFirst
};

// Two blanks in a row end the given name, so "JOHN  HENRY" gives JOHN. A given name filling all 30
// characters is followed by two blanks when it comes first, and surname first keeps 19 letters of
// a 20-letter surname.
constexpr NameCase kNames[] = {
    {.given = "JOHN HENRY", .surname = "SMITH", .givenfirst = "JOHN HENRY SMITH", .surnamefirst = "SMITH, JOHN HENRY"},
    {.given = "JOHN  HENRY", .surname = "VAN DYKE", .givenfirst = "JOHN VAN DYKE", .surnamefirst = "VAN DYKE, JOHN"},
    {.given = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD",
     .surname = "SMITH",
     .givenfirst = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD  SMITH",
     .surnamefirst = "SMITH, ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"},
    {.given = "", .surname = "SMITH", .givenfirst = " SMITH", .surnamefirst = "SMITH,"},
    {.given = "ANN",
     .surname = "ABCDEFGHIJKLMNOPQRST",
     .givenfirst = "ANN ABCDEFGHIJKLMNOPQRST",
     .surnamefirst = "ABCDEFGHIJKLMNOPQRS, ANN"},
    {.given = "MARY", .surname = "", .givenfirst = "MARY", .surnamefirst = ", MARY"},
};

TEST(DisplayForms, NamesGivenFirstAndSurnameFirst) {
  for (const NameCase& c : kNames) {
    database::NameRecord person{};
    // The copy takes exactly 30 bytes and adds no terminator, so the source must be padded to that
    // length.
    std::memcpy(person.given, Pad(c.given, 30).data(), 30);
    // This surname differs from those passed in, so a formatter that used it instead of its
    // argument would fail.
    std::memcpy(person.surname, "RECORD SURNAME      ", 20);
    const std::string inuse = Pad(c.surname, 20);
    EXPECT_EQ(relationship::FormatNameGivenFirst(person, inuse), Pad(c.givenfirst, 60)) << c.given << "/" << c.surname;
    EXPECT_EQ(relationship::FormatNameSurnameFirst(person, inuse), Pad(c.surnamefirst, 60))
        << c.given << "/" << c.surname;
  }
  // No surname given: the record's own.
  database::NameRecord person{};
  std::memcpy(person.given, Pad("ANN", 30).data(), 30);
  std::memcpy(person.surname, Pad("OWN", 20).data(), 20);
  EXPECT_EQ(relationship::FormatNameGivenFirst(person), Pad("ANN OWN", 60));
  EXPECT_EQ(relationship::FormatNameSurnameFirst(person), Pad("OWN, ANN", 60));
}

struct DateCase {
  int16_t yr;
  // Month times 100 plus day: 1231 is 31 December, 704 is 4 July.
  int16_t md;
  const char* text;  // FormatDateDMY
};

constexpr DateCase kDates[] = {
    {.yr = 1999, .md = 1231, .text = "31 Dec 1999"}, {.yr = 0, .md = 0, .text = "           "},
    {.yr = 1850, .md = 0, .text = "   ??? 1850"},    {.yr = 0, .md = 704, .text = " 4 Jul     "},
    {.yr = 1900, .md = 1399, .text = "99 ??? 1900"}, {.yr = 1905, .md = 1305, .text = " 5 ??? 1905"},
    {.yr = 850, .md = 101, .text = " 1 Jan  850"},   {.yr = 9999, .md = 1225, .text = "25 Dec     "},
    {.yr = 2000, .md = 1200, .text = "   Dec 2000"}, {.yr = -5, .md = -1205, .text = "   ???     "},
};

TEST(DisplayForms, DatesDayMonthYear) {
  for (const DateCase& c : kDates) EXPECT_EQ(relationship::FormatDateDMY(c.yr, c.md), c.text) << c.yr << " " << c.md;
}

}  // namespace
