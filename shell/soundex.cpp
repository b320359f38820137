// Surname sound code.
//
// Rules of this code, which differ from the census ones on purpose:
// - non-letters before the first letter are skipped; the first non-letter
//   after it ends the name (a double surname is coded from its first part);
// - after the first letter, the accented letters of codes 130-162 count as
//   "A" (before it they are skipped like any non-letter);
// - a letter equal to the one before is skipped;
// - the first letter's own digit is remembered, so a following letter with
//   the same digit is not coded;
// - letters of digit 0 neither give a digit nor separate two equal digits.
#include "shell/soundex.h"

namespace shell {

std::string SurnameCode(std::string_view name, int len) {
  std::string code = "0000";
  int j = 1;      // next code position
  int last = 0;   // number of the previous letter
  int prev = 0;   // previous code digit
  const int n = len < static_cast<int>(name.size()) ? len : static_cast<int>(name.size());
  for (int p = 0; p < n; p++) {
    int d = static_cast<unsigned char>(name[p]) - 64;
    if (d > 26) d -= 32;  // lower case
    if (j > 1 && d > 33 && d < 67) d = 1;  // an accented letter counts as A
    if (d < 1 || d > 26) {
      if (j == 1) continue;
      break;
    }
    if (j == 1) code[0] = static_cast<char>('A' + d - 1);
    if (d == last) continue;
    last = d;
    const int digit = kSndxDigits[d - 1] - '0';
    if (j == 1) {
      prev = digit;
      j = 2;
      continue;
    }
    if (digit == 0 || digit == prev) continue;
    code[j - 1] = static_cast<char>('0' + digit);
    prev = digit;
    if (++j >= 5) break;
  }
  return code;
}

}  // namespace shell
