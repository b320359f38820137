// The HTML page of a report (html_page.h): built as one string, markup that
// closes every element it opens (void elements written "<x/>"), so that the
// page is also well-formed XML and a checker needs no HTML parser.
//
// Colours: men blue (#0072b2) and women orange (#e69f00), the pair of a
// palette chosen to stay apart for the common colour-blindnesses and to
// differ in lightness when printed in grey; individuals of neither sex grey;
// birth-year spans bluish green (#009e73), a third hue of the same palette.
// The heat map runs from a pale to a dark blue in nine steps of the
// logarithm of the count: counts of a Relative table range from 1 to
// thousands, and a linear scale would leave all but a few cells white.
#include "reports/html_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "relationship/relationship_words.h"
#include "reports/relative_table.h"
#include "shell/html_text.h"

namespace reports {

namespace {

constexpr std::string_view kStyle =
    ":root{color-scheme:light}"
    "body{font:14px/1.4 system-ui,sans-serif;color:#222;background:#fff;margin:1.5em}"
    "h1{font-size:1.5em;margin:0 0 .3em}"
    "h2{font-size:1.15em;margin:1.6em 0 .5em}"
    "p.meta{margin:.15em 0;color:#444}"
    "table{border-collapse:collapse;font-variant-numeric:tabular-nums}"
    "th,td{padding:2px 6px;border-bottom:1px solid #ddd;text-align:right;white-space:nowrap}"
    "thead th{background:#f1f1f1;border-bottom:2px solid #888}"
    "th[title]{text-decoration:underline dotted;cursor:help}"
    ".k{text-align:left}"
    "tr.total th,tr.total td{font-weight:bold;border-top:2px solid #444}"
    "dl.legend{display:grid;grid-template-columns:max-content 1fr;gap:0 1em;font-size:.9em}"
    "dl.legend dt{font-weight:bold}dl.legend dd{margin:0}"
    "p.key i{display:inline-block;width:.9em;height:.9em;vertical-align:-.1em;margin:0 .3em 0 .8em}"
    "p.key i.m,svg .m{background:#0072b2;fill:#0072b2}"
    "p.key i.f,svg .f{background:#e69f00;fill:#e69f00}"
    "p.key i.u,svg .u{background:#999;fill:#999}"
    "p.key i.s,svg .s{background:#009e73;fill:#009e73}"
    "svg{max-width:100%;height:auto}"
    "h3{font-size:1em;margin:1em 0 .4em}"
    "svg text{font:11px system-ui,sans-serif;fill:#222}"
    "svg .e{text-anchor:end}svg .c{text-anchor:middle}"
    "svg.overview text{font-size:inherit}"
    "svg .g{stroke:#ddd;fill:none}"
    "div.wrap{overflow:auto;max-height:80vh;border:1px solid #bbb;width:fit-content;max-width:100%}"
    "table.summary thead th{position:sticky;top:0;z-index:1}"
    ".none{font-style:italic;color:#666}svg .none{fill:#666}"
    "svg .o{font-style:italic;fill:#444}"
    "details summary{cursor:pointer;margin:.6em 0}"
    "table.grid td{min-width:3.4em;text-align:center;line-height:1.15;border:1px solid #fff}"
    "table.grid td small{display:block;font-size:.75em}"
    "table.grid td b{display:block}"
    "table.grid thead th{position:sticky;top:0;z-index:1}"
    "table.grid th.k{position:sticky;left:0;z-index:2;background:#f1f1f1}"
    "table.grid thead th.k{z-index:3}"
    "table.grid td.t{background:#f7f7f7;font-weight:bold}"
    ".h1{background:#eff3ff;fill:#eff3ff}.h2{background:#deebf7;fill:#deebf7}.h3{background:#c6dbef;fill:#c6dbef}.h4{background:#9ecae1;fill:#9ecae1}"
    ".h5{background:#6baed6;fill:#6baed6}.h6{background:#4292c6;fill:#4292c6;color:#fff}.h7{background:#2171b5;fill:#2171b5;color:#fff}"
    ".h8{background:#08519c;fill:#08519c;color:#fff}.h9{background:#08306b;fill:#08306b;color:#fff}"
    "ul.notes{padding-left:1.2em}"
    "table.dups td{text-align:left;vertical-align:top}"
    "footer{margin-top:2em;font-size:.8em;color:#666}"
    "@media print{"
    "@page{size:landscape;margin:12mm}"
    "body{margin:0;font-size:9pt}"
    "*{-webkit-print-color-adjust:exact;print-color-adjust:exact}"
    "div.wrap{overflow:visible;max-height:none;border:0}"
    "table.grid thead th,table.grid th.k,table.summary thead th{position:static}"
    "thead{display:table-header-group}tr{break-inside:avoid}"
    "th[title]{text-decoration:none}"
    "}";

// Numbers appended without a temporary string.
void Put(std::string& out, int64_t n) {
  // An int64_t needs at most 20 characters with its sign, so the buffer always suffices and the
  // error code is not looked at. to_chars writes no terminator, hence the append by range.
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
  out.append(buf, end);
}
// Writes x rounded to one decimal, dropping a zero decimal: 12.34 gives 12.3 and 12.0 gives 12.
// This keeps SVG coordinates short and free of any locale's decimal comma.
void PutTenths(std::string& out, double x) {
  int64_t t = std::llround(x * 10);
  // The sign is written apart because integer division would lose it: -0.5 becomes t = -5, and -5
  // / 10 is 0.
  if (t < 0) {
    out += '-';
    t = -t;
  }
  Put(out, t / 10);
  if (t % 10) {
    out += '.';
    out += static_cast<char>('0' + t % 10);
  }
}

// An SVG picture's start tag up to its last attribute; the caller ends it.
void PutSvgStart(std::string& out, const char* cls, int width, int height) {
  // The tag is left open after the viewBox so that PutGridOverview can add its font-size;
  // PutSummaryChart closes it at once. The viewBox repeats the pixel size, which lets the style
  // sheet's max-width shrink the picture in proportion.
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" class=\"";
  out += cls;
  out += "\" width=\"";
  Put(out, width);
  out += "\" height=\"";
  Put(out, height);
  out += "\" viewBox=\"0 0 ";
  Put(out, width);
  out += ' ';
  Put(out, height);
  out += '"';
}

// An SVG rect's start, its attributes written; the caller ends it.
void PutRect(std::string& out, const char* cls, double x, int y, double width, int height) {
  // x and width take fractions because bars are scaled, while y and height are whole rows. The
  // caller ends the element with "/>", or with ">" and a title child followed by the closing tag,
  // as the birth-year spans do.
  out += "<rect class=\"";
  out += cls;
  out += "\" x=\"";
  PutTenths(out, x);
  out += "\" y=\"";
  Put(out, y);
  out += "\" width=\"";
  PutTenths(out, width);
  out += "\" height=\"";
  Put(out, height);
  out += '"';
}

// Searched from the top by ColumnExplanation with an exact, case-sensitive match. The chart looks
// up "#M", "#F", "TOT#", "LOBY" and "HIBY" by the same spellings, so a renamed heading has to
// change in both places.
constexpr struct {
  const char* word;
  const char* explanation;
} kExplanations[] = {
    {"NOP", "heads of family"},
    {"#M", "men"},
    {"#F", "women"},
    {"TOT#", "all individuals (* when some are of neither sex)"},
    {"BP", "individuals with a recorded birth place"},
    {"BY>0", "individuals with a recorded birth year"},
    {"LOBY", "earliest birth year"},
    {"HIBY", "latest birth year"},
    {"MAR", "individuals with at least one marriage"},
    {"#MAR", "marriages of these individuals"},
    {"MP", "marriages with a recorded place"},
    {"MY>0", "marriages with a recorded year"},
    {"LOMY", "earliest marriage year"},
    {"HIMY", "latest marriage year"},
    {"DY>0", "individuals with a recorded death, its year known or not"},
    {"DP", "individuals with a recorded death place"},
    {"DY<9", "individuals with a known death year"},
    {"LODY", "earliest death year"},
    {"HIDY", "latest death year"},
};

const char* BaseName(char base) {
  switch (base) {
    case 'A': return "the whole NAME file";
    case 'B': return "the selection work file";
    case 'C': return "the relative work file";
  }
  // Any other base gives an empty text, and the header then shows empty parentheses after the
  // letter.
  return "";
}

// The value under the column named word; 0 when the row has no such column.
int32_t ValueOf(const HtmlReport& r, const HtmlRow& row, std::string_view word) {
  // Bounded by both lengths, so a row with fewer values than there are columns reads as 0 for the
  // rest. The chart relies on this: a year of 0 counts as not recorded.
  for (size_t i = 0; i < r.columns.size() && i < row.values.size(); i++)
    if (r.columns[i].word == word) return row.values[i];
  return 0;
}

void PutHeader(std::string& out, const HtmlReport& r) {
  out += "<header><h1>";
  shell::PutHtmlEscaped(out, r.title);
  if (!r.rootline.empty()) {
    out += " for ";
    shell::PutHtmlText(out, r.rootline);
  }
  out += "</h1><p class=\"meta\">Kinfolio &#183; date produced: ";
  shell::PutHtmlText(out, r.date);
  out += "</p><p class=\"meta\">Summary base ";
  shell::PutHtmlEscaped(out, std::string_view(&r.base, 1));
  out += " (";
  out += BaseName(r.base);
  out += "): ";
  Put(out, r.selected);
  out += " of ";
  Put(out, r.filecount);
  out += " individuals selected</p>";
  if (r.kind != "Surname") {
    out += "<p class=\"meta\">Relationship codes under ";
    out += r.civil ? "civil" : "common";
    out += " law</p>";
  }
  out += "</header>";
}

// A group of a summary chart: one row of the table.
struct Group {
  const HtmlRow* row;
  int32_t men, women, tot, lo, hi;  // lo and hi 0 when no birth year is recorded
};

// A surname group's label is blank for those without a surname: the page
// names it, in its own style, where the text and CSV reports leave it blank.
bool NoSurname(const HtmlReport& r, const HtmlRow& row) {
  return r.kind == "Surname" && !row.total && row.label.find_first_not_of(' ') == std::string::npos;
}

constexpr std::string_view kNoSurname = "(no surname)";

// The row label as element text: the "(no surname)" of a blank surname in
// class "none", other labels as written (in a chart's SVG text, where a
// tspan marks it, cut to 30 characters).
void PutLabel(std::string& out, const HtmlReport& r, const HtmlRow& row, bool svg) {
  if (NoSurname(r, row)) {
    out += svg ? "<tspan class=\"none\">" : "<span class=\"none\">";
    out += kNoSurname;
    out += svg ? "</tspan>" : "</span>";
  } else {
    shell::PutHtmlText(out, svg && row.label.size() > 30 ? std::string_view(row.label).substr(0, 30) : row.label);
  }
}

std::vector<Group> GroupsOf(const HtmlReport& r) {
  std::vector<Group> groups;
  for (const HtmlRow& row : r.rows) {
    if (row.total) continue;
    Group g{&row, ValueOf(r, row, "#M"), ValueOf(r, row, "#F"), ValueOf(r, row, "TOT#"), ValueOf(r, row, "LOBY"),
            ValueOf(r, row, "HIBY")};
    if (g.lo <= 0 || g.hi < g.lo) g.lo = g.hi = 0;
    groups.push_back(g);
  }
  return groups;
}

// The years the time axis covers: the groups' earliest to latest birth year,
// less a year far from all the others (a year 20, mistyped, in an
// 18th-century line), which would squeeze every other span into a corner.
// An end year is left out while its gap to the next year is over a century
// and wider than all the years beyond that; fewer than half of the groups
// with birth years may fall outside. first is 0 when no group has a year.
void AxisYears(const std::vector<Group>& groups, int& first, int& last) {
  std::vector<int> years;
  for (const Group& g : groups)
    if (g.lo) years.insert(years.end(), {g.lo, g.hi});
  first = last = 0;
  if (years.empty()) return;
  std::sort(years.begin(), years.end());
  const size_t dated = years.size() / 2;
  auto outside = [&](int lo, int hi) {
    size_t n = 0;
    for (const Group& g : groups) n += g.lo && (g.lo < lo || g.hi > hi);
    return n;
  };
  size_t a = 0, b = years.size() - 1;
  for (bool moved = true; moved;) {
    moved = false;
    size_t n = a;
    while (n < b && years[n] == years[a]) n++;
    if (years[n] - years[a] > std::max(100, years[b] - years[n]) && 2 * outside(years[n], years[b]) < dated) {
      a = n;
      moved = true;
    }
    n = b;
    while (n > a && years[n] == years[b]) n--;
    if (years[b] - years[n] > std::max(100, years[n] - years[a]) && 2 * outside(years[a], years[n]) < dated) {
      b = n;
      moved = true;
    }
  }
  first = years[a];
  last = years[b];
}

// The chart of a summary's groups: a row per group, its individuals as a
// stacked bar (one scale for all groups) and its birth years as a span on
// the time axis from first to last; years beyond the axis are written
// beside it ("«20", "2900»").
void PutChart(std::string& out, const HtmlReport& r, const std::vector<Group>& groups, int first, int last) {
  int32_t most = 1;
  size_t longest = 8;  // the label column's heading, "GENLEVEL"
  bool below = false, above = false;
  for (const Group& g : groups) {
    most = std::max(most, g.tot);
    longest = std::max(longest, NoSurname(r, *g.row) ? kNoSurname.size() : g.row->label.size());
    below = below || (g.lo && g.lo < first);
    above = above || (g.hi > last);
  }
  const bool surname = r.kind == "Surname";
  // Layout in pixels: the label column, the count panel, the span panel,
  // with room beside the span panel for years beyond it.
  constexpr int kRow = 16, kBar = 10, kTop = 34, kCount = 280, kGap = 70, kSpan = 420, kBeside = 40;
  const int label = static_cast<int>(std::min<size_t>(longest, 30) * 7 + 12);
  const int x0 = label, x1 = label + kCount + kGap + (below ? kBeside : 0);
  const int height = kTop + static_cast<int>(groups.size()) * kRow + 24;
  const int width = x1 + kSpan + 20 + (above ? kBeside : 0);
  // The time axis: whole steps around the years it covers.
  int step = 1;
  for (int s : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000}) {
    step = s;
    if ((last - first) / s < 10) break;
  }
  const int from = first / step * step;
  int to = (last + step - 1) / step * step;
  if (to <= from) to = from + step;
  const bool years = first != 0;
  auto yearx = [&](int y) { return x1 + static_cast<double>(std::clamp(y, from, to) - from) * kSpan / (to - from); };

  PutSvgStart(out, "chart", width, height);
  out += "><text x=\"";
  Put(out, label - 6);
  out += "\" y=\"14\" class=\"e\">";
  out += surname ? "Surname" : "GENLEVEL";
  out += "</text><text x=\"";
  Put(out, x0);
  out += "\" y=\"14\">Individuals (longest bar: ";
  Put(out, most);
  out += ")</text><text x=\"";
  Put(out, x1);
  out += "\" y=\"14\">";
  out += years ? "Birth years" : "Birth years: none recorded";
  out += "</text>";
  if (years) {
    std::string grid, ticks;
    for (int y = from; y <= to; y += step) {
      const double x = yearx(y);
      grid += 'M';
      PutTenths(grid, x);
      grid += ' ';
      Put(grid, kTop - 4);
      grid += 'V';
      Put(grid, height - 20);
      for (int at : {kTop - 8, height - 6}) {
        ticks += "<text class=\"c\" x=\"";
        PutTenths(ticks, x);
        ticks += "\" y=\"";
        Put(ticks, at);
        ticks += "\">";
        Put(ticks, y);
        ticks += "</text>";
      }
    }
    out += "<path class=\"g\" d=\"" + grid + "\"/>" + ticks;
  }
  int y = kTop;
  for (const Group& g : groups) {
    out += "<text class=\"e\" x=\"";
    Put(out, label - 6);
    out += "\" y=\"";
    Put(out, y + kBar);
    out += "\">";
    PutLabel(out, r, *g.row, true);
    out += "</text>";
    double x = x0;
    const int32_t other = g.tot - g.men - g.women;
    for (auto [n, cls] : {std::pair{g.men, "m"}, std::pair{g.women, "f"}, std::pair{other, "u"}}) {
      if (n <= 0) continue;
      const double w = static_cast<double>(n) * kCount / most;
      PutRect(out, cls, x, y + 2, w, kBar);
      out += "/>";
      x += w;
    }
    out += "<text x=\"";
    PutTenths(out, x + 4);
    out += "\" y=\"";
    Put(out, y + kBar);
    out += "\">";
    Put(out, g.tot);
    out += "</text>";
    if (years && g.lo) {
      const double a = yearx(g.lo), w = std::max(3.0, yearx(g.hi) - a);
      PutRect(out, "s", a, y + 2, w, kBar);
      out += "><title>";
      Put(out, g.lo);
      out += "-";
      Put(out, g.hi);
      out += "</title></rect>";
      for (auto [year, beyond, at, cls] : {std::tuple{g.lo, g.lo < first, x1 - 4, "o e"},
                                           std::tuple{g.hi, g.hi > last, x1 + kSpan + 4, "o"}}) {
        if (!beyond) continue;
        out += "<text class=\"";
        out += cls;
        out += "\" x=\"";
        Put(out, at);
        out += "\" y=\"";
        Put(out, y + kBar);
        out += "\">";
        if (at < x1) out += "&#171;";
        Put(out, year);
        if (at > x1) out += "&#187;";
        out += "</text>";
      }
    }
    y += kRow;
  }
  out += "</svg>";
}

// How many groups the largest-groups chart of a long Surname summary shows.
constexpr size_t kLargestGroups = 25;

// The charts of a summary. A Surname summary of more groups than
// kLargestGroups shows the largest ones first (by TOT#, then alphabetically)
// and the full alphabetical chart in a <details> element, which a reader
// opens without script: the page stays short for a tree of hundreds of
// surnames. The paragraph under the key names the groups whose birth years
// lie beyond the time axis.
void PutSummaryChart(std::string& out, const HtmlReport& r) {
  std::vector<Group> groups = GroupsOf(r);
  if (groups.empty()) return;
  int first = 0, last = 0;
  AxisYears(groups, first, last);
  const bool surname = r.kind == "Surname";
  out += "<section id=\"chart\"><h2>";
  out += surname ? "Individuals and birth years per surname" : "Individuals and birth years per generation";
  out += "</h2><p class=\"key\"><i class=\"m\"></i>men<i class=\"f\"></i>women<i class=\"u\"></i>neither"
         "<i class=\"s\"></i>earliest to latest birth year</p>";
  std::string beyond;
  size_t nbeyond = 0;
  for (const Group& g : groups) {
    if (!g.lo || (g.lo >= first && g.hi <= last)) continue;
    beyond += nbeyond++ ? ", " : "";
    if (!surname) beyond += "GENLEVEL ";
    PutLabel(beyond, r, *g.row, false);
    beyond += " (";
    Put(beyond, g.lo);
    if (g.hi != g.lo) {
      beyond += "-";
      Put(beyond, g.hi);
    }
    beyond += ')';
  }
  if (nbeyond) {
    out += "<p class=\"beyond\">The time axis covers ";
    Put(out, first);
    out += "-";
    Put(out, last);
    out += ", the bulk of the birth years; ";
    Put(out, static_cast<int64_t>(nbeyond));
    out += nbeyond == 1 ? " group has" : " groups have";
    out += " birth years beyond it, written beside the axis: ";
    out += beyond;
    out += ".</p>";
  }
  if (!surname || groups.size() <= kLargestGroups) {
    PutChart(out, r, groups, first, last);
    out += "</section>";
    return;
  }
  std::vector<Group> largest = groups;
  std::stable_sort(largest.begin(), largest.end(), [](const Group& a, const Group& b) { return a.tot > b.tot; });
  largest.resize(kLargestGroups);
  out += "<h3 id=\"largest\">The ";
  Put(out, static_cast<int64_t>(kLargestGroups));
  out += " largest of ";
  Put(out, static_cast<int64_t>(groups.size()));
  out += " surnames, by individuals (TOT#)</h3>";
  PutChart(out, r, largest, first, last);
  out += "<details id=\"every\"><summary>Every surname, alphabetically (";
  Put(out, static_cast<int64_t>(groups.size()));
  out += ")</summary>";
  PutChart(out, r, groups, first, last);
  out += "</details></section>";
}

void PutSummaryTable(std::string& out, const HtmlReport& r) {
  const bool surname = r.kind == "Surname";
  out += "<section id=\"table\"><h2>The table</h2><table class=\"summary\"><thead><tr>";
  if (surname)
    out += "<th class=\"k\" scope=\"col\">Surname</th><th class=\"k\" scope=\"col\" title=\"sound code of the "
           "surname\">SNDX</th>";
  else
    out += "<th class=\"k\" scope=\"col\" title=\"generation level\">GENLEVEL</th>";
  for (const HtmlColumn& c : r.columns) {
    out += "<th scope=\"col\"";
    if (!c.explanation.empty()) {
      out += " title=\"";
      shell::PutHtmlEscaped(out, c.explanation);
      out += '"';
    }
    out += '>';
    shell::PutHtmlEscaped(out, c.word);
    out += "</th>";
  }
  out += "</tr></thead><tbody>";
  for (const HtmlRow& row : r.rows) {
    out += row.total ? "<tr class=\"total\">" : "<tr>";
    out += "<th class=\"k\" scope=\"row\">";
    PutLabel(out, r, row, false);
    out += "</th>";
    if (surname) {
      out += "<td class=\"k\">";
      if (row.total) {
        out += "#Names= ";
        Put(out, row.names);
      } else {
        shell::PutHtmlText(out, row.sndx);
      }
      out += "</td>";
    }
    for (size_t i = 0; i < r.columns.size(); i++) {
      const int32_t n = i < row.values.size() ? row.values[i] : 0;
      const bool star = row.unsexed && r.columns[i].word == "TOT#";
      out += star ? "<td title=\"some are of neither sex\">" : "<td>";
      if (n != 0) Put(out, n);  // zeros and missing years show blank, as on the text pages
      if (star) out += '*';
      out += "</td>";
    }
    out += "</tr>";
  }
  out += "</tbody></table><dl class=\"legend\">";
  for (const HtmlColumn& c : r.columns) {
    if (c.explanation.empty()) continue;
    out += "<dt>";
    shell::PutHtmlEscaped(out, c.word);
    out += "</dt><dd>";
    shell::PutHtmlEscaped(out, c.explanation);
    out += "</dd>";
  }
  out += "</dl></section>";
}

void PutDuplicates(std::string& out, const HtmlReport& r) {
  if (r.duplicates.empty()) return;
  out += "<section id=\"duplicates\"><h2>Multiple relationships</h2><p>";
  Put(out, r.dupcount);
  out += " ID&#39;s occurred more than once in the ";
  shell::PutHtmlEscaped(out, r.kind);
  out += " file</p><table class=\"dups\"><thead><tr><th class=\"k\" scope=\"col\">ID</th><th class=\"k\" "
         "scope=\"col\">Name</th><th class=\"k\" scope=\"col\">Relation</th><th class=\"k\" "
         "scope=\"col\">Lineage</th></tr></thead><tbody>";
  for (const DuplicateValues& d : r.duplicates) {
    for (size_t i = 0; i < d.listings.size() || i == 0; i++) {
      out += "<tr>";
      if (i == 0) {
        const size_t span = d.listings.empty() ? 1 : d.listings.size();
        out += "<td rowspan=\"";
        Put(out, static_cast<int64_t>(span));
        out += "\">";
        Put(out, d.id);
        out += "</td><td rowspan=\"";
        Put(out, static_cast<int64_t>(span));
        out += "\">";
        shell::PutHtmlText(out, d.name);
        out += "</td>";
      }
      out += "<td>";
      if (i < d.listings.size()) shell::PutHtmlText(out, d.listings[i].relation);
      out += "</td><td>";
      if (i < d.listings.size()) shell::PutHtmlText(out, d.listings[i].lineage);
      out += "</td></tr>";
    }
  }
  out += "</tbody></table></section>";
}

// The shade of a count: 1 to 9 by its logarithm against the largest count.
int Shade(int32_t n, int32_t most) {
  // 0 means no shade and has no class in the style sheet; callers test for it or skip such counts
  // beforehand.
  if (n <= 0) return 0;
  // The logarithm of 1 is 0, so a largest count of 1 would divide by zero. Every filled cell is
  // then at the maximum and gets the darkest shade.
  if (most <= 1) return 9;
  const double part = std::log(static_cast<double>(n)) / std::log(static_cast<double>(most));
  // A count of 1 has logarithm 0 and gets shade 1; the largest count gets 9. For 10 of 100 the
  // part is 0.5 and the shade 1 + 4 = 5; the small addition keeps a rounding error just below 4
  // from being truncated to 3.
  const int s = 1 + static_cast<int>(8.0 * part + 1e-9);  // 10 of 100 is exactly half way
  return s > 9 ? 9 : s;
}

// A grid wider than this many RGL columns also gets an overview: the whole
// table as one small heat map that shrinks to the page, on the screen and on
// paper, where the grid itself is cut at the sheet's edge.
constexpr size_t kOverviewColumns = 24;

// ncells and most come from PutRelativeGrid, so the overview shades a cell exactly as the full
// grid does. Zero or negative counts are left unpainted.
void PutGridOverview(std::string& out, const HtmlReport& r, size_t ncells, int32_t most) {
  constexpr int kCell = 6, kRowHeight = 12;
  size_t rows = 0;
  for (const TableRowValues& row : r.grid) rows += !row.total;
  // Labels keep about 11 pixels once the picture is shrunk to a page of
  // about 1000 pixels; the margins hold them.
  const int cells = static_cast<int>(ncells) * kCell;
  // For 513 columns the cells take 3078 pixels and the font becomes 11 * 3078 / 1000 = 33. Margins
  // and label steps derive from the font, so they grow along with it.
  const int font = cells > 1000 ? 11 * cells / 1000 : 11;
  const int left = 3 * font, top = 2 * font + 8;
  const int width = left + cells + 2 * font;
  const int height = top + static_cast<int>(rows) * kRowHeight + font;
  // Labels thin out until neighbours no longer touch. With a font of 33 a column label needs 132
  // pixels, so colstep doubles up to 32 (192 pixels); a row label needs 66, so rowstep becomes 10
  // (120 pixels).
  int colstep = 1, rowstep = 1;
  while (colstep * kCell < 4 * font) colstep *= 2;
  for (int s : {1, 2, 5, 10, 20, 50, 100}) {
    rowstep = s;
    if (s * kRowHeight >= 2 * font) break;
  }
  out += "<h3>The whole table</h3>";
  PutSvgStart(out, "overview", width, height);
  out += " font-size=\"";
  Put(out, font);
  out += "\"><text x=\"0\" y=\"";
  Put(out, font);
  out += "\">AGL\\RGL</text>";
  for (size_t i = 0; i < ncells; i++) {
    const int rgl = r.minrgl + static_cast<int>(i);
    // Labels sit on multiples of colstep, not at every so-many columns from the left edge. The
    // remainder of a negative multiple is also 0 in C++, so levels below zero are labelled on the
    // same pattern and 0 itself gets a label.
    if (rgl % colstep != 0) continue;
    out += "<text class=\"c\" x=\"";
    Put(out, left + static_cast<int>(i) * kCell + kCell / 2);
    out += "\" y=\"";
    Put(out, top - 6);
    out += "\">";
    Put(out, rgl);
    out += "</text>";
  }
  int y = top;
  for (const TableRowValues& row : r.grid) {
    // Has to skip the same rows as the count above, which set the picture's height.
    if (row.total) continue;
    if (row.agl % rowstep == 0) {
      out += "<text class=\"e\" x=\"";
      Put(out, left - 6);
      out += "\" y=\"";
      Put(out, y + kRowHeight / 2 + font / 3);
      out += "\">";
      Put(out, row.agl);
      out += "</text>";
    }
    for (size_t i = 0; i < row.cells.size(); i++) {
      if (row.cells[i] <= 0) continue;
      // Builds the class name "h1" to "h9" with its terminator. One digit is enough because the
      // count is positive here and Shade stays within 1 to 9.
      const char shade[] = {'h', static_cast<char>('0' + Shade(row.cells[i], most)), '\0'};
      PutRect(out, shade, left + static_cast<double>(i) * kCell, y, kCell, kRowHeight);
      out += "/>";
    }
    y += kRowHeight;
  }
  out += "</svg><h3>Cell by cell</h3>";
}

// The AGL of the code a cell shows: the row's, but a relative met after one
// of a lower AGL is counted in that lower row, and a cell's code is that of
// its first relative, so the code may be that of a higher AGL; then the
// nearest higher AGL whose code it is. A code of no AGL keeps the row's.
int CodeAgl(int agl, int rgl, std::string_view code, int civilrules) {
  for (int a = agl; a <= 0; a++) {
    std::string levels = RelationCode(a, rgl, civilrules);
    levels.erase(levels.find_last_not_of(' ') + 1);
    if (levels == code) return a;
  }
  return agl;
}

// The legend of the grid's codes: each code shown, once, in the order the
// grid first shows it (row by row, left to right), with its sex-neutral
// words under the counting rule in force.
void PutCodeLegend(std::string& out, const HtmlReport& r) {
  std::unordered_set<std::string_view> seen;
  std::string items;
  for (const TableRowValues& row : r.grid) {
    if (row.total) continue;
    for (size_t i = 0; i < row.codes.size() && i < row.cells.size(); i++) {
      const std::string& code = row.codes[i];
      if (code.empty() || row.cells[i] == 0 || !seen.insert(code).second) continue;
      const int rgl = r.minrgl + static_cast<int>(i);
      items += "<dt>";
      shell::PutHtmlText(items, code);
      items += "</dt><dd>";
      const int agl = CodeAgl(row.agl, rgl, code, r.civil);
      shell::PutHtmlEscaped(items, relationship::NeutralRelationshipWords(agl, rgl, r.civil));
      items += "</dd>";
    }
  }
  if (seen.empty()) return;
  out += "<h3>The codes in words, under ";
  out += r.civil ? "civil" : "common";
  out += " law</h3><dl class=\"legend\" id=\"codes\">";
  out += items;
  out += "</dl>";
}

void PutRelativeGrid(std::string& out, const HtmlReport& r) {
  int32_t most = 0;
  size_t ncells = 0;
  for (const TableRowValues& row : r.grid) {
    if (row.cells.size() > ncells) ncells = row.cells.size();
    if (row.total) continue;
    for (int32_t n : row.cells) most = n > most ? n : most;
  }
  out += "<section id=\"grid\"><h2>Relatives by AGL and RGL</h2><p class=\"key\">Each cell: the relationship "
         "code and the number of relatives at that ancestor generation level (AGL, the rows) and relationship "
         "generation level (RGL, the columns); the darker, the more: 1";
  for (int s = 1; s <= 9; s++) {
    out += "<i class=\"h";
    Put(out, s);
    out += "\"></i>";
  }
  Put(out, most);
  out += "</p>";
  if (ncells > kOverviewColumns) PutGridOverview(out, r, ncells, most);
  out += "<div class=\"wrap\"><table class=\"grid\"><thead><tr><th class=\"k\" scope=\"col\">AGL\\RGL</th>";
  for (size_t i = 0; i < ncells; i++) {
    out += "<th scope=\"col\">";
    Put(out, r.minrgl + static_cast<int64_t>(i));
    out += "</th>";
  }
  out += "<th scope=\"col\" title=\"relatives in the row\">TOT</th><th scope=\"col\" title=\"relatives in this row "
         "and the rows above\">ACC</th></tr></thead><tbody>";
  for (const TableRowValues& row : r.grid) {
    out += row.total ? "<tr class=\"total\"><th class=\"k\" scope=\"row\">TOTAL" : "<tr><th class=\"k\" scope=\"row\">";
    if (!row.total) Put(out, row.agl);
    out += "</th>";
    for (size_t i = 0; i < ncells; i++) {
      const int32_t n = i < row.cells.size() ? row.cells[i] : 0;
      const int shade = row.total ? 0 : Shade(n, most);
      if (n == 0) {
        out += "<td></td>";
        continue;
      }
      if (shade) {
        out += "<td class=\"h";
        Put(out, shade);
        out += "\">";
      } else {
        out += "<td>";
      }
      if (i < row.codes.size() && !row.codes[i].empty()) {
        out += "<small>";
        shell::PutHtmlText(out, row.codes[i]);
        out += "</small>";
      }
      out += "<b>";
      Put(out, n);
      out += "</b></td>";
    }
    out += "<td class=\"t\">";
    Put(out, row.tot);
    out += "</td><td class=\"t\">";
    if (!row.total) Put(out, row.acc);
    out += "</td></tr>";
  }
  out += "</tbody></table></div>";
  if (!r.notes.empty()) {
    out += "<ul class=\"notes\">";
    for (const NoteValues& n : r.notes) {
      out += "<li>";
      Put(out, n.count);
      out += ' ';
      shell::PutHtmlText(out, n.text);
      out += "</li>";
    }
    out += "</ul>";
  }
  PutCodeLegend(out, r);
  out += "</section>";
}

}  // namespace

// Returns pointers to string literals, which stay valid for the whole run. An unknown word gives
// "", and PutSummaryTable then writes its heading without a title attribute and leaves it out of
// the legend.
const char* ColumnExplanation(const std::string& word) {
  for (const auto& e : kExplanations)
    if (word == e.word) return e.explanation;
  return "";
}

HtmlReport HtmlReportOf(const ReportValues& v) {
  // Value-initialised, so the numbers and flags a given kind of report does not use start at zero.
  HtmlReport r{};
  r.kind = v.title.kind;
  r.title = v.title.title;
  // The full root line is preferred and the bare name is the fallback. If both are empty, the
  // heading and page title leave out the " for " part.
  r.rootline = v.title.rootline.empty() ? v.title.rootname : v.title.rootline;
  r.date = v.title.date;
  r.base = v.title.base;
  r.filecount = v.title.filecount;
  r.selected = v.title.selected;
  r.civil = v.title.civilrules != 0;
  // Headings are taken from the first row alone, while values are later matched by position. This
  // holds as long as every summary row lists its columns in the same order.
  if (!v.summaryrows.empty())
    for (const ColumnValue& c : v.summaryrows.front().columns) r.columns.push_back({c.word, ColumnExplanation(c.word)});
  for (const SummaryRowValues& s : v.summaryrows) {
    // The initialisers follow the member order of HtmlRow. For the generation summaries the
    // surname put in the label here is replaced by the level's digits on the next line.
    HtmlRow row{s.total, s.total ? "Total" : s.surname, s.sndx, s.names, s.unsexed, {}};
    if (!s.total && r.kind != "Surname") row.label = std::to_string(s.rgl);
    for (const ColumnValue& c : s.columns) row.values.push_back(c.value);
    r.rows.push_back(std::move(row));
  }
  r.minrgl = v.minrgl;
  r.grid = v.tablerows;
  r.notes = v.notes;
  r.dupcount = v.dupcount;
  r.duplicates = v.duplicates;
  return r;
}

std::string HtmlPage(const HtmlReport& r) {
  std::string out;
  out.reserve(8192 + r.rows.size() * 900 + r.grid.size() * (r.grid.empty() ? 0 : r.grid.front().cells.size()) * 48);
  out += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"/><meta name=\"viewport\" "
         "content=\"width=device-width, initial-scale=1\"/><title>";
  shell::PutHtmlEscaped(out, r.title);
  if (!r.rootline.empty()) {
    out += " for ";
    shell::PutHtmlText(out, r.rootline);
  }
  out += "</title><style>";
  out += kStyle;
  out += "</style></head><body>";
  PutHeader(out, r);
  out += "<main>";
  if (r.kind == "Relative") {
    PutRelativeGrid(out, r);
  } else {
    PutSummaryChart(out, r);
    PutSummaryTable(out, r);
    PutDuplicates(out, r);
  }
  out += "</main><footer>Written by KINTALLY. Open in any browser; print it from the browser (landscape).</footer>"
         "</body></html>\n";
  return out;
}

}  // namespace reports
