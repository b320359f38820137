// GEDCOM dates into year and month x 100 + day: every form in dates.ged,
// through the whole import, and the words the parser must refuse.
#include <gtest/gtest.h>

#include "tests/kinbuild/gedcom_fixture.h"
#include "tools/kinbuild/gedcom_dates.h"

namespace {

// Month x 100 + day makes 12 March 312, and a month without a day 300. A year without a month
// gives 0. Death year 9999 with 0 stands for a death whose date is missing or could not be used,
// as in IDs 16 to 18.
TEST(GedcomDates, EveryFormOfDatesGed) {
  kintest::Imported i = kintest::ImportFixture("dates.ged");
  // An ASSERT, since the cases below look up individuals that exist only after a successful
  // import.
  ASSERT_TRUE(i.ok) << i.error;
  struct Case {
    int id;
    const char* form;
    int birthyr, birthmd, deathyr, deathmd;
  } cases[] = {
      {1, "d MON yyyy", 1850, 312, 0, 0},
      {2, "MON yyyy", 1850, 300, 0, 0},
      {3, "yyyy", 1850, 0, 0, 0},
      {4, "ABT", 1850, 0, 0, 0},
      {5, "BEF", 1850, 102, 0, 0},
      {6, "AFT", 1850, 1200, 0, 0},
      {7, "EST", 1850, 0, 0, 0},
      {8, "CAL", 1850, 0, 0, 0},
      {9, "BET .. AND: the first date", 1850, 0, 0, 0},
      {10, "FROM .. TO: the first date", 1850, 505, 0, 0},
      {11, "dual year: the later one", 1721, 211, 0, 0},
      {12, "Julian, as written", 1700, 101, 0, 0},
      {13, "Hebrew 1 Nisan 5620", 1860, 324, 0, 0},
      {14, "French Republican 1 Vendemiaire I", 1792, 922, 0, 0},
      {15, "INT with a phrase", 1850, 0, 0, 0},
      {16, "a phrase only; DEAT without a date", 0, 0, 9999, 0},
      {17, "before the common era; an unknown month", 0, 0, 9999, 0},
      {18, "DEAT Y", 0, 0, 9999, 0},
      {19, "lower-case month", 0, 0, 1899, 403},
      {20, "a month number past 12, kept as written", 1830, 1305, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // The id in each case is the individual's number in the import, so a new individual in the
    // middle of dates.ged would shift the cases after it.
    const kinbuild::Individual& p = i.Person(c.id);
    EXPECT_EQ(p.birthyr, c.birthyr);
    EXPECT_EQ(p.birthmd, c.birthmd);
    EXPECT_EQ(p.deathyr, c.deathyr);
    EXPECT_EQ(p.deathmd, c.deathmd);
  }
  EXPECT_TRUE(i.Reported("line 50: birth date: no date in \"(the year of the comet)\"; not recorded")) << i.AllReports();
  EXPECT_TRUE(i.Reported("line 54: birth date: a year before the common era; not recorded")) << i.AllReports();
  EXPECT_TRUE(i.Reported("line 56: death date: unknown month SMARCH; not recorded")) << i.AllReports();
  EXPECT_TRUE(i.Reported("line 64: birth date: month 13 is no month of the year; kept as written")) << i.AllReports();
  // The exact count shows that the other forms are taken without a report.
  EXPECT_EQ(i.msgs.lines.size(), 4u) << i.AllReports();
}

// Among them are a missing year, a day past the month's end, the year 0, a year of five digits and
// a month given as a number. Each must be refused with a reason.
TEST(GedcomDates, WordsThatAreNoDate) {
  const char* cases[] = {"",          "ABT",          "12 MAR",     "32 MAR 1850", "1850/2x",  "MAR 10000",
                         "0",         "@#DROMAN@ 5",  "1 2 3 1850", "FOO 1850",    "12 0 1850"};
  for (const char* v : cases) {
    // Both are new for each value, so a reason left by an earlier one cannot satisfy the check.
    kinbuild::YearMonthDay d{};
    std::string why;
    EXPECT_FALSE(kinbuild::ParseGedcomDate(v, d, why)) << v;
    EXPECT_FALSE(why.empty()) << v;
  }
}

// The edges of the forms that hold: a dual year across a century, the last
// day of a month, the first and last years the file can hold.
TEST(GedcomDates, EdgesThatHold) {
  // The last year here is 9998, since 9999 already marks a death without a date. In 1 JAN 1 the
  // year has a single digit and the result is 1 x 100 + 1 = 101.
  struct Case {
    const char* value;
    int year, md;
  } cases[] = {
      {"1699/00", 1700, 0},         // the later year is in the next century
      {"10 MAR 1799/00", 1800, 310},
      {"1750/51", 1751, 0},
      {"31 DEC 1850", 1850, 1231},  // day 31
      {"31 JAN 1850", 1850, 131},
      {"1 JAN 1", 1, 101},
      {"9998", 9998, 0},
  };
  for (const auto& c : cases) {
    // Starting from zero each time keeps one case's result from passing for the next one's.
    kinbuild::YearMonthDay d{};
    std::string why;
    EXPECT_TRUE(kinbuild::ParseGedcomDate(c.value, d, why)) << c.value << ": " << why;
    EXPECT_EQ(d.year, c.year) << c.value;
    EXPECT_EQ(d.md, c.md) << c.value;
  }
}

}  // namespace
