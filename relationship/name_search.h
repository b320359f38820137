// Finding individuals by name: the search behind F3 at the calculator's ID
// prompts, and the window over the calculator panel that lists its matches.
#pragma once

#include <string_view>
#include <vector>

namespace relationship {

// IDs 1..npersons, in ID order, whose name (given names, a blank, the
// surname) contains text, letter case and accents ignored, as kinbuild find
// compares them. text is CP437; its blank runs count as one blank and blanks
// at either end are dropped. Reads the NAME file held in memory and leaves
// the current record as it is.
std::vector<int> FindNames(std::string_view text);

// Runs the name search over the calculator: "Find Name=" on the message line,
// then the window of matches. True with id the individual taken by Enter;
// false on Esc. Either way the screen is as it was before.
bool NameSearch(int& id);

}  // namespace relationship
