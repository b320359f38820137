// Surname sound codes: the table's letters, the rules for repeated digits,
// accented letters, the end of a name and the examined length.
#include "shell/soundex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SndxCase {
  const char* name;  // the surname as stored (CP437 bytes)
  int len;           // characters that may be examined
  const char* code;
};

constexpr SndxCase kCases[] = {
    {.name = "Pfister", .len = 20, .code = "P236"},      // f shares the first letter's digit
    {.name = "Ashcraft", .len = 20, .code = "A261"},     // h does not separate s and c
    {.name = "Tymczak", .len = 20, .code = "T520"},      // the vowel between z and k separates nothing
    {.name = "Lee", .len = 20, .code = "L000"},
    {.name = "Lloyd", .len = 20, .code = "L300"},        // a repeated letter counts once
    {.name = "Robert", .len = 20, .code = "R163"},
    {.name = "Rupert", .len = 20, .code = "R163"},
    {.name = "Washington", .len = 20, .code = "W252"},   // stops after three digits
    {.name = "mcdonald", .len = 20, .code = "M235"},     // lower case gives the same code, upper-case letter
    {.name = "McDonald", .len = 20, .code = "M235"},
    {.name = "", .len = 20, .code = "0000"},
    {.name = "                    ", .len = 20, .code = "0000"},
    {.name = "  12-Smith", .len = 20, .code = "S530"},   // leading non-letters are skipped
    {.name = "Smith-Jones", .len = 20, .code = "S530"},  // a hyphen ends the name
    {.name = "O'Brien", .len = 20, .code = "O000"},      // so does an apostrophe
    {.name = "Van Buren", .len = 20, .code = "V500"},    // and a blank
    {.name = "M\x82ller", .len = 20, .code = "M460"},    // e acute after the first letter counts as A
    {.name = "B\xa2r", .len = 20, .code = "B600"},       // o acute likewise
    {.name = "Z\xa3ri", .len = 20, .code = "Z000"},      // u acute (163) is past the range: ends the name
    {.name = "\x82mile", .len = 20, .code = "M400"},     // an accented first letter is skipped
    {.name = "[Smith]", .len = 20, .code = "S530"},      // codes between the cases are not letters
    {.name = "Smith", .len = 3, .code = "S500"},         // only len characters are examined
    {.name = "Smith", .len = 0, .code = "0000"},
    {.name = "                    Abernathy", .len = 20, .code = "0000"},  // the letters lie past 20
};

TEST(SurnameCode, CodesFromTheTable) {
  for (const SndxCase& c : kCases)
    EXPECT_EQ(shell::SurnameCode(c.name, c.len), c.code) << "name \"" << c.name << "\" len " << c.len;
}

}  // namespace
