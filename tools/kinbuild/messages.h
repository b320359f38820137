// The report lines of one kinbuild run: every record or line that could not
// be used, or was read differently from what it declared, with its line number.
#pragma once

#include <string>
#include <vector>

namespace kinbuild {

// Lines listed at most: a damaged or foreign file would give one a line.
constexpr size_t kMaxListed = 100;

struct Messages {
  std::vector<std::string> lines;  // "line N: what", in the order found; at most kMaxListed
  int more = 0;                    // found after the listed ones
};

// Adds "line N: text" (just text when line is 0), or counts it once
// kMaxListed are held.
inline void Report(Messages& msgs, int line, const std::string& text) {
  if (msgs.lines.size() >= kMaxListed) {
    msgs.more++;
    return;
  }
  msgs.lines.push_back(line > 0 ? "line " + std::to_string(line) + ": " + text : text);
}

}  // namespace kinbuild
