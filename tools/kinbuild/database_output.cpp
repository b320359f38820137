// Family model to database files.
//
// MISC records: first the places records, one per distinct pair of birth and
// death place (individuals with the same pair share one), then the marriage
// records in the order of the FAM records. A marriage's place is held in the
// birth-place field of a places record; its marplace is that record's number.
#include "tools/kinbuild/database_output.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <map>
#include <numeric>

#include "shell/files.h"
#include "tools/kinbuild/cp437_text.h"
#include "tools/kinbuild/database_lock.h"

namespace kinbuild {

void MakeSetstamp(const std::vector<uint8_t>& source, uint8_t stamp[6]) {
  // FNV-1a over 8-byte words (then the last bytes), mixed at the end.
  uint64_t h = 14695981039346656037ull;
  size_t i = 0;
  for (; i + 8 <= source.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, source.data() + i, 8);
    h = (h ^ w) * 1099511628211ull;
  }
  for (; i < source.size(); i++) h = (h ^ source[i]) * 1099511628211ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  stamp[0] = 'G';
  for (int i = 1; i < 6; i++) {
    stamp[i] = static_cast<uint8_t>(kDigits[h % 36]);
    h /= 36;
  }
}

std::vector<int16_t> IndexOrder(const std::vector<writers::Person>& persons, const std::vector<std::string>& surnames) {
  struct Key {
    std::string surname, given;
    const std::string* spelling;
    int16_t id;
  };
  std::vector<Key> keys(persons.size());
  for (size_t i = 0; i < persons.size(); i++)
    keys[i] = Key{.surname = FoldText(surnames[i]),
                  .given = FoldText(persons[i].given),
                  .spelling = &surnames[i],
                  .id = static_cast<int16_t>(i + 1)};
  // Spellings that fold alike are kept apart, so each is one run of entries
  // (one group of the Surname summary).
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (int c = a.surname.compare(b.surname); c != 0) return c < 0;
    if (int c = a.spelling->compare(*b.spelling); c != 0) return c < 0;
    if (int c = a.given.compare(b.given); c != 0) return c < 0;
    return a.id < b.id;
  });
  std::vector<int16_t> order(keys.size());
  for (size_t i = 0; i < keys.size(); i++) order[i] = keys[i].id;
  return order;
}

bool MakeDatabaseFiles(const FamilyModel& m, const uint8_t stamp[6], bool marriedsurnames, DatabaseFiles& out,
                       std::string& error) {
  out = DatabaseFiles{};
  std::memcpy(out.name.setstamp, stamp, 6);
  std::memcpy(out.misc.setstamp, stamp, 6);
  std::memcpy(out.index.setstamp, stamp, 6);
  std::map<std::pair<std::string, std::string>, int16_t> places;  // (birth, death) -> MISC record
  std::vector<writers::MiscRecord>& recs = out.misc.records;
  size_t needed = 0;
  auto placesrecord = [&](const std::string& b, const std::string& d) -> int16_t {
    auto [it, fresh] = places.emplace(std::make_pair(b, d), 0);
    if (fresh) {
      needed++;
      if (recs.size() < static_cast<size_t>(kMaxPersons)) {
        writers::MiscRecord r;
        r.birthpl = b;
        r.deathpl = d;
        recs.push_back(r);
        it->second = static_cast<int16_t>(recs.size());
      }
    }
    return it->second;
  };
  out.name.persons.resize(m.persons.size());
  for (size_t i = 0; i < m.persons.size(); i++) {
    const Individual& p = m.persons[i];
    writers::Person& w = out.name.persons[i];
    w.given = p.given;
    w.surname = p.surname;
    w.sex = p.sex;
    w.father = p.father;
    w.mother = p.mother;
    w.birthyr = p.birthyr;
    w.birthmd = p.birthmd;
    w.deathyr = p.deathyr;
    w.deathmd = p.deathmd;
    if (!p.birthpl.empty() || !p.deathpl.empty()) w.miscrec = placesrecord(p.birthpl, p.deathpl);
  }
  std::vector<int16_t> marplace(m.marriages.size(), 0);
  for (size_t k = 0; k < m.marriages.size(); k++)
    if (!m.marriages[k].place.empty()) marplace[k] = placesrecord(m.marriages[k].place, "");
  const size_t first = recs.size() + 1;  // MISC record of marriage 0
  needed += m.marriages.size();
  if (needed > static_cast<size_t>(kMaxPersons)) {
    error = "the places and marriages need " + std::to_string(needed) + " MISC records; the file holds at most " +
            std::to_string(kMaxPersons) + "; nothing written";
    return false;
  }
  for (size_t k = 0; k < m.marriages.size(); k++) {
    writers::MiscRecord r;
    r.marriage = true;
    r.spouse1 = m.marriages[k].husband;
    r.spouse2 = m.marriages[k].wife;
    r.maryr = m.marriages[k].year;
    r.marplace = marplace[k];
    recs.push_back(r);
  }
  // Chains: each partner's next marriage on that partner's side of the record.
  for (size_t i = 0; i < m.persons.size(); i++) {
    const std::vector<int>& chain = m.persons[i].marriages;
    const int16_t id = static_cast<int16_t>(i + 1);
    if (chain.empty()) continue;
    out.name.persons[i].marrec = static_cast<int16_t>(first + chain[0]);
    for (size_t j = 0; j < chain.size(); j++) {
      writers::MiscRecord& r = recs[first - 1 + chain[j]];
      int16_t next = j + 1 < chain.size() ? static_cast<int16_t>(first + chain[j + 1]) : 0;
      (r.spouse1 == id ? r.next1 : r.next2) = next;
    }
  }
  // INDEX: surname (or a wife's first partner's surname), then given names.
  std::vector<std::string> surnames(m.persons.size());
  for (size_t i = 0; i < m.persons.size(); i++) {
    const Individual& p = m.persons[i];
    surnames[i] = p.surname;
    if (marriedsurnames && p.sex == 'F' && !p.marriages.empty()) {
      const Marriage& g = m.marriages[FirstMarriage(p)];
      int16_t partner = g.husband == static_cast<int16_t>(i + 1) ? g.wife : g.husband;
      surnames[i] = m.persons[partner - 1].surname;
    }
  }
  out.index.marflag = marriedsurnames;
  out.index.sortkeys = {256, 512};  // surname, then given names
  out.index.entries = IndexOrder(out.name.persons, surnames);
  // The map of cross-references, as the file spells the names, composed, so
  // that a search of the map finds a name whatever the file's encoding.
  std::vector<IdMapEntry> rows(m.persons.size());
  for (size_t i = 0; i < m.persons.size(); i++)
    rows[i] = IdMapEntry{.xref = m.persons[i].xref,
                         .surname = ComposedUtf8(m.persons[i].surnameutf8),
                         .given = ComposedUtf8(m.persons[i].givenutf8)};
  out.idmap = IdMapText(stamp, rows);
  return true;
}

bool ReplaceFiles(const std::vector<std::string>& paths, const std::vector<writers::Bytes>& contents,
                  std::string& failed, int* code) {
  int ignored = 0;
  int& e = code ? *code : ignored;
  e = 0;
  // A rename can still fail once the first file is in place; a folder in
  // the way is the one such case a user can cause, so it is refused first.
  for (const std::string& p : paths) {
    struct stat st;
    if (stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      e = shell::NoteSystemError(EISDIR);
      failed = p;
      return false;
    }
  }
  std::vector<shell::Replacement> written;
  for (size_t i = 0; i < paths.size(); i++) {
    shell::Replacement r;
    std::string_view bytes(reinterpret_cast<const char*>(contents[i].data()), contents[i].size());
    if ((e = shell::WriteReplacement(paths[i], bytes, r, NoteTemp)) != 0) {
      for (const shell::Replacement& w : written) shell::DropReplacement(w);
      failed = paths[i];
      return false;
    }
    written.push_back(r);
    if (lockseam.atstep) lockseam.atstep("written");
  }
  // One file's rename is all or nothing: only a set can be left mixed.
  const bool set = written.size() > 1;
  if (set) NoteReplacing();
  for (size_t i = 0; i < written.size(); i++) {
    if ((e = shell::PutReplacement(written[i])) != 0) {
      for (size_t k = i + 1; k < written.size(); k++) shell::DropReplacement(written[k]);
      failed = paths[i];
      return false;  // the journal still says "replacing": the set is mixed
    }
    if (lockseam.atstep) lockseam.atstep("renamed");
    if (lockseam.killafter && lockseam.killafter(static_cast<int>(i) + 1)) {
      lockstate.killed = true;
      failed = paths[i + 1 < paths.size() ? i + 1 : i];
      return false;
    }
  }
  if (set) NoteReplaced();
  return true;
}

}  // namespace kinbuild
