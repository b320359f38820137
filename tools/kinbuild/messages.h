// The report lines of one kinbuild run: every record or line that could not
// be used, or was read differently from what it declared, with its line number.
#pragma once

#include <string>
#include <vector>

namespace kinbuild {

struct Messages {
  std::vector<std::string> lines;  // "line N: what", in the order found
};

// Adds "line N: text" (just text when line is 0).
inline void Report(Messages& msgs, int line, const std::string& text) {
  msgs.lines.push_back(line > 0 ? "line " + std::to_string(line) + ": " + text : text);
}

}  // namespace kinbuild
