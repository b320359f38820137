// Selection criteria and the name search.
#include "tools/kinbuild/selection.h"

#include <charconv>

#include "database/record_ids.h"
#include "tools/kinbuild/cp437_text.h"
#include "tools/kinbuild/database_input.h"

namespace kinbuild {

namespace {

// The whole of s must be digits: from_chars takes a minus sign, so v >= 0 turns "-5" away, and
// stopping short of the end turns "12x" away. A number too large for int fails through ec.
bool Int(std::string_view s, int& v) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc{} && p == s.data() + s.size() && v >= 0;
}

// The surname ends at the first pair of spaces in the fixed-width field, so single spaces inside
// it stay; the loop then drops a lone space at the end.
std::string SurnameOf(const database::NameRecord& r) {
  std::string s(r.surname, sizeof r.surname);
  size_t dbl = s.find("  ");
  if (dbl != std::string::npos) s.resize(dbl);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

// "1,5,7-12" gives (1,1), (5,5), (7,12). An empty part is refused, so "" and "1," both fail. On
// false, out and records keep the parts read before the bad one; records is never cleared here.
bool ParseIdList(std::string_view text, std::vector<std::pair<int, int>>& out, std::vector<std::string>* records) {
  out.clear();
  while (true) {
    size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    size_t dash = part.find('-');
    int a, b;
    // Digits and dashes are numbers and ranges, right or wrong ("5-3").
    if (records && part.find_first_not_of("0123456789-") != std::string_view::npos && database::IsRecordId(part)) {
      records->emplace_back(part);
      if (comma == std::string_view::npos) return true;
      text.remove_prefix(comma + 1);
      continue;
    }
    if (dash == std::string_view::npos) {
      if (!Int(part, a) || a < 1) return false;
      b = a;
    } else if (!Int(part.substr(0, dash), a) || !Int(part.substr(dash + 1), b) || a < 1 || b < a) {
      return false;
    }
    out.emplace_back(a, b);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

bool ParseYearRange(std::string_view text, int& from, int& to) {
  size_t dash = text.find('-');
  // An open end keeps these limits: "1800-" gives 1800 to 9998, "-1850" gives 1 to 1850.
  from = 1;
  to = 9998;
  if (dash == std::string_view::npos) {
    if (!Int(text, from)) return false;
    to = from;
  } else {
    if (dash > 0 && !Int(text.substr(0, dash), from)) return false;
    if (dash + 1 < text.size() && !Int(text.substr(dash + 1), to)) return false;
    // A lone "-" passes both tests above, having no number on either side.
    if (text.size() == 1) return false;
  }
  return from >= 1 && to <= 9998 && from <= to;
}

// With no criterion set everyone is selected; with byids set and ids empty, no one is.
std::vector<uint8_t> SelectPersons(const std::vector<database::NameRecord>& persons, const Criteria& c) {
  std::vector<uint8_t> codes(persons.size(), 0);
  for (size_t i = 0; i < persons.size(); i++) {
    const database::NameRecord& r = persons[i];
    // IDs count from 1, so the record at index 0 is ID 1.
    const int id = static_cast<int>(i + 1);
    bool ok = true;
    if (c.byids) {
      bool in = false;
      for (auto [a, b] : c.ids) in = in || (id >= a && id <= b);
      ok = in;
    }
    if (ok && c.bysurname) ok = FoldText(SurnameOf(r)) == c.surname;
    if (ok && c.byborn) ok = r.birthyr >= c.bornfrom && r.birthyr <= c.bornto;
    codes[i] = ok ? 1 : 0;
  }
  return codes;
}

// An empty text is found in every name, so it returns all IDs.
std::vector<int> FindPersons(const std::vector<database::NameRecord>& persons, const std::string& text) {
  std::vector<int> ids;
  for (size_t i = 0; i < persons.size(); i++)
    if (FoldText(DisplayName(persons[i])).find(text) != std::string::npos) ids.push_back(static_cast<int>(i + 1));
  return ids;
}

}  // namespace kinbuild
