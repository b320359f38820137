/*
 * Turns a word into an individual's number, and numbers back into record IDs: digits are checked
 * against the count of persons alone, while other words need the map file, which is loaded into
 * the caller's map when first wanted.
 */
#include "tools/kinbuild/id_words.h"

#include <algorithm>

namespace kinbuild {

namespace {

bool Digits(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

void Load(const DatabasePaths& p, const NameData& names, database::RecordIds& map) {
  if (map.loaded) return;
  map.name = p.idmap;
  database::LoadRecordIdFile(p.idmap, names.setstamp, map);
}

}  // namespace

bool IsIdWord(std::string_view word) { return Digits(word) || database::IsRecordId(word); }

bool TakeIdWord(std::string_view word, const DatabasePaths& p, const NameData& names, database::RecordIds& map, int& id,
                std::string& why) {
  const int n = static_cast<int>(names.persons.size());
  if (!Digits(word)) {
    Load(p, names, map);
    return database::LookUpRecordId(map, word, n, id, why);
  }
  // Leading zeros are the same number; more digits than a NAME file's IDs
  // have are simply beyond it.
  word.remove_prefix(std::min(word.find_first_not_of('0'), word.size()));
  id = 0;
  // At most 99999 is worked out, so int cannot overflow: "00012" becomes 12, while a longer number
  // leaves id 0 and is refused below.
  if (word.size() <= 5)
    for (char c : word) id = id * 10 + (c - '0');
  if (id >= 1 && id <= n && word.size() <= 5) return true;
  why = "there is no individual " + std::string(word.empty() ? "0" : word) + " (the database holds " +
        std::to_string(n) + ")";
  return false;
}

std::vector<std::string> RecordIdsOf(const DatabasePaths& p, const NameData& names) {
  std::vector<std::string> out(names.persons.size());
  database::RecordIds map;
  Load(p, names, map);
  if (!map.usable) return out;
  // Where several record IDs share a number, the first in the map's order is kept; numbers past
  // the last person are passed over.
  for (const auto& [xref, id] : map.ids)
    if (id <= static_cast<int>(out.size()) && out[static_cast<size_t>(id) - 1].empty())
      out[static_cast<size_t>(id) - 1] = "@" + xref + "@";
  return out;
}

}  // namespace kinbuild
