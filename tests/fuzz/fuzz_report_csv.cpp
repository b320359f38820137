// The CSV of `kintally --report --format csv`, written from report values made
// from the input: every cell goes through a CSV parser and comes back as it
// was written, each row has the header's cells, numbers come back as the
// same numbers, and no text cell can start a formula.
//
// Input: a kind byte (even: the Surname summary, odd: the Relative table),
// then per row a surname (a length byte, then its bytes) and three numbers.
#include <charconv>
#include <string>
#include <vector>

#include "reports/report_values.h"
#include "shell/cp437.h"
#include "tests/fuzz/support.h"

namespace {

bool IsNumber(const std::string& s, int32_t want) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() && v == want;
}

// What a text cell must read as after parsing.
std::string Expected(const std::string& cp437) {
  std::string text = cp437.substr(0, cp437.find_last_not_of(' ') + 1);
  if (cp437.find_last_not_of(' ') == std::string::npos) text.clear();
  std::string s = shell::Cp437ToUtf8(text);
  if (!text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos) s.insert(0, "'");
  return s;
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  return {
      std::string("\0\5ADAMS\1\0\2\0\3\0\6O\"HARA\4\0\5\0\6\0", 26),
      std::string("\2\4=CMD\0\0\0\0\0\0\3-,@\xff\xff\1\0\2\0", 22),
      std::string("\1\1A\3\0\4\0\5\0\1B\6\0\7\0\10\0", 17),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz::Taker in{std::string_view(reinterpret_cast<const char*>(data), size)};
  const bool table = in.Byte() & 1;
  reports::ReportValues v{};
  std::vector<std::string> surnames;
  v.title.kind = table ? "Relative" : "Surname";
  v.minrgl = -1;
  while (!in.Done() && surnames.size() < 200) {
    surnames.push_back(in.Text(20));
    const int32_t a = in.Int16(), b = in.Int16(), c = in.Int16();
    if (table) {
      v.tablerows.push_back({.total = false, .agl = a, .cells = {b, c}, .codes = {"", ""}, .tot = b + c, .acc = a});
    } else {
      v.summaryrows.push_back({.total = false, .surname = surnames.back(), .sndx = "A000", .rgl = 0, .names = 0,
                               .unsexed = false, .columns = {{"#M", a}, {"LOBY", b}, {"HIDY", c}}});
    }
  }
  const std::string csv = reports::CsvText(v);
  if (surnames.empty()) {
    fuzz::Require(csv.empty(), "no rows, no CSV");
    return 0;
  }
  std::vector<std::vector<std::string>> rows;
  fuzz::Require(fuzz::ParseCsv(csv, rows), "the CSV parses");
  fuzz::Require(rows.size() == surnames.size() + 1, "a header and one row per value row");
  for (const auto& r : rows) fuzz::Require(r.size() == rows[0].size(), "every row has the header's cells");
  for (size_t k = 0; k < surnames.size(); k++) {
    const std::vector<std::string>& r = rows[k + 1];
    if (table) {
      const reports::TableRowValues& t = v.tablerows[k];
      fuzz::Require(IsNumber(r[0], t.agl) && IsNumber(r[1], t.cells[0]) && IsNumber(r[2], t.cells[1]) &&
                        IsNumber(r[3], t.tot) && IsNumber(r[4], t.acc),
                    "numbers come back as numbers");
    } else {
      const reports::SummaryRowValues& s = v.summaryrows[k];
      fuzz::Require(r[0] == Expected(surnames[k]), "a surname comes back as written");
      fuzz::Require(r[0].empty() || std::string("=+-@\t\r").find(r[0][0]) == std::string::npos,
                    "no text cell starts a formula");
      for (size_t c = 0; c < 3; c++) fuzz::Require(IsNumber(r[2 + c], s.columns[c].value), "numbers stay numbers");
    }
  }
  return 0;
}
