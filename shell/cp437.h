// Code page 437, the character set of every text this program keeps: the
// screen grid, the database files and the reports. Only the terminal back-end
// crosses over to Unicode, in both directions: cells are drawn as the glyphs a
// DOS screen shows (control codes 1-31 and 127 included), and characters typed
// on a UTF-8 terminal come back as their CP437 codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// The glyph a DOS screen shows for byte b; byte 0 shows as a blank.
char32_t Cp437ToUnicode(uint8_t b);
// The CP437 byte that shows the code point cp; 0 when CP437 has no such glyph.
uint8_t UnicodeToCp437(char32_t cp);
// A CP437 text as UTF-8 with those glyphs, for output outside the screen: no
// byte of it becomes a control character.
std::string Cp437ToUtf8(std::string_view text);

// The form in which names are compared and sorted: letters in upper case
// without their accents (sharp s as SS, ae as AE), other bytes as they are.
std::string FoldText(std::string_view text);
// FoldText's form of text written at out, which has room for twice its
// length; returns how many bytes were written. A search over many names
// folds them into one buffer instead of making a string per name.
size_t FoldInto(char* out, std::string_view text);

}  // namespace shell
