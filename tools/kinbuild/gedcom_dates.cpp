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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
    } else if (c == '.' && i > 0 && i + 1 < v.size() && IsDigit(v[i - 1]) && IsDigit(v[i + 1])) {
      cur += c;  // "14.11.1931": a numeric date
    } else if (c != '.') {  // "ABT." and "B.C." read as ABT and BC
      cur += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
  }
  flush();
  return w;
}

constexpr const char* kMonthWords[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                       "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// The month a word of a phrase names (a whole English name, its first three
// letters, or SEPT), or 0.
int PhraseMonth(std::string_view w) {
  for (int m = 0; m < 12; m++)
    if (w == kMonthWords[m] || w == std::string_view(kMonthWords[m], 3)) return m + 1;
  return w == "SEPT" ? 9 : 0;
}

// A date written out as words: "Sunday, 28th March 1965", "28th of March,
// 1965", "March 28, 1965", "spring 1850". It must hold exactly one year (three
// or four digits), at most one month name and one day (1-31, "28th" too), and a
// day only with a month; other words are passed over. False when anything is
// ambiguous: two years or days, a number with letters, a year before the era.
bool ReadPhrase(std::string_view value, int& year, int& month, int& day) {
  year = month = day = 0;
  int years = 0, months = 0, days = 0;
  std::string w;
  auto word = [&]() -> bool {
    if (w.empty()) return true;
    size_t digits = 0;
    while (digits < w.size() && w[digits] >= '0' && w[digits] <= '9') digits++;
    const std::string_view rest = std::string_view(w).substr(digits);
    bool ok = true;
    if (digits > 0 && rest.empty() && digits >= 3 && digits <= 4) {
      year = Number(w);
      years++;
    } else if (digits > 0 && digits <= 2 && (rest.empty() || rest == "ST" || rest == "ND" || rest == "RD" || rest == "TH")) {
      day = Number(std::string_view(w).substr(0, digits));
      days++;
      ok = day >= 1 && day <= 31;
    } else if (digits > 0 || w.find_first_of("0123456789") != std::string::npos) {
      ok = false;  // a number run into letters: no telling what it is
    } else if (int m = PhraseMonth(w); m != 0) {
      month = m;
      months++;
    } else {
      ok = w != "BC" && w != "BCE";
    }
    w.clear();
    return ok;
  };
  for (char c : value) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '.') continue;  // "B.C." reads as BC
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || u >= 0x80) {
      w += c;
    } else if (c >= 'a' && c <= 'z') {
      w += static_cast<char>(c - 32);
    } else if (!word()) {
      return false;
    }
  }
  if (!word()) return false;
  if (years != 1 || months > 1 || days > 1 || (days == 1 && months == 0)) return false;
  return year >= 1 && year <= 9998;
}

// The date in out when the database can hold its year; why says otherwise.
bool HeldDate(long year, int month, int day, YearMonthDay& out, std::string& why) {
  if (year < 1 || year > 9998) {
    why = "year " + std::to_string(year) + " is outside 1-9998";
    return false;
  }
  out.year = static_cast<int16_t>(year);
  out.md = static_cast<int16_t>(month * 100 + day);
  return true;
}

enum class Numeric { none, read, ambiguous, bad };

// A date written as three numbers: "14/11/1931", "11/14/1931", "14.11.1931",
// or year first as "1931-11-14". Day and month can be told apart only when
// one of the two is above 12 (or both are the same), or the year comes first.
Numeric NumericDate(std::string_view w, long& year, int& month, int& day) {
  size_t a = w.find_first_of("/.-");
  if (a == std::string_view::npos) return Numeric::none;
  const char sep = w[a];
  size_t b = w.find(sep, a + 1);
  if (b == std::string_view::npos || w.find_first_of("/.-", b + 1) != std::string_view::npos) return Numeric::none;
  std::string_view p[3] = {w.substr(0, a), w.substr(a + 1, b - a - 1), w.substr(b + 1)};
  for (std::string_view x : p)
    if (!AllDigits(x)) return Numeric::none;
  if (p[0].size() == 4 && p[1].size() <= 2 && p[2].size() <= 2) {
    year = Number(p[0]);
    month = Number(p[1]);
    day = Number(p[2]);
  } else if (p[0].size() <= 2 && p[1].size() <= 2 && (p[2].size() == 3 || p[2].size() == 4)) {
    const int x = Number(p[0]), y = Number(p[1]);
    year = Number(p[2]);
    if (x <= 12 && y <= 12 && x != y) return Numeric::ambiguous;
    day = x > 12 ? x : y;
    month = x > 12 ? y : x;
  } else {
    return Numeric::none;
  }
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 ? Numeric::read : Numeric::bad;
}

// The standard forms. form is set when the failure lies in the words (which a
// phrase may still explain), not in a date that can be read but not held.
bool ParseStandardDate(std::string_view value, YearMonthDay& out, std::string& why, bool& form) {
  why.clear();
  form = true;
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
      form = false;
      return false;
    }
    i++;
  } else if (i < w.size()) {
    // The newer standard names the calendar with a plain word.
    const std::string& e = w[i];
    const Calendar named = e == "GREGORIAN" ? Calendar::gregorian
                           : e == "JULIAN"  ? Calendar::julian
                           : e == "HEBREW"  ? Calendar::hebrew
                           : e == "FRENCH_R" ? Calendar::french
                                             : Calendar::unknown;
    if (named != Calendar::unknown) {
      cal = named;
      i++;
    }
  }
  // The date itself ends at the range word, if any; the rest is not needed.
  size_t end = i;
  while (end < w.size() && !OneOf(kRangeEnds, w[end])) end++;
  const std::span<const std::string> d(w.data() + i, end - i);
  if (!d.empty() && (d.back() == "BC" || d.back() == "BCE")) {
    why = "a year before the common era";
    form = false;
    return false;
  }
  if (d.empty() || d.size() > 3) {
    why = value.empty() ? "no date" : "no date in \"" + std::string(value) + "\"";
    return false;
  }
  int month = 0, day = 0;
  long year = 0;
  if (d.size() == 1 && (cal == Calendar::gregorian || cal == Calendar::julian)) {
    switch (NumericDate(d[0], year, month, day)) {
      case Numeric::read:
        why = "the numeric date " + d[0] + " read as " + std::to_string(day) + " " +
              kGregorianMonths[month - 1].name + " " + std::to_string(year);
        form = false;
        return HeldDate(year, month, day, out, why);
      case Numeric::ambiguous:
        why = "the numeric date " + d[0] + " could be day/month or month/day";
        form = false;
        return false;
      case Numeric::bad:
        why = "the numeric date " + d[0] + " gives no day and month";
        form = false;
        return false;
      case Numeric::none:
        break;
    }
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
    // "20 MAR": the words end with a month, and the year is what is missing.
    const bool monthlast = FindMonth(kGregorianMonths, yw) || FindMonth(kHebrewMonths, yw) || FindMonth(kFrenchMonths, yw);
    why = (monthlast ? "no year in \"" : "no date in \"") + std::string(value) + "\"";
    return false;
  }
  year = Number(yw);
  if (dual >= 0) year = year - year % 100 + dual + (dual < year % 100 ? 100 : 0);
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
      form = false;
      return false;
    }
    long j = cal == Calendar::hebrew ? HebrewToJdn(static_cast<int>(year), month ? month : 1, day ? day : 1)
                                     : FrenchToJdn(year, month ? month : 1, day ? day : 1);
    if (j < 0) {
      why = "Hebrew date cannot be converted";
      form = false;
      return false;
    }
    long gy, gm, gd;
    JdnToGregorian(j, gy, gm, gd);
    year = gy;
    month = month ? static_cast<int>(gm) : 0;
    day = day ? static_cast<int>(gd) : 0;
  }
  form = false;
  return HeldDate(year, month, day, out, why);
}

}  // namespace

bool ParseGedcomDate(std::string_view value, YearMonthDay& out, std::string& why) {
  bool form = false;
  if (ParseStandardDate(value, out, why, form)) return true;
  int year, month, day;
  if (!form || value.find("@#D") != std::string_view::npos || !ReadPhrase(value, year, month, day)) return false;
  std::string as = (day ? std::to_string(day) + " " : "") +
                   (month ? std::string(kGregorianMonths[month - 1].name) + " " : "") +
                   std::to_string(year);
  why = "the phrase \"" + std::string(value) + "\" read as " + as;
  out.year = static_cast<int16_t>(year);
  out.md = static_cast<int16_t>(month * 100 + day);
  return true;
}

}  // namespace kinbuild
