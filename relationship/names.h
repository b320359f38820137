// Relationship codes: what the second individual is to the first, from the
// two generation levels of their relationship.
#pragma once

#include <string>

namespace relationship {

// The 15-character code for generation levels agl and rgl, counted under civil
// law when civilrules is non-zero, else common law; sex is the second
// individual's ("M" male, anything else female). Both levels 0 give blanks.
std::string NameRelationship(int agl, int rgl, char sex, int civilrules);

}  // namespace relationship
