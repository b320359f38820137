// The HTML page writer: report values of any kind, any counts and any CP437
// texts give a well-formed page, and every text of the values (root, date,
// surnames, sound codes, generation rows, relationship codes, notes,
// duplicates' names, relations and lineages) shows in the page's text as
// written, never as markup.
//
// Input: a flags byte (kind: bits 0-1, civil law: bit 2, base: bits 3-4),
// the root line and the date, then records until the input ends, each a
// type byte (mod 4) and its values: 0 a summary row (surname, sound code,
// six counts, a flags byte: total, neither sex), 1 a Relative table row (AGL,
// a cell count mod 41, each cell's count and code), 2 a duplicate (ID, name,
// up to 3 listings of relation and lineage), 3 a note (count, text).
#include <string>
#include <vector>

#include "reports/html_page.h"
#include "shell/cp437.h"
#include "tests/fuzz/support.h"
#include "tests/support/html_check.h"

namespace {

constexpr const char* kKinds[] = {"Surname", "Descendant", "Ancestor", "Relative"};
constexpr const char* kWords[] = {"#M", "#F", "TOT#", "BY>0", "LOBY", "HIBY"};

// A record for the seeds: type byte and values.
std::string Txt(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }
std::string I16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  const std::string summary = std::string(1, '\0') + Txt("ADAMS") + Txt("A352") + I16(3) + I16(1) + I16(5) +
                              I16(5) + I16(1800) + I16(1900) + std::string(1, '\2');
  const std::string total = std::string(1, '\0') + Txt("") + Txt("") + I16(3) + I16(1) + I16(5) + I16(5) +
                            I16(1800) + I16(1900) + std::string(1, '\1');
  const std::string dup = std::string(1, '\2') + I16(7) + Txt("Carl <b>&\"x\"") + I16(2) + Txt("gSon") + Txt("(1,1)") +
                          Txt("gSon") + Txt("(2,1)");
  const std::string grid =
      std::string(1, '\1') + I16(1) + I16(3) + I16(1) + Txt("P") + I16(0) + Txt("") + I16(40) + Txt("1C1R");
  std::string wide = std::string(1, '\1') + I16(2) + I16(30);
  for (int i = 0; i < 30; i++) wide += I16(i * i) + Txt(i % 2 ? "g2gUA" : "");
  const std::string note = std::string(1, '\3') + I16(2) + Txt("selected records were not related");
  return {
      std::string(1, '\x08') + Txt("O'Brien \x81") + Txt("25 Dec 2026") + summary + summary + total,
      std::string(1, '\x01') + Txt("John ADAMS") + Txt("1 Jan 2000") + summary + total + dup,
      std::string(1, '\x17') + Txt("Peter <ADAMS>") + Txt("") + grid + grid + note,
      std::string(1, '\x03') + Txt("Peter ADAMS") + Txt("25 Dec 2026") + grid + wide + wide + note,
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  fuzz::Taker in{bytes};
  const uint8_t flags = in.Byte();
  reports::ReportValues v{};
  v.title.kind = kKinds[flags & 3];
  v.title.title = v.title.kind + " Summary Report";
  v.title.civilrules = flags & 4 ? -1 : 0;
  v.title.base = static_cast<char>('A' + (flags >> 3) % 3);
  v.title.rootline = in.Text(60);
  v.title.date = in.Text(20);
  v.title.filecount = 32767;
  v.title.selected = 1;
  std::vector<std::string> shown{v.title.rootline, v.title.date};
  const bool relative = (flags & 3) == 3;
  while (!in.Done()) {
    switch (in.Byte() % 4) {
      case 0: {
        reports::SummaryRowValues row{};
        row.surname = in.Text(20);
        row.sndx = in.Text(4);
        for (const char* w : kWords) row.columns.push_back({w, in.Int16()});
        const uint8_t f = in.Byte();
        row.total = f & 1;
        row.unsexed = f & 2;
        row.rgl = row.columns[0].value % 64;
        v.summaryrows.push_back(row);
        // A Surname page names the group without a surname; every other label shows as written.
        const bool nosurname = row.surname.find_first_not_of(' ') == std::string::npos;
        if (!relative && !row.total && (flags & 3) == 0)
          shown.push_back(nosurname ? "(no surname)" : row.surname), shown.push_back(row.sndx);
        break;
      }
      case 1: {
        reports::TableRowValues row{};
        row.agl = -in.Int(0, 255);
        const int cells = in.Int(0, 40);  // past 24 the page adds its overview
        for (int i = 0; i < cells; i++) {
          row.cells.push_back(in.Int16());
          row.codes.push_back(in.Text(12));
          if (relative && row.cells.back() > 0) shown.push_back(row.codes.back());
        }
        v.tablerows.push_back(row);
        break;
      }
      case 2: {
        reports::DuplicateValues d{};
        d.id = in.Int16();
        d.name = in.Text(52);
        const int n = in.Int(0, 3);
        for (int i = 0; i < n; i++) d.listings.push_back({in.Text(12), in.Text(80)});
        v.duplicates.push_back(d);
        if (!relative) {
          shown.push_back(d.name);
          for (const auto& l : d.listings) shown.push_back(l.relation), shown.push_back(l.lineage);
        }
        break;
      }
      case 3: {
        const int32_t count = in.Int16();
        v.notes.push_back({count, in.Text(40)});
        if (relative) shown.push_back(v.notes.back().text);
        break;
      }
    }
  }
  const std::string page = reports::HtmlPage(reports::HtmlReportOf(v));
  fuzz::Require(kintest::HtmlFault(page).empty(), "the page is well-formed");
  const std::string text = kintest::HtmlTextOf(page);
  for (const std::string& s : shown)
    fuzz::Require(text.find(shell::Cp437ToUtf8(s)) != std::string::npos, "every text shows as written");
  return 0;
}
