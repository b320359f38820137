// Report output made readable, for the page and report tests.
#pragma once

#include <string>

namespace kintest {

// Report bytes as text lines: split at line_end, a form feed shown as "<FF>",
// the other control bytes as "<n>", and the trailing blanks of a line as "{n}".
std::string Render(const std::string& bytes, const std::string& line_end = "\r\n");

// "" when equal, else both texts line by line, numbered, with "!" before each
// line that differs.
std::string PageDiff(const std::string& expected, const std::string& actual);

}  // namespace kintest
