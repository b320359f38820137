// Display forms of names and dates: formatters that take the values they
// show and return fixed-width texts. Callers store them where the screens and
// reports read them (rel.DisplayName, rel.datetext).
#pragma once

#include <string>
#include <string_view>

#include "database/name_file.h"

namespace relationship {

// 60 characters: the person's given names, one blank, the surname. surname is
// the one to show (SurnameInUse, cut or padded to 20: the record's own or
// another, such as a married name); empty takes the record's own.
std::string FormatNameGivenFirst(const database::NameRecord& person, std::string_view surname = {});
// 60 characters: the surname, comma, blank, the given names; surname as above.
std::string FormatNameSurnameFirst(const database::NameRecord& person, std::string_view surname = {});
// 11 characters: day, month abbreviation, year of year yr and month x 100 + day
// md; blank when both are 0.
std::string FormatDateDMY(int yr, int md);

}  // namespace relationship
