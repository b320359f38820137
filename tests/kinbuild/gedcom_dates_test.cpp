// GEDCOM dates into year and month x 100 + day: every form in dates.ged,
// through the whole import, and the words the parser must refuse.
#include <gtest/gtest.h>

#include "tests/kinbuild/gedcom_fixture.h"
#include "tools/kinbuild/gedcom_dates.h"

namespace {

TEST(GedcomDates, EveryFormOfDatesGed) {
  kintest::Imported i = kintest::ImportFixture("dates.ged");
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
  EXPECT_EQ(i.msgs.lines.size(), 4u) << i.AllReports();
  // The phrase, the year before the era and the unknown month: counted for the summary.
  EXPECT_EQ(kinbuild::UnreadDatesLine(i.r), "3 dates could not be read and are not recorded.");
}

// A date written out in words is read when it leaves no doubt, with a note.
TEST(GedcomDates, PhrasesThatWriteADateOut) {
  struct Case {
    const char* value;
    int year, md;
  } cases[] = {
      {"Sunday, 28th March 1965", 1965, 328},
      {"28th of March, 1965", 1965, 328},
      {"March 28, 1965", 1965, 328},
      {"the 1st of Sept. 1801", 1801, 901},
      {"(2nd December 1850)", 1850, 1202},
      {"March of 1965", 1965, 300},
      {"spring 1850", 1850, 0},
      {"ABT 1850 in the parish", 1850, 0},
      {"FOO 1850", 1850, 0},
      {"1850?", 1850, 0},
  };
  for (const Case& c : cases) {
    kinbuild::YearMonthDay d{};
    std::string why;
    ASSERT_TRUE(kinbuild::ParseGedcomDate(c.value, d, why)) << c.value << ": " << why;
    EXPECT_EQ(d.year, c.year) << c.value;
    EXPECT_EQ(d.md, c.md) << c.value;
    EXPECT_EQ(why.rfind(std::string("the phrase \"") + c.value + "\" read as ", 0), 0u) << why;
  }
  kinbuild::YearMonthDay d{};
  std::string why;
  ASSERT_TRUE(kinbuild::ParseGedcomDate("Sunday, 28th March 1965", d, why));
  EXPECT_EQ(why, "the phrase \"Sunday, 28th March 1965\" read as 28 MAR 1965");

  kintest::Imported i = kintest::Import(kintest::Bytes(
      "0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE 28th of March, 1965\n1 DEAT\n2 DATE when the war ended\n0 TRLR\n"));
  ASSERT_TRUE(i.ok) << i.error;
  EXPECT_EQ(i.Person(1).birthyr, 1965);
  EXPECT_TRUE(i.Reported("line 4: birth date: the phrase \"28th of March, 1965\" read as 28 MAR 1965")) << i.AllReports();
  EXPECT_EQ(kinbuild::UnreadDatesLine(i.r), "1 date could not be read and is not recorded.");
}

// Three numbers are a date when only one reading is possible: a day above
// 12, the same number twice, or the year first; the warning says how it was
// read, or why it was not.
TEST(GedcomDates, NumericDatesThatCanOnlyBeReadOneWay) {
  struct Case {
    const char* value;
    int year, md;  // year 0: not read
    const char* why;
  } cases[] = {
      {"14/11/1931", 1931, 1114, "the numeric date 14/11/1931 read as 14 NOV 1931"},
      {"11/14/1931", 1931, 1114, "the numeric date 11/14/1931 read as 14 NOV 1931"},
      {"14.11.1931", 1931, 1114, "the numeric date 14.11.1931 read as 14 NOV 1931"},
      {"ABT 1931-11-14", 1931, 1114, "the numeric date 1931-11-14 read as 14 NOV 1931"},
      {"5/5/1931", 1931, 505, "the numeric date 5/5/1931 read as 5 MAY 1931"},
      {"05/06/1931", 0, 0, "the numeric date 05/06/1931 could be day/month or month/day"},
      {"14/13/1931", 0, 0, "the numeric date 14/13/1931 gives no day and month"},
      {"1931-13-01", 0, 0, "the numeric date 1931-13-01 gives no day and month"},
      {"20 MAR", 0, 0, "no year in \"20 MAR\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    kinbuild::YearMonthDay d{};
    std::string why;
    EXPECT_EQ(kinbuild::ParseGedcomDate(c.value, d, why), c.year != 0);
    EXPECT_EQ(why, c.why);
    if (c.year != 0) {
      EXPECT_EQ(d.year, c.year);
      EXPECT_EQ(d.md, c.md);
    }
  }
  kintest::Imported i = kintest::Import(kintest::Bytes(
      "0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE 14/11/1931\n1 DEAT\n2 DATE 05/06/1990\n0 TRLR\n"));
  ASSERT_TRUE(i.ok) << i.error;
  EXPECT_EQ(i.AllReports(),
            "line 4: birth date: the numeric date 14/11/1931 read as 14 NOV 1931\n"
            "line 6: death date: the numeric date 05/06/1990 could be day/month or month/day; not recorded\n");
}

// The newer standard names a calendar with a plain word instead of an escape.
TEST(GedcomDates, CalendarsNamedByAWord) {
  struct Case {
    const char* value;
    int year, md;
  } cases[] = {
      {"GREGORIAN 20 MAR 1900", 1900, 320},
      {"ABT JULIAN 1 JAN 1700", 1700, 101},
      {"HEBREW 1 NSN 5620", 1860, 324},
      {"FRENCH_R 1 VEND 1", 1792, 922},
  };
  for (const Case& c : cases) {
    kinbuild::YearMonthDay d{};
    std::string why;
    EXPECT_TRUE(kinbuild::ParseGedcomDate(c.value, d, why)) << c.value << ": " << why;
    EXPECT_EQ(why, "") << c.value;
    EXPECT_EQ(d.year, c.year) << c.value;
    EXPECT_EQ(d.md, c.md) << c.value;
  }
}

TEST(GedcomDates, WordsThatAreNoDate) {
  const char* cases[] = {"",          "ABT",          "12 MAR",     "32 MAR 1850", "1850/2x",  "MAR 10000",
                         "0",         "@#DROMAN@ 5",  "1 2 3 1850", "12 0 1850",
                         // phrases that leave a doubt
                         "1850 or 1851", "12/03/1965", "2nd or 3rd March 1850", "March or April 1850",
                         "28 1965 sometime", "1850x", "ref12 1965", "the year of the comet", "44 B.C. or so",
                         "@#DHEBREW@ in the spring of 5620"};
  for (const char* v : cases) {
    kinbuild::YearMonthDay d{};
    std::string why;
    EXPECT_FALSE(kinbuild::ParseGedcomDate(v, d, why)) << v;
    EXPECT_FALSE(why.empty()) << v;
  }
}

// The edges of the forms that hold: a dual year across a century or with two
// equal parts, the last day of a month, the sixth complementary day of the
// French Republican calendar, the first and last years the file can hold.
TEST(GedcomDates, EdgesThatHold) {
  struct Case {
    const char* value;
    int year, md;
  } cases[] = {
      {"1699/00", 1700, 0},         // the later year is in the next century
      {"10 MAR 1799/00", 1800, 310},
      {"1750/51", 1751, 0},
      {"1750/50", 1750, 0},         // both parts alike: the same year, not the next century's
      {"@#DFRENCH R@ 6 COMP 11", 1803, 923},  // the sixth complementary day of a leap year XI
      {"31 DEC 1850", 1850, 1231},  // day 31
      {"31 JAN 1850", 1850, 131},
      {"1 JAN 1", 1, 101},
      {"9998", 9998, 0},
  };
  for (const auto& c : cases) {
    kinbuild::YearMonthDay d{};
    std::string why;
    EXPECT_TRUE(kinbuild::ParseGedcomDate(c.value, d, why)) << c.value << ": " << why;
    EXPECT_EQ(why, "") << c.value << ": a standard form, not read as a phrase";
    EXPECT_EQ(d.year, c.year) << c.value;
    EXPECT_EQ(d.md, c.md) << c.value;
  }
}

}  // namespace
