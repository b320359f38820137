// Texts for the database: UTF-8 in, CP437 out. A character CP437 has is kept
// (accented Latin letters, ß, æ ...); any other becomes its closest Latin
// letters, so that Cyrillic, Greek and other scripts come out readable: by
// tables made at build time for Han and the common scripts (latin_forms.h),
// through ICU's transliteration for the rest. Greek letters that CP437 holds
// as mathematical signs are transliterated with their words, so a Greek name
// reads evenly.
#pragma once

#include <string>
#include <string_view>

#include "shell/cp437.h"
#include "tools/kinbuild/messages.h"

namespace kinbuild {

// The CP437 form of a UTF-8 text: composed, control characters as blanks.
// A character with no Latin form at all is reported with line and left out.
std::string ToCp437(std::string_view utf8, int line, Messages& msgs);

// The UTF-8 text in composed form (NFC): an accent after its letter, as an
// ANSEL file gives it, joined with the letter as UTF-8 files write it.
std::string ComposedUtf8(std::string_view utf8);

// True when some character of the UTF-8 text has no CP437 byte of its own and
// would go through the transliteration.
bool NeedsLatinForm(std::string_view utf8);

// ToCp437 with blanks collapsed to one and none at either end, as a name or
// place field must be (a double blank ends a name).
std::string FieldText(std::string_view utf8, int line, Messages& msgs);

// The UTF-8 form of CP437 bytes, as a screen shows them.
std::string Cp437ToUtf8(std::string_view cp437);

// The form in which names are compared and sorted (the product's own, so that
// kintally's name search matches as find does).
using shell::FoldText;

}  // namespace kinbuild
