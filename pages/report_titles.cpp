// Title lines of the first page of every pass. The title is composed in
// linebuf (savedline serves as the work text of the root line) and written
// with EmitLine, so it gets the page's margin and counts as page lines.
#include "pages/report_titles.h"

#include <string>
#include <string_view>

#include "database/name_file.h"
#include "database/relwork_file.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "relationship/display.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"
#include "shell/run_state.h"

namespace pages {

constexpr int kRootNameWidth = 52;  // characters of the root's name in a title

// Length of text up to its first double blank (the whole text when none).
static int TextLength(std::string_view text) {
  size_t p = text.find("  ");
  return static_cast<int>(p == std::string_view::npos ? text.size() : p);
}

// The root's name, given names first, as its first 52 characters; blank when
// the relative work file names no individual of the NAME file.
std::string RootName() {
  int id = database::relwork.rootid;
  if (id < 1 || id > database::db.npersons) return std::string(kRootNameWidth, ' ');
  const database::NameRecord person = database::ReadIndividual(id);
  relationship::rel.SurnameInUse.assign(person.surname, sizeof person.surname);
  relationship::rel.DisplayName = relationship::FormatNameGivenFirst(person, relationship::rel.SurnameInUse);
  std::string name = relationship::rel.DisplayName.substr(0, kRootNameWidth);
  name.resize(kRootNameWidth, ' ');
  return name;
}

// Writes an empty line (linelen 0).
static void EmptyLine() {
  page.linelen = 0;
  EmitLine();
}

static void RelativeTableTitle() {
  if (page.repoffset > 0) {
    for (int i = 0; i < 4; i++) EmptyLine();
    return;
  }
  const std::string head = "Kinfolio: Relative Table";
  PutLineText(1, head);
  page.linelen = static_cast<int16_t>(head.size());
  EmitLine();
  PutLineText(1, "For:");
  PutLineText(6, RootName());
  page.linelen = static_cast<int16_t>(TextLength(page.linebuf) + 1);
  EmitLine();
  PutLineText(1, "Date Produced: " + shell::run.today);
  page.linelen = 38;
  EmitLine();
}

std::string RootLineText(bool surnamerep, const std::string& name) {
  std::string text(kLineLength, ' ');
  auto put = [&](int pos, std::string_view s) { text.replace(pos - 1, s.size(), s); };
  if (surnamerep) {
    const database::RelWorkState& w = database::relwork;
    if (w.ancgens == 0) {
      put(1, "Descendants of");
      put(16, name);
    } else if (w.descgens == 0) {
      put(1, "Ancestors of");
      put(14, name);
    } else {
      put(1, "Relatives of");
      put(14, name);
    }
  } else {
    put(1, name);
  }
  return text;
}

static void SummaryTitle(bool surnamerep, bool rootline, const std::string& name) {
  const int width = page.bodywidth;
  const std::string suite = "Kinfolio";
  PutLineText((width - static_cast<int>(suite.size())) / 2, suite);
  PutLineText(width - 10, shell::run.today);
  page.linelen = page.bodywidth;
  EmitLine();
  std::string report = page.reportkind + " Summary Report";
  if (rootline) report += " for";
  int n = static_cast<int>(report.size());
  int col = (width - n - 1) / 2;
  PutLineText(col, report);
  page.linelen = static_cast<int16_t>(col + n);
  EmitLine();
  if (!rootline) return;
  std::string& text = page.savedline;
  text = RootLineText(surnamerep, name);
  n = TextLength(text);
  col = (width - n - 2) / 2 + 1;
  PutLineText(col, std::string_view(text).substr(0, n));
  page.linelen = static_cast<int16_t>(col + n);
  EmitLine();
}

void StartReport() {
  const bool surnamerep = page.reportkind == "Surname";
  const bool reltable = page.reportkind == "Relative";
  SetPageSide();
  page.linebuf.assign(kLineLength, ' ');
  if (page.destkind == kDestScreen) shell::Locate(1, 1);
  const bool rootline = shell::run.sbase == 3 || !surnamerep;
  std::string name = rootline && !reltable ? RootName() : std::string();
  page.pageline = 0;
  page.inheading = -1;  // the title block is written whole with the heading that ends it
  // The title is centred over the whole report: a strip shows its part,
  // without row labels or a cut at a column boundary.
  const int16_t labelcols = page.labelcols, stripend = page.stripend;
  page.labelcols = page.stripend = 0;
  for (int i = 0; i < options::opt.blanktop; i++) EmptyLine();
  if (reltable)
    RelativeTableTitle();
  else
    SummaryTitle(surnamerep, rootline, name);
  page.labelcols = labelcols;
  page.stripend = stripend;
  NewPageHeading();
}

}  // namespace pages
