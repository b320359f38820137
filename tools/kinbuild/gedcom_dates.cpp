// GEDCOM date parsing and calendar conversion.
#include "tools/kinbuild/gedcom_dates.h"

#include <unicode/ucal.h>

#include <array>
#include <span>
#include <vector>

namespace kinbuild {

namespace {

enum class Calendar { gregorian, julian, hebrew, french, unknown };

struct MonthName {
  const char* name;
  int month;  // 1-based in its calendar
};

constexpr MonthName kGregorianMonths[] = {{"JAN", 1}, {"FEB", 2}, {"MAR", 3}, {"APR", 4},
                                          {"MAY", 5}, {"JUN", 6}, {"JUL", 7}, {"AUG", 8},
                                          {"SEP", 9}, {"OCT", 10}, {"NOV", 11}, {"DEC", 12}};
constexpr MonthName kFrenchMonths[] = {{"VEND", 1}, {"BRUM", 2},  {"FRIM", 3},  {"NIVO", 4}, {"PLUV", 5},
                                       {"VENT", 6}, {"GERM", 7},  {"FLOR", 8},  {"PRAI", 9}, {"MESS", 10},
                                       {"THER", 11}, {"FRUC", 12}, {"COMP", 13}};
// Hebrew months in GEDCOM's order, Tishri first; ADR is Adar I in a leap year.
constexpr MonthName kHebrewMonths[] = {{"TSH", 1}, {"CSH", 2}, {"KSL", 3},  {"TVT", 4},  {"SHV", 5},
                                       {"ADR", 6}, {"ADS", 7}, {"NSN", 8},  {"IYR", 9},  {"SVN", 10},
                                       {"TMZ", 11}, {"AAV", 12}, {"ELL", 13}};

// Words before a date that qualify it without changing it.
constexpr const char* kQualifiers[] = {"ABT", "ABOUT", "CAL", "EST", "BEF", "BEFORE", "AFT", "AFTER",
                                       "INT", "CIRCA", "CA", "C", "BET", "FROM", "TO"};
// Words that start the second date of a range.
constexpr const char* kRangeEnds[] = {"AND", "TO", "-"};

template <size_t N>
int FindMonth(const MonthName (&table)[N], std::string_view w) {
  for (const MonthName& m : table)
    if (w == m.name) return m.month;
  return 0;
}

template <size_t N>
bool OneOf(const char* const (&table)[N], std::string_view w) {
  for (const char* t : table)
    if (w == t) return true;
  return false;
}

bool AllDigits(std::string_view w) {
  if (w.empty()) return false;
  for (char c : w)
    if (c < '0' || c > '9') return false;
  return true;
}

int Number(std::string_view w) {
  int v = 0;
  for (char c : w) v = v * 10 + (c - '0');
  return v;
}

// Julian day number of a proleptic Gregorian date, and back.
long GregorianToJdn(long y, long m, long d) {
  long a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
  return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}
void JdnToGregorian(long j, long& y, long& m, long& d) {
  long a = j + 32044, b = (4 * a + 3) / 146097, c = a - 146097 * b / 4;
  long dd = (4 * c + 3) / 1461, e = c - 1461 * dd / 4, mm = (5 * e + 2) / 153;
  d = e - (153 * mm + 2) / 5 + 1;
  m = mm + 3 - 12 * (mm / 10);
  y = 100 * b + dd - 4800 + mm / 10;
}

// French Republican years with a sixth complementary day: III, VII and XI as
// kept while the calendar was in use, every fourth year after that.
bool FrenchLeap(long y) { return y == 3 || y == 7 || y == 11 || (y > 14 && y % 4 == 0); }

long FrenchToJdn(long y, long m, long d) {
  long j = GregorianToJdn(1792, 9, 22);  // 1 Vendemiaire I
  for (long k = 1; k < y; k++) j += FrenchLeap(k) ? 366 : 365;
  return j + (m - 1) * 30 + (d - 1);
}

// Julian day number of a Hebrew date through ICU's Hebrew calendar; -1 on failure.
long HebrewToJdn(int y, int m, int d) {
  UErrorCode err = U_ZERO_ERROR;
  UCalendar* cal = ucal_open(u"UTC", -1, "en@calendar=hebrew", UCAL_DEFAULT, &err);
  if (U_FAILURE(err)) return -1;
  bool leap = (7 * y + 1) % 19 < 7;
  // ICU numbers Tishri 0 .. Elul 12 with Adar I at 5 only in leap years.
  int icu = m <= 5 ? m - 1 : m == 6 ? (leap ? 5 : 6) : m - 1;
  ucal_clear(cal);
  ucal_set(cal, UCAL_YEAR, y);
  ucal_set(cal, UCAL_MONTH, icu);
  ucal_set(cal, UCAL_DATE, d);
  long j = ucal_get(cal, UCAL_JULIAN_DAY, &err);
  ucal_close(cal);
  return U_FAILURE(err) ? -1 : j;
}

std::vector<std::string> Words(std::string_view v) {
  std::vector<std::string> w;
  w.reserve(8);
  std::string cur;
  auto flush = [&] {
    if (!cur.empty()) w.push_back(cur);
    cur.clear();
  };
  for (size_t i = 0; i < v.size(); i++) {
    char c = v[i];
    if (c == '(') break;  // a phrase: the rest is words for people
    if (c == '@' && v.substr(i, 3) == "@#D") {
      flush();
      size_t e = v.find('@', i + 1);
      if (e == std::string_view::npos) e = v.size() - 1;
      for (size_t k = i; k <= e; k++) cur += static_cast<char>(v[k] >= 'a' && v[k] <= 'z' ? v[k] - 32 : v[k]);
      flush();
      i = e;
    } else if (c == ' ' || c == '\t' || c == ',' || c == '\n') {
      flush();
    } else if (c != '.') {  // "ABT." and "B.C." read as ABT and BC
      cur += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
  }
  flush();
  return w;
}

}  // namespace

bool ParseGedcomDate(std::string_view value, YearMonthDay& out, std::string& why) {
  why.clear();
  std::vector<std::string> w = Words(value);
  size_t i = 0;
  Calendar cal = Calendar::gregorian;
  while (i < w.size() && OneOf(kQualifiers, w[i])) i++;
  if (i < w.size() && w[i].rfind("@#D", 0) == 0) {
    const std::string& e = w[i];
    cal = e == "@#DGREGORIAN@" ? Calendar::gregorian
          : e == "@#DJULIAN@"  ? Calendar::julian
          : e == "@#DHEBREW@"  ? Calendar::hebrew
          : e == "@#DFRENCH R@" ? Calendar::french
                                : Calendar::unknown;
    if (cal == Calendar::unknown) {
      why = "calendar " + e + " is not known";
      return false;
    }
    i++;
  }
  // The date itself ends at the range word, if any; the rest is not needed.
  size_t end = i;
  while (end < w.size() && !OneOf(kRangeEnds, w[end])) end++;
  const std::span<const std::string> d(w.data() + i, end - i);
  if (!d.empty() && (d.back() == "BC" || d.back() == "BCE")) {
    why = "a year before the common era";
    return false;
  }
  if (d.empty() || d.size() > 3) {
    why = value.empty() ? "no date" : "no date in \"" + std::string(value) + "\"";
    return false;
  }
  // Year, with an optional dual part "/21".
  std::string yw = d.back();
  int dual = -1;
  if (size_t s = yw.find('/'); s != std::string::npos) {
    if (!AllDigits(yw.substr(s + 1)) || s + 1 == yw.size() || yw.size() - s - 1 > 2) {
      why = "bad year " + yw;
      return false;
    }
    dual = Number(yw.substr(s + 1));
    yw.resize(s);
  }
  if (!AllDigits(yw) || yw.size() > 5) {
    why = "no date in \"" + std::string(value) + "\"";
    return false;
  }
  long year = Number(yw);
  if (dual >= 0) year = year - year % 100 + dual + (dual < year % 100 ? 100 : 0);
  int month = 0, day = 0;
  if (d.size() >= 2) {
    const std::string& mw = d[d.size() - 2];
    month = cal == Calendar::hebrew   ? FindMonth(kHebrewMonths, mw)
            : cal == Calendar::french ? FindMonth(kFrenchMonths, mw)
                                      : FindMonth(kGregorianMonths, mw);
    if (month == 0 && cal != Calendar::hebrew && cal != Calendar::french && AllDigits(mw) && mw.size() <= 2 &&
        Number(mw) > 0) {
      // A month written as a number is kept as written, even one past 12:
      // the database holds it and shows it as "???".
      month = Number(mw);
      if (month > 12) why = "month " + mw + " is no month of the year; kept as written";
    }
    if (month == 0) {
      why = "unknown month " + mw;
      return false;
    }
  }
  if (d.size() == 3) {
    if (!AllDigits(d[0]) || d[0].size() > 2 || Number(d[0]) < 1 || Number(d[0]) > 31) {
      why = "bad day " + d[0];
      return false;
    }
    day = Number(d[0]);
  }
  if (cal == Calendar::hebrew || cal == Calendar::french) {
    if (cal == Calendar::french && (year < 1 || day > 30 || (month == 13 && day > 6))) {
      why = "bad French Republican date";
      return false;
    }
    long j = cal == Calendar::hebrew ? HebrewToJdn(static_cast<int>(year), month ? month : 1, day ? day : 1)
                                     : FrenchToJdn(year, month ? month : 1, day ? day : 1);
    if (j < 0) {
      why = "Hebrew date cannot be converted";
      return false;
    }
    long gy, gm, gd;
    JdnToGregorian(j, gy, gm, gd);
    year = gy;
    month = month ? static_cast<int>(gm) : 0;
    day = day ? static_cast<int>(gd) : 0;
  }
  if (year < 1 || year > 9998) {
    why = "year " + std::to_string(year) + " is outside 1-9998";
    return false;
  }
  out.year = static_cast<int16_t>(year);
  out.md = static_cast<int16_t>(month * 100 + day);
  return true;
}

}  // namespace kinbuild
