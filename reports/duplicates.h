// The listing of individuals that the relative work file lists more than once,
// each with every one of its relationships and lineages; it follows the Total
// line of a Descendant or Ancestor summary's first pass when asked for.
#pragma once

namespace reports {

// Writes, through the page engine, the count of such individuals and, in ID
// order, each selected one (dupfirst) with one RELATION line per listing in
// the order of its chain: the relationship code under the rules in force and
// the lineage. The column heading is blanked for the pages that follow.
void PrintDuplicates();

}  // namespace reports
