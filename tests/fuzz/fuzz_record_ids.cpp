// Record ID map (KINFOLIO.CSV): any text is read or refused with a message,
// and a map that is read holds only record IDs that are not empty, with IDs
// in 1..32767. A map written by the writer from values taken out of the
// input (names holding commas, quotes and line ends, record IDs any printable
// characters) gives back each row's record ID with its ID (its row's number), the first row counting where two
// share one, exactly when the map's stamp is the NAME file's.
//
// Input: a mode byte; odd: the stamp and the rows' values for the writer;
// even: the map's text.
#include <cstring>
#include <string>
#include <unordered_map>

#include "database/record_ids.h"
#include "database/writers/writers.h"
#include "tests/fuzz/support.h"

namespace {

const uint8_t kStamp[6] = {'K', 'F', '2', '6', '1', '2'};

// Reads text as the map of a database stamped kStamp; true when usable.
bool Parse(std::string_view text, database::RecordIds& map) {
  map.name = "KINFOLIO.CSV";
  const bool usable = database::ParseRecordIds(text, kStamp, map);
  fuzz::Require(usable == map.usable, "the result is the map's own");
  fuzz::Require(usable || map.why.find("KINFOLIO.CSV") != std::string::npos, "a refusal names the map file");
  fuzz::Require(usable || map.ids.empty(), "a refused map holds no record IDs");
  for (const auto& [key, id] : map.ids)
    fuzz::Require(!key.empty() && id >= 1 && id <= 32767, "a record ID is not empty and its ID is one a file holds");
  return usable;
}

void Written(fuzz::Taker& in) {
  uint8_t stamp[6];
  std::memcpy(stamp, kStamp, 6);
  if (in.Byte() & 1)
    for (uint8_t& b : stamp) b = in.Byte();
  std::vector<writers::IdMapEntry> rows;
  const int n = in.Int(0, 80);
  for (int i = 0; i < n; i++) {
    writers::IdMapEntry r;
    // Printable, as an import's cross-references are (the writer blanks a
    // control character, which then no longer matches).
    std::string x = in.Text(12);
    for (char& c : x)
      if (c <= ' ' || c > '~') c = static_cast<char>('a' + static_cast<unsigned char>(c) % 26);
    r.xref = "@" + x + "@";
    r.surname = in.Text(20);
    r.given = in.Text(20);
    rows.push_back(r);
  }
  database::RecordIds map;
  const bool same = std::memcmp(stamp, kStamp, 6) == 0;
  fuzz::Require(Parse(writers::IdMapText(stamp, rows), map) == same, "a written map is read exactly when its stamp is the NAME file's");
  if (!same) return;
  std::unordered_map<std::string, int> want;
  for (size_t i = 0; i < rows.size(); i++) {
    const std::string key = rows[i].xref.substr(1, rows[i].xref.size() - 2);
    if (!key.empty()) want.emplace(key, static_cast<int>(i + 1));
  }
  fuzz::Require(map.ids == want, "every row's record ID comes back with its ID, the first of two counting");
}

void Raw(fuzz::Taker& in) {
  database::RecordIds map;
  Parse(in.rest, map);
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  const std::string kinbuild =
      writers::IdMapText(kStamp, {{.xref = "@I1@", .surname = "Ashgrove", .given = "Josiah"},
                                  {.xref = "@I2@", .surname = "Calder, Bell", .given = "\"Pat\""},
                                  {.xref = "", .surname = "=Nobody", .given = ""}});
  return {
      std::string(1, '\0') + kinbuild,
      std::string(1, '\0') + kinbuild.substr(kinbuild.find('\n') + 1),
      std::string(1, '\0') + "id,xref,setstamp\n1,@I1@,GABC12\n",
      std::string(1, '\0') + "\xEF\xBB\xBFXREF,id\r@I9@,9\r\"@I\"\"1@\",10\r#stamp=KF2612",
      std::string("\1\0\3\4I0044\3Ash\2Jo\1,\1\n\1\"", 17),
      std::string("\1\1 ,\"\n\0x\2\1A\0\0\1A\0\0", 16),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ByMode(data, size, Written, Raw);
  return 0;
}
