// GEDCOM names.
#include "tools/kinbuild/gedcom_names.h"

#include "tools/kinbuild/cp437_text.h"

namespace kinbuild {

// Cuts a NAME value into its parts and fits a part into a fixed-width field. SplitGedcomName sends
// each part through CollapsedBlanks, while NameField takes its converted text from FieldText.
std::string CollapsedBlanks(std::string_view s) {
  std::string out;
  for (char c : s) {
    bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void SplitGedcomName(std::string_view value, std::string& given, std::string& surname, std::string& suffix) {
  size_t a = value.find('/');
  if (a == std::string_view::npos) {
    given = CollapsedBlanks(value);
    surname.clear();
    suffix.clear();
    return;
  }
  size_t e = value.find('/', a + 1);
  // Without a second slash the surname runs to the end: "Ann /Lee" gives "Ann", "Lee" and no
  // suffix.
  if (e == std::string_view::npos) e = value.size();
  surname = CollapsedBlanks(value.substr(a + 1, e - a - 1));
  suffix = e < value.size() ? CollapsedBlanks(value.substr(e + 1)) : "";
  given = CollapsedBlanks(value.substr(0, a));
}

std::string GivenWithSuffix(const std::string& given, const std::string& suffix) {
  if (suffix.empty()) return given;
  return given.empty() ? suffix : given + " " + suffix;
}

std::string NameField(std::string_view utf8, size_t width, int line, Messages& msgs) {
  std::string s = FieldText(utf8, line, msgs);
  // The cut comes after the conversion, so width counts field bytes, not UTF-8 bytes. It can
  // expose a blank: "Anna Maria" at width 5 becomes "Anna ", hence the trimming after it.
  if (s.size() > width) s.resize(width);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace kinbuild
