// The GEDCOM version a file's header declares (HEAD, GEDC, VERS).
#pragma once

#include <string_view>

namespace kinbuild {

// True when the header's GEDC VERS is 7 or later: such a file is UTF-8
// whether or not it says so, for the newer standard has no CHAR line.
bool DeclaresVersion7(std::string_view text);

}  // namespace kinbuild
