// Report titles: StartReport opens each pass of a report with the first page's
// top blank lines, its title lines and the heading block. Later pages carry
// only the heading block (page_engine.h).
//
// Summary title (Surname, Descendant, Ancestor and the Relative summary's
// generation reports):
//   suite line   "Kinfolio" centred, today's date ending at the body's edge
//   report line  "<kind> Summary Report" centred, with " for" when a root line follows
//   root line    wanted on base C and for every relationship summary: the root's
//                name, after "Descendants of", "Ancestors of" or "Relatives of"
//                on the Surname summary
// Relative table title: "Kinfolio: Relative Table", "For:" and the root's name,
// "Date Produced: " and today; a later strip of the table has four empty lines
// in their place.
#pragma once

#include <string>

namespace pages {

// The root's name, given names first, as its first 52 characters; blank when
// the relative work file names no individual of the NAME file.
std::string RootName();
// The text of a summary title's root line (255 characters) for the root's
// name: after "Descendants of", "Ancestors of" or "Relatives of" on the
// Surname summary, alone on the others.
std::string RootLineText(bool surnamerep, const std::string& name);

// Starts a pass: page side, blanktop empty lines, the title lines and the
// heading block. Reads reportkind ("Relative" is the table), repoffset,
// bodywidth, the summary base and the relative work file's root.
void StartReport();

}  // namespace pages
