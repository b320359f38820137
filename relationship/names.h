// Relationship codes: what the second individual is to the first, from the
// generation levels rel.AGL and rel.RGL.
#pragma once

namespace relationship {

// Writes the code of rel.AGL/rel.RGL under rel.CivilRules into rel.RelText,
// which the caller has blanked; the word's sex is that of the NAME record read
// last ("M" male, anything else female). Both levels 0 leave it blank.
void NameRelationship();

}  // namespace relationship
