// Display forms of names and dates: whole output texts compared position by position.
#include "relationship/display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/name_file.h"
#include "relationship/relationship_state.h"
#include "shell/run_state.h"
#include "tests/support/kintest.h"

namespace {

using relationship::rel;

// text blank-padded (or cut) to n characters.
std::string Pad(std::string text, size_t n) {
  text.resize(n, ' ');
  return text;
}

struct NameCase {
  const char* given;
  const char* surname;       // SurnameInUse
  const char* givenfirst;    // DisplayName of FormatNameGivenFirst
  const char* surnamefirst;  // DisplayName of FormatNameSurnameFirst
};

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
    kintest::ResetAll();
    std::memcpy(database::db.name.given, Pad(c.given, 30).data(), 30);
    std::memcpy(database::db.name.surname, "RECORD SURNAME      ", 20);
    rel.SurnameInUse = Pad(c.surname, 20);
    relationship::FormatNameGivenFirst();
    EXPECT_EQ(rel.DisplayName, Pad(c.givenfirst, 60)) << c.given << "/" << c.surname;
    relationship::FormatNameSurnameFirst();
    EXPECT_EQ(rel.DisplayName, Pad(c.surnamefirst, 60)) << c.given << "/" << c.surname;
  }
}

struct DateCase {
  int16_t yr;
  int16_t md;
  const char* text;  // datetext
};

constexpr DateCase kDates[] = {
    {.yr = 1999, .md = 1231, .text = "31 Dec 1999"}, {.yr = 0, .md = 0, .text = "           "},
    {.yr = 1850, .md = 0, .text = "   ??? 1850"},    {.yr = 0, .md = 704, .text = " 4 Jul     "},
    {.yr = 1900, .md = 1399, .text = "99 ??? 1900"}, {.yr = 1905, .md = 1305, .text = " 5 ??? 1905"},
    {.yr = 850, .md = 101, .text = " 1 Jan  850"},   {.yr = 9999, .md = 1225, .text = "25 Dec     "},
    {.yr = 2000, .md = 1200, .text = "   Dec 2000"}, {.yr = -5, .md = -1205, .text = "   ???     "},
};

TEST(DisplayForms, DatesDayMonthYear) {
  kintest::ResetAll();
  kintest::StartUpHeadless();
  for (const DateCase& c : kDates) {
    shell::run.dateyr = c.yr;
    shell::run.datemd = c.md;
    relationship::FormatDateDMY();
    EXPECT_EQ(rel.datetext, c.text) << c.yr << " " << c.md;
  }
}

}  // namespace
