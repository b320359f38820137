// GEDCOM dates into the database's two numbers: the year, and month x 100 +
// day (0 for what the date does not give).
//
// Forms: "d MON yyyy", "MON yyyy", "yyyy", with ABT, CAL, EST, BEF, AFT or INT
// (followed by a phrase), ranges BET .. AND .. and FROM .. TO .. (the first
// date is taken), dual years such as 1720/21 (the later year: the year by the
// modern New Year), and calendar escapes (or the newer standard's calendar
// words GREGORIAN, JULIAN, HEBREW, FRENCH_R). Gregorian and Julian dates are
// kept as written; Hebrew and French Republican dates become Gregorian dates.
// Three numbers ("14/11/1931", "14.11.1931", "1931-11-14") are read, with a
// note, only where one reading alone is possible.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinbuild {

struct YearMonthDay {
  int16_t year;  // 1..9998
  int16_t md;    // month x 100 + day; either part 0 when not given
};

// True with the date in out; false with why set when value is no date this
// database can hold (a year before the common era or past 9998, words that
// give no date). A month given as a number is kept as written; one past 12 is
// kept too (the database shows it as "???"), with a note in why. Words outside
// the standard forms are read as a phrase that writes a date out ("Sunday,
// 28th March 1965", "spring 1850") when it gives one year and no doubt about
// the day and month, again with a note in why.
bool ParseGedcomDate(std::string_view value, YearMonthDay& out, std::string& why);

}  // namespace kinbuild
