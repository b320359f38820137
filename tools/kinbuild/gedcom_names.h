// Names of GEDCOM individuals: "Given /Surname/ suffix", with GIVN and SURN
// lines winning over the parts of the value, into the NAME file's fields.
#pragma once

#include <string>
#include <string_view>

#include "tools/kinbuild/messages.h"

namespace kinbuild {

// The given names and surname of a NAME value (the suffix goes after the
// given names; without slashes everything is given names), blanks collapsed.
void SplitGedcomName(std::string_view value, std::string& given, std::string& surname);

// A name part as its field holds it: CP437, blanks collapsed (a double blank
// ends a name), cut to width without a trailing blank.
std::string NameField(std::string_view utf8, size_t width, int line, Messages& msgs);

// The text with blanks, tabs and line breaks collapsed to single blanks and
// none at either end.
std::string CollapsedBlanks(std::string_view s);

}  // namespace kinbuild
