// The map of cross-references kinbuild writes beside the NAME file (CSV):
// it parses as CSV with the stamp line and the header in their places; no
// character a terminal acts on is in it; no name cell, and no xref but one of
// the @I1@ form, begins as a formula; printable cells come back as they were,
// less the quote that guards one.
//
// Input: six stamp bytes, then rows until the input ends: an xref, a surname
// and given names, each a length byte and that many bytes.
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/support.h"
#include "tools/kinbuild/database_output.h"

namespace {

bool FormulaStart(const std::string& s) { return !s.empty() && std::string_view("=+-@;").find(s[0]) != std::string::npos; }

// Text with nothing a terminal acts on: no C0 control but the line feed, no
// DEL, no C1 control, no bidirectional control.
bool Inert(const std::string& s) {
  for (size_t i = 0; i < s.size(); i++) {
    const unsigned char c = s[i];
    if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0) return false;
    for (std::string_view b : {"\xD8\x9C", "\xE2\x80\x8E", "\xE2\x80\x8F", "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC",
                               "\xE2\x80\xAD", "\xE2\x80\xAE", "\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9"})
      if (s.compare(i, b.size(), b) == 0) return false;
  }
  return true;
}

// Printable ASCII only: such a cell must come back as it was (less a guard).
bool PlainAscii(const std::string& s) {
  for (char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

bool PlainXref(const std::string& s) {
  std::string_view in(s);
  if (in.size() >= 2 && in.front() == '@' && in.back() == '@') in = in.substr(1, in.size() - 2);
  return in.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") == std::string_view::npos;
}

// The cell as written less its guard, when it has one.
std::string Unguarded(const std::string& cell, bool guarded) { return guarded ? cell.substr(1) : cell; }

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
  fuzz::Require(fuzz::ParseCsv(text, records), "the map is well-formed CSV");
  fuzz::Require(records.size() == rows.size() + 2, "one record a row, after the stamp and the header");
  const std::string stamptext(reinterpret_cast<const char*>(stamp), 6);
  fuzz::Require(records[0] == std::vector<std::string>{"setstamp", stamptext}, "the first line holds the stamp");
  fuzz::Require(records[1] == std::vector<std::string>{"id", "xref", "surname", "given"}, "the header follows it");
  // After the stamp line (its six bytes as they are): no cell holds a line feed.
  const std::string body = text.substr(text.find("\nid,xref,surname,given\n"));
  fuzz::Require(Inert(body), "no character a terminal acts on");
  for (size_t i = 0; i < rows.size(); i++) {
    const std::vector<std::string>& got = records[i + 2];
    fuzz::Require(got.size() == 4 && got[0] == std::to_string(i + 1), "each row its ID");
    const std::string& xref = got[1];
    fuzz::Require(!FormulaStart(xref) || PlainXref(xref), "an xref begins as a formula only in the @I1@ form");
    if (PlainAscii(rows[i].xref))
      fuzz::Require(Unguarded(xref, !PlainXref(rows[i].xref)) == rows[i].xref, "a printable xref comes back");
    for (int k : {2, 3}) {
      const std::string& given = k == 2 ? rows[i].surname : rows[i].given;
      fuzz::Require(!FormulaStart(got[k]), "no name cell begins as a formula");
      if (PlainAscii(given))
        fuzz::Require(Unguarded(got[k], FormulaStart(given)) == given, "a printable name comes back");
    }
  }
  return 0;
}
