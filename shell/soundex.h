// Four-character sound code of a surname for the Surname summary's SNDX
// column: the first letter and three digits of the letter-to-digit table.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The letter digits of A to Z, in alphabetical order.
constexpr char kSndxDigits[] = "01230120022455012623010202";

// The code of the surname name (CP437 bytes), examining at most its first
// len characters: "0000" when no letter is found there. Repeated letters,
// vowel separations, accented letters and the end of the name follow the
// rules in soundex.cpp.
std::string SurnameCode(std::string_view name, int len);

}  // namespace shell
