// Names of GEDCOM individuals: "Given /Surname/ suffix", with GIVN and SURN
// lines winning over the parts of the value, into the NAME file's fields.
#pragma once

#include <string>
#include <string_view>

#include "tools/kinbuild/messages.h"

namespace kinbuild {

// The given names, surname and suffix (what follows the surname) of a NAME
// value; without slashes everything is given names. Blanks collapsed.
void SplitGedcomName(std::string_view value, std::string& given, std::string& surname, std::string& suffix);

// The given names as the name field holds them: the suffix after them.
std::string GivenWithSuffix(const std::string& given, const std::string& suffix);

// A name part as its field holds it: CP437, blanks collapsed (a double blank
// ends a name), cut to width without a trailing blank.
std::string NameField(std::string_view utf8, size_t width, int line, Messages& msgs);

// FieldText's first keep characters, without a trailing blank, with every
// message FieldText gives: a long text is converted a piece at a time, so that
// a value of millions of characters costs no copies of itself.
std::string FieldTextStart(std::string_view utf8, size_t keep, int line, Messages& msgs);

// The text with blanks, tabs and line breaks collapsed to single blanks and
// none at either end.
std::string CollapsedBlanks(std::string_view s);

}  // namespace kinbuild
