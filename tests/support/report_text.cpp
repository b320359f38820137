/*
 * Makes report bytes and page texts readable in test output: Render passes each report line
 * through Shown, which spells out what would be invisible, and PageDiff sets two texts side by
 * side line by line.
 */
#include "tests/support/report_text.h"

#include <sstream>
#include <vector>

namespace kintest {

// Spaces alone count as trailing blanks, not tabs: "AB" and two spaces gives "AB{2}", three spaces
// alone give "{3}".
static std::string Shown(const std::string& line) {
  std::string out;
  size_t end = line.find_last_not_of(' ');
  size_t keep = end == std::string::npos ? 0 : end + 1;
  for (size_t i = 0; i < keep; i++) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\f')
      out += "<FF>";
    else if (c < 32)
      out += "<" + std::to_string(c) + ">";
    else
      out += line[i];
  }
  if (keep < line.size()) out += "{" + std::to_string(line.size() - keep) + "}";
  return out;
}

std::string Render(const std::string& bytes, const std::string& line_end) {
  std::string out;
  size_t start = 0;
  for (;;) {
    size_t at = bytes.find(line_end, start);
    if (at == std::string::npos) break;
    out += Shown(bytes.substr(start, at - start)) + "\n";
    start = at + line_end.size();
  }
  // A last piece without line_end is shown as a full line too; bytes that end in line_end add no
  // empty line.
  if (start < bytes.size()) out += Shown(bytes.substr(start)) + "\n";
  return out;
}

static std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string PageDiff(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::vector<std::string> e = Lines(expected), a = Lines(actual);
  std::ostringstream out;
  out << "line  expected | actual\n";
  for (size_t i = 0; i < e.size() || i < a.size(); i++) {
    std::string x = i < e.size() ? e[i] : "<none>", y = i < a.size() ? a[i] : "<none>";
    out << (x == y ? "  " : "! ") << (i + 1) << "  " << x;
    if (x != y) out << "  |  " << y;
    out << "\n";
  }
  return out.str();
}

}  // namespace kintest
