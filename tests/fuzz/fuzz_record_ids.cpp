// Record ID map (KINFOLIO.CSV): any text is read or refused with a message,
// and a map that is read holds only record IDs that are not empty, with IDs
// in 1..32767. A map written by the writer from values taken out of the
// input (names holding commas, quotes and line ends) gives back each row's
// record ID with its ID, the first row counting where two share one.
//
// Input: a mode byte; odd: the rows' values for the writer; even: the map's text.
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
  std::vector<writers::RecordIdRow> rows;
  const int n = in.Int(0, 80);
  for (int i = 0; i < n; i++) {
    writers::RecordIdRow r;
    r.id = in.Int(1, 32767);
    r.xref = "@" + in.Text(12) + "@";
    r.surname = in.Text(20);
    r.given = in.Text(20);
    rows.push_back(r);
  }
  database::RecordIds map;
  fuzz::Require(Parse(writers::RecordIdMapText(rows), map), "a written map is read");
  std::unordered_map<std::string, int> want;
  for (const writers::RecordIdRow& r : rows) {
    const std::string key = r.xref.substr(1, r.xref.size() - 2);
    if (!key.empty()) want.emplace(key, r.id);
  }
  fuzz::Require(map.ids == want, "every row's record ID comes back with its ID, the first of two counting");
}

void Raw(fuzz::Taker& in) {
  database::RecordIds map;
  Parse(in.rest, map);
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  const std::string kinbuild = writers::RecordIdMapText({{.id = 1, .xref = "@I1@", .surname = "Ashgrove", .given = "Josiah"},
                                                         {.id = 2, .xref = "@I2@", .surname = "Calder, Bell", .given = "\"Pat\""},
                                                         {.id = 3, .xref = "", .surname = "Nobody"}});
  return {
      std::string(1, '\0') + kinbuild,
      std::string(1, '\0') + "setstamp,KF2612\r\n" + kinbuild,
      std::string(1, '\0') + "id,xref,setstamp\n1,@I1@,GABC12\n",
      std::string(1, '\0') + "\xEF\xBB\xBFXREF,id\r@I9@,9\r\"@I\"\"1@\",10",
      std::string("\1\3\x10\0\4I0044\3Ash\2Jo\0\0\1,\1\n\1\"", 22),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ByMode(data, size, Written, Raw);
  return 0;
}
