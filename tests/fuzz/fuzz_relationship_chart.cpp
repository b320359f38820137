// The relationship chart page: any answer kind, any number of charts and
// boxes and any CP437 names give a well-formed page in which every name and
// every box's words show as written, never as markup.
//
// Input: a flags byte (kind: bits 0-1 mod 3, civil law: bit 2), the first and
// the second individual's boxes, then charts until the input ends, each the
// pair's words and code, a flags byte (a partner: bit 0, the first on top:
// bit 1, the second on top: bit 2), the top boxes, a count mod 12 of boxes
// down to the first and one mod 12 down to the second, and those boxes. A box
// is its ID (16 bits), name (CP437), years and words.
#include <string>
#include <vector>

#include "relationship/relationship_chart.h"
#include "shell/cp437.h"
#include "tests/fuzz/support.h"
#include "tests/support/html_check.h"

namespace {

std::string Txt(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }
std::string I16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Box(int id, const std::string& name, const std::string& words) {
  return I16(id) + Txt(name) + Txt("1802-1871") + Txt(words);
}

// A box; its name, and with words its words, go to shown.
relationship::ChartBox TakeBox(fuzz::Taker& in, std::vector<std::string>& shown, bool words = true) {
  relationship::ChartBox b{};
  b.id = in.Int16();
  b.name = in.Text(50);
  b.years = shell::Cp437ToUtf8(in.Text(9));
  b.words = shell::Cp437ToUtf8(in.Text(40));
  shown.push_back(shell::Cp437ToUtf8(b.name));
  if (words) shown.push_back(b.words);
  return b;
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  const std::string chart = Txt("second cousin") + Txt("2Cousin") + std::string(1, '\1') + Box(1, "Josiah", "great-grandfather") +
                            Box(2, "Martha <b>&\"x\"", "great-grandmother") + I16(2) + I16(2) + Box(5, "William", "grandfather") +
                            Box(33, "Charles", "first individual") + Box(6, "Eliza \x81", "great-aunt") +
                            Box(38, "Mabel", "second cousin");
  return {
      std::string(1, '\0') + Box(33, "Charles", "first individual") + Box(38, "Mabel", "second cousin") + chart + chart,
      std::string(1, '\1') + Box(9, "Ivy", "first individual") + Box(9, "Ivy", "same person"),
      std::string(1, '\6') + Box(9, "Ivy", "first individual") + Box(20, "Vic <i>", "no relation"),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  fuzz::Taker in{bytes};
  const uint8_t flags = in.Byte();
  relationship::RelationshipChart c{};
  constexpr relationship::PairKind kKinds[] = {relationship::PairKind::found, relationship::PairKind::same,
                                               relationship::PairKind::unrelated};
  c.kind = kKinds[(flags & 3) % 3];
  c.civil = flags & 4;
  std::vector<std::string> shown;
  c.first = TakeBox(in, shown, false);
  c.second = TakeBox(in, shown, c.kind == relationship::PairKind::found);  // the pair's words head a found page
  while (!in.Done() && c.kind == relationship::PairKind::found) {
    relationship::ChartOne one{};
    one.words = shell::Cp437ToUtf8(in.Text(40));
    one.code = shell::Cp437ToUtf8(in.Text(12));
    const uint8_t f = in.Byte();
    one.firsttop = f & 2;
    one.secondtop = f & 4;
    one.top.push_back(TakeBox(in, shown));
    if (f & 1) one.top.push_back(TakeBox(in, shown));
    const int n1 = in.Int(0, 11), n2 = in.Int(0, 11);
    for (int i = 0; i < n1; i++) one.tofirst.push_back(TakeBox(in, shown));
    for (int i = 0; i < n2; i++) one.tosecond.push_back(TakeBox(in, shown));
    c.charts.push_back(one);
  }
  c.count = static_cast<int>(c.charts.size());
  const std::string page = relationship::ChartPage(c);
  fuzz::Require(kintest::HtmlFault(page).empty(), "the page is well-formed");
  const std::string text = kintest::HtmlTextOf(page);
  for (const std::string& s : shown) fuzz::Require(text.find(s) != std::string::npos, "every text shows as written");
  return 0;
}
