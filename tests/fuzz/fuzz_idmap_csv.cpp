// The map of cross-references kinbuild writes beside the NAME file (CSV):
// every cell the writer is given comes back whole through a CSV parser, a
// text cell that a spreadsheet would take as a formula comes back behind a
// quote, and the stamp line and the header stay in their places.
//
// Input: six stamp bytes, then rows until the input ends: an xref, a surname
// and given names, each a length byte and that many bytes.
#include <string>
#include <vector>

#include "tests/fuzz/support.h"
#include "tools/kinbuild/database_output.h"

namespace {

// RFC 4180: cells split on commas and records on line ends outside quotes;
// "" within a quoted cell is one quote. False when the text breaks the rules.
bool ParseCsv(const std::string& text, std::vector<std::vector<std::string>>& records) {
  std::vector<std::string> record;
  std::string cell;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      i++;
      for (;;) {
        if (i >= text.size()) return false;  // a quote never closed
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          i++;
          break;
        }
        cell += text[i++];
      }
      if (i < text.size() && text[i] != ',' && text[i] != '\n') return false;  // text after the closing quote
    }
    while (i < text.size() && text[i] != ',' && text[i] != '\n') {
      if (text[i] == '"' || text[i] == '\r') return false;  // bare quotes and CRs are quoted by the writer
      cell += text[i++];
    }
    record.push_back(cell);
    cell.clear();
    if (i < text.size() && text[i] == '\n') {
      records.push_back(record);
      record.clear();
    }
    i++;
  }
  return record.empty() && (text.empty() || text.back() == '\n');
}

std::string Neutral(const std::string& s) {
  bool formula = !s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@' || s[0] == '\t' ||
                                s[0] == '\r');
  return formula ? "'" + s : s;
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  auto row = [](const std::string& xref, const std::string& surname, const std::string& given) {
    return std::string(1, static_cast<char>(xref.size())) + xref + static_cast<char>(surname.size()) + surname +
           static_cast<char>(given.size()) + given;
  };
  return {
      "GAB12C" + row("@I1@", "Marsh", "Adam") + row("@I2@", "Cole", "Beth"),
      "G00000" + row("@I1@", "=HYPERLINK(\"x\")", "+1") + row("@I2@", "-2", "@home"),
      "G,\"\n\r " + row("@I1@", "a,b", "\"quoted\"") + row("@X\n@", "\tTab", "\rCR\nline"),
      "GZZZZZ" + row("", "", ""),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Taker in{std::string_view(reinterpret_cast<const char*>(data), size)};
  uint8_t stamp[6];
  for (uint8_t& b : stamp) b = in.Byte();
  std::vector<kinbuild::IdMapEntry> rows;
  while (!in.Done() && rows.size() < 1000) {
    kinbuild::IdMapEntry e;
    e.xref = in.Text(40);
    e.surname = in.Text(40);
    e.given = in.Text(60);
    rows.push_back(e);
  }
  const std::string text = kinbuild::IdMapText(stamp, rows);
  std::vector<std::vector<std::string>> records;
  fuzz::Require(ParseCsv(text, records), "the map is well-formed CSV");
  fuzz::Require(records.size() == rows.size() + 2, "one record a row, after the stamp and the header");
  const std::string stamptext(reinterpret_cast<const char*>(stamp), 6);
  fuzz::Require(records[0] == std::vector<std::string>{"setstamp", stamptext}, "the first line holds the stamp");
  fuzz::Require(records[1] == std::vector<std::string>{"id", "xref", "surname", "given"}, "the header follows it");
  for (size_t i = 0; i < rows.size(); i++) {
    const std::vector<std::string> want{std::to_string(i + 1), rows[i].xref, Neutral(rows[i].surname),
                                        Neutral(rows[i].given)};
    fuzz::Require(records[i + 2] == want, "every cell comes back, a formula's behind a quote");
  }
  return 0;
}
