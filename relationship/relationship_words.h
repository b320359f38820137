// Relationships in English words: what the second individual is to the
// first, from the same two generation levels, sex and counting rule as the
// code (NameRelationship), for the places where a person reads the answer.
#pragma once

#include <string>
#include <string_view>

namespace relationship {

// "same person" for both levels 0; "father", "2nd great-grandmother",
// "great-uncle", "second cousin three times removed", under civil law
// "cousin in the fifth degree". sex "M" gives the male word, anything else the
// female word, as in the code. Lower case, ASCII.
std::string RelationshipWords(int agl, int rgl, char sex, int civilrules);

// The same words without a sex, for the sex-neutral codes of the Relative
// table: "child", "2nd great-grandparent", "sibling", where English has no
// such word both ("niece or nephew", "great-aunt or great-uncle"); cousins
// and "same person" as above.
std::string NeutralRelationshipWords(int agl, int rgl, int civilrules);

// The words for a pair without a common ancestor.
constexpr std::string_view kNoRelationWords = "no relation";

}  // namespace relationship
