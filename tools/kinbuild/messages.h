// The report lines of one kinbuild run: every record or line that could not
// be used, or was read differently from what it declared, with its line number.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kinbuild {

// Lines listed at most: a damaged or foreign file would give one a line.
constexpr size_t kMaxListed = 100;

struct Messages {
  std::vector<std::string> lines;  // "line N: what", in the order found; at most kMaxListed
  std::vector<int> times;          // by listed line: how often it was found
  int more = 0;                    // found after the listed ones
};

// Adds "line N: text" (just text when line is 0), or counts it once
// kMaxListed are held. The same text for the same line is listed once, with
// how many times it was found ("(26 times)"): a line full of one character
// that cannot be shown is one line of the report.
inline void Report(Messages& msgs, int line, const std::string& text) {
  std::string l = line > 0 ? "line " + std::to_string(line) + ": " + text : text;
  msgs.times.resize(msgs.lines.size(), 1);
  for (size_t k = msgs.lines.size(); k-- > 0;) {
    std::string& listed = msgs.lines[k];
    if (listed.compare(0, l.size(), l) != 0) continue;
    const std::string counted = msgs.times[k] > 1 ? " (" + std::to_string(msgs.times[k]) + " times)" : "";
    if (listed.size() != l.size() + counted.size() || listed.compare(l.size(), std::string::npos, counted) != 0)
      continue;
    listed = l + " (" + std::to_string(++msgs.times[k]) + " times)";
    return;
  }
  if (msgs.lines.size() >= kMaxListed) {
    msgs.more++;
    return;
  }
  msgs.lines.push_back(std::move(l));
  msgs.times.push_back(1);
}

}  // namespace kinbuild
