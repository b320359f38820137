// The Latin form of characters CP437 lacks, for the scripts a GEDCOM file
// commonly holds, without building ICU's transliterator: Cyrillic by a
// transform of its own (a common romanisation: Яковлев is "Yakovlev"), and
// Latin letters CP437 lacks, combining marks, Greek, Hebrew, Arabic, kana and
// common punctuation by a table made from ICU at build time
// (latin_tables/script_latin_gen.cpp), which gives what ICU gives.
#pragma once

#include <string>

namespace kinbuild {

// The Latin form of run (composed UTF-16): what the transform and the table
// know is written by them, every stretch of other characters by general (ICU's
// transliteration), which is so called only when such a character is met.
std::u16string LatinForm(const std::u16string& run, std::u16string (*general)(const std::u16string&));

}  // namespace kinbuild
