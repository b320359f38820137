// The header's GEDCOM version.
#include "tools/kinbuild/gedcom_version.h"

#include <algorithm>

namespace kinbuild {

// Walks the lines from the top and lets the first VERS under a level-1 GEDC decide.
bool DeclaresVersion7(std::string_view text) {
  bool ingedc = false;
  int records = 0;
  // n also counts the empty line between CR and LF, so a CR LF file is searched for about 100
  // lines.
  for (size_t i = 0, n = 0; i < text.size() && n < 200; n++) {  // the header is near the top
    size_t e = text.find_first_of("\r\n", i);
    if (e == std::string_view::npos) e = text.size();
    std::string_view l = text.substr(i, e - i);
    i = e + 1;
    l.remove_prefix(std::min(l.size(), l.find_first_not_of(" \t")));
    if (l.empty()) continue;
    if (l[0] == '0' && ++records > 1) return false;  // past the header
    if (l.size() < 2 || (l[1] != ' ' && l[1] != '\t')) continue;
    std::string_view rest = l.substr(2);
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    if (l[0] == '1') {
      // Set anew at each level-1 line, so a VERS under SOUR is not taken for the one under GEDC.
      ingedc = rest.substr(0, 4) == "GEDC" && (rest.size() == 4 || rest[4] == ' ' || rest[4] == '\t');
    } else if (l[0] == '2' && ingedc && (rest.substr(0, 5) == "VERS " || rest.substr(0, 5) == "VERS\t")) {
      std::string_view v = rest.substr(5);
      v.remove_prefix(std::min(v.size(), v.find_first_not_of(" \t")));
      size_t d = 0;
      // "5.5.1" gives 5 and "7.0" gives 7; at most three digits are read, so major cannot
      // overflow.
      int major = 0;
      while (d < v.size() && v[d] >= '0' && v[d] <= '9' && d < 3) major = major * 10 + (v[d++] - '0');
      return d > 0 && major >= 7;
    }
  }
  return false;
}

}  // namespace kinbuild
