// The listing of individuals that the relative work file lists more than once,
// each with every one of its relationships and lineages; it follows the Total
// line of a Descendant or Ancestor summary's first pass when asked for.
#pragma once

namespace reports {

// Writes the listing through the page engine. Not written yet: writes nothing.
void PrintDuplicates();

}  // namespace reports
