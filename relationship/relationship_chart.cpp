// Relationship chart.
//
// The chart is drawn on a grid of box places: row 0 holds the ancestor (in
// the middle) or a couple (one above each column), and rows 1.. the two
// lines, the first individual's on the left, the second's on the right. A
// line joins each box to the one above it; the ancestor's line forks to the
// two columns. An individual who is the ancestor heads the chart and has no
// column. Names are converted from CP437 and escaped, so no name becomes
// markup.
#include "relationship/relationship_chart.h"

#include <algorithm>

#include "database/name_file.h"
#include "database/record_ids.h"
#include "relationship/all_relationships.h"
#include "relationship/computation.h"
#include "relationship/display.h"
#include "relationship/names.h"
#include "relationship/relationship_words.h"
#include "shell/html_text.h"

namespace relationship {

namespace {

// Sizes in SVG user units. ColumnX, RowY and PutChart work out every position from them, so one
// change here moves boxes, lines and page size together. Two columns make the drawing 2 * 8 + 2 *
// 250 + 40 = 556 wide.
constexpr int kBoxWidth = 250;
constexpr int kBoxHeight = 58;
constexpr int kGap = 40;     // between the two columns
constexpr int kRowGap = 34;  // between a box and the one below
constexpr int kMargin = 8;

// The class names are shared with PutBox and PutChart: n is the name line, w the words, a an
// ancestor's box, p a box of the pair itself. Renaming one here without the other leaves the box
// in the plain colours. The print rules keep the fills and keep a heading with its chart.
constexpr char kStyle[] =
    "body{font-family:system-ui,sans-serif;margin:1.5em;color:#111;background:#fff}"
    "h1{font-size:1.4em;margin:0 0 .3em}h2{font-size:1.1em;margin:1.6em 0 .5em}"
    "p.meta{margin:.15em 0;color:#444}"
    "svg{max-width:100%;height:auto}"
    "svg text{font:12px system-ui,sans-serif;fill:#222}svg text.n{font-weight:bold}svg text.w{fill:#0b4f8a}"
    "svg rect{fill:#f4f8fc;stroke:#4a6f94;stroke-width:1.5}"
    "svg rect.a{fill:#fff4df;stroke:#b86e00}svg rect.p{fill:#e8f5ec;stroke:#1f7a45;stroke-width:2.5}"
    "svg path{fill:none;stroke:#555;stroke-width:1.5}"
    "footer{margin-top:2em;font-size:.8em;color:#666}"
    "@media print{body{margin:0;font-size:10pt}*{-webkit-print-color-adjust:exact;print-color-adjust:exact}"
    "section{break-inside:avoid}}";

// Text of blanks only comes out empty: find_last_not_of gives npos, npos + 1 wraps to 0, and the
// first erase clears everything.
std::string Trim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

ChartBox BoxOf(int id, std::string words) {
  const database::NameRecord p = database::ReadIndividual(id);
  auto year = [](int y) { return y > 0 && y < 9999 ? std::to_string(y) : std::string(); };
  std::string years = year(p.birthyr) + "-" + year(p.deathyr);
  if (years == "-") years.clear();
  return ChartBox{id, Trim(FormatNameGivenFirst(p)), years, std::move(words)};
}

char Sex(int id) { return database::ReadIndividual(id).sex; }

// One relationship's chart: its boxes, each with what that person is to the
// first individual, counted along this chart's ancestor.
ChartOne OneOf(const AllWalks& w, int first, int second, const Relationship& r, int civil) {
  ChartOne one;
  // AGL is negative, so d1 is the generations from the first individual up to the ancestor.
  // SavedD2 + AGL is then d2 - d1, the second level the naming calls expect: with d1 = 2 and d2 =
  // 1 they get -2 and -1.
  const int d1 = -r.AGL;
  one.words = RelationshipWords(r.AGL, r.SavedD2 + r.AGL, Sex(second), civil);
  one.code = Trim(NameRelationship(r.AGL, r.SavedD2 + r.AGL, Sex(second), civil).substr(0, 12));
  // Anyone on the second's line is named as if the pair ended there: same AGL, with down in place
  // of d2. The ancestor has down 0, so d1 = 2 gives levels -2, -2. The last box reaches down = d2
  // and so gets the same words as the chart's heading.
  auto words = [&](int id, int down) {  // down: generations below the ancestor, on the second's line
    return id == first ? std::string("first individual") : RelationshipWords(-d1, down - d1, Sex(id), civil);
  };
  one.top.push_back(BoxOf(r.ancestor, words(r.ancestor, 0)));
  // A partner of 0 means a single ancestor. PutChart tells the two layouts apart by top having one
  // or two boxes, so nothing else may be added to top.
  if (r.partner) one.top.push_back(BoxOf(r.partner, words(r.partner, 0)));
  std::vector<int> tofirst, tosecond;
  RelationshipLines(w, first, second, r, tofirst, tosecond);
  // Index 0 is skipped because the ancestor is already in top. Each person here is an ancestor of
  // the first individual, d1 - i generations up, and so is named as the common ancestor: with d1 =
  // 3, the box at i = 1 gets levels -2, -2.
  for (size_t i = 1; i < tofirst.size(); i++)  // up the first's line: the first's ancestors
    one.tofirst.push_back(BoxOf(tofirst[i], tofirst[i] == first
                                                ? std::string("first individual")
                                                : RelationshipWords(-(d1 - static_cast<int>(i)), -(d1 - static_cast<int>(i)),
                                                                    Sex(tofirst[i]), civil)));
  for (size_t i = 1; i < tosecond.size(); i++) one.tosecond.push_back(BoxOf(tosecond[i], words(tosecond[i], static_cast<int>(i))));
  one.firsttop = r.ancestor == first;
  one.secondtop = r.ancestor == second;
  return one;
}

void Put(std::string& out, int n) { out += std::to_string(n); }

// A box at x, y: the name, "ID n, years", the words.
void PutBox(std::string& out, const ChartBox& b, int x, int y, const char* cls) {
  // cls may be empty but not null, as its first character is read.
  out += "<g class=\"box\" data-id=\"";
  Put(out, b.id);
  out += "\"><rect";
  if (*cls) out += std::string(" class=\"") + cls + "\"";
  out += " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(kBoxWidth) +
         "\" height=\"" + std::to_string(kBoxHeight) + "\" rx=\"6\"/>";
  const std::string name = shell::HtmlText(b.name);
  // s goes out as it is, so callers must pass text already escaped. With fit set, the text is
  // squeezed to the box width less 8 units on each side.
  auto text = [&](int dy, const char* tcls, const std::string& s, bool fit) {
    out += "<text x=\"" + std::to_string(x + 8) + "\" y=\"" + std::to_string(y + dy) + "\"";
    if (*tcls) out += std::string(" class=\"") + tcls + "\"";
    if (fit) out += " textLength=\"" + std::to_string(kBoxWidth - 16) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    out += ">" + s + "</text>";
  };
  // The length is taken from the CP437 name, one byte a character. The converted name can be
  // longer in bytes through UTF-8 and escapes, and would be squeezed without need.
  text(18, "n", name, b.name.size() > 34);
  text(35, "", "ID " + std::to_string(b.id) + (b.years.empty() ? "" : ", " + shell::HtmlEscaped(b.years)), false);
  text(51, "w", shell::HtmlEscaped(b.words), b.words.size() > 38);
  out += "</g>";
}

int ColumnX(int column) { return kMargin + column * (kBoxWidth + kGap); }
// Rows start 58 + 34 = 92 apart: row 0 at 8, row 1 at 100, row 2 at 192.
int RowY(int row) { return kMargin + row * (kBoxHeight + kRowGap); }

void PutLine(std::string& out, int x1, int y1, int x2, int y2) {
  // The line goes down to half height, across, and down again. From the fork at 278,66 to the left
  // column at 133,100 it turns at 83; with x1 equal to x2 it is simply straight.
  const int mid = (y1 + y2) / 2;
  out += "<path d=\"M" + std::to_string(x1) + " " + std::to_string(y1) + "V" + std::to_string(mid) + "H" +
         std::to_string(x2) + "V" + std::to_string(y2) + "\"/>";
}

void PutChart(std::string& out, const ChartOne& one) {
  // The longer column sets the height. Three rows give 2 * 8 + 3 * 58 + 2 * 34 = 258.
  const int rows = 1 + static_cast<int>(std::max(one.tofirst.size(), one.tosecond.size()));
  const int width = 2 * kMargin + 2 * kBoxWidth + kGap, height = 2 * kMargin + rows * kBoxHeight + (rows - 1) * kRowGap;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" class=\"chart\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
         std::to_string(height) + "\"><title>" + shell::HtmlEscaped(one.words) + "</title>";
  // Lines first, so that the boxes lie over their ends.
  const int center = width / 2;
  int forkx = center, forky = RowY(0) + kBoxHeight;
  if (one.top.size() == 2) {  // the couple's line, and the descent from its middle
    const int y = RowY(0) + kBoxHeight / 2;
    out += "<path d=\"M" + std::to_string(ColumnX(0) + kBoxWidth) + " " + std::to_string(y) + "H" +
           std::to_string(ColumnX(1)) + "\"/>";
    // The descent starts at y 37, between the two boxes, and turns at (37 + 100) / 2 = 68, just
    // under their lower edge at 66. A kRowGap below 29 would put the turn behind the boxes, which
    // are drawn later.
    forky = y;
  }
  const std::vector<ChartBox>* lines[2] = {&one.tofirst, &one.tosecond};
  for (int column = 0; column < 2; column++) {
    const int x = ColumnX(column) + kBoxWidth / 2;
    for (size_t i = 0; i < lines[column]->size(); i++) {
      // Entry i stands in row i + 1. Both columns start from the same fork point, so their first
      // strokes overlap and look like one line; an empty column draws none.
      if (i == 0)
        PutLine(out, forkx, forky, x, RowY(1));
      else
        PutLine(out, x, RowY(static_cast<int>(i)) + kBoxHeight, x, RowY(static_cast<int>(i) + 1));
    }
  }
  // An ancestor who is one of the pair takes the pair's colour, since no column box shows that
  // individual.
  const bool pairtop = one.firsttop || one.secondtop;
  if (one.top.size() == 2) {
    PutBox(out, one.top[0], ColumnX(0), RowY(0), "a");
    PutBox(out, one.top[1], ColumnX(1), RowY(0), "a");
  } else {
    PutBox(out, one.top[0], center - kBoxWidth / 2, RowY(0), pairtop ? "p" : "a");
  }
  for (int column = 0; column < 2; column++)
    for (size_t i = 0; i < lines[column]->size(); i++)
      PutBox(out, (*lines[column])[i], ColumnX(column), RowY(static_cast<int>(i) + 1),
             i + 1 == lines[column]->size() ? "p" : "");
  out += "</svg>";
}

}  // namespace

bool ChartOf(const RelateRequest& req, RelationshipChart& chart, std::string& why) {
  database::OpenNameFile();
  // why stays untouched here, as the user has already been told about the file.
  if (!database::db.fileok) return false;
  if (database::db.npersons == 0) {
    why = "No Individuals in Family File ...";
    return false;
  }
  // A record ID replaces the number given. Both lookups share one map, and the first refusal ends
  // the search, so why speaks of that one.
  int first = req.id1, second = req.id2;
  database::RecordIds map;
  if ((!req.rec1.empty() && !database::FindRecordId(map, req.rec1, first, why)) ||
      (!req.rec2.empty() && !database::FindRecordId(map, req.rec2, second, why)))
    return false;
  // This must come before the walks and BoxOf, which take the IDs as valid.
  for (int id : {first, second})
    if (id < 1 || id > database::db.npersons) {
      why = "ID " + std::to_string(id) + " is not in 1.." + std::to_string(database::db.npersons);
      return false;
    }
  PairWalks pw{};
  PreparePairWalks(pw, false);
  // The first individual's ancestors are marked before the second's are searched; FindPairAncestor
  // needs those marks.
  MarkPairFirst(pw, first);
  const PairResult today = FindPairAncestor(pw, second);
  AllWalks w;
  PrepareAllWalks(w);
  const Relationships all = AllRelationships(w, first, second, today);
  chart.kind = today.kind;
  chart.civil = req.civilrules != 0;
  // more counts relationships beyond those in the list, so count can exceed the charts even with
  // req.all.
  chart.count = static_cast<int>(all.list.size()) + all.more;
  const size_t drawn = req.all ? all.list.size() : std::min<size_t>(all.list.size(), 1);
  // Charts are appended, so the caller must pass a chart whose list is empty; otherwise charts[0]
  // below would be an old one.
  for (size_t i = 0; i < drawn; i++) chart.charts.push_back(OneOf(w, first, second, all.list[i], req.civilrules));
  // Only a found pair reads charts[0], which relies on the list holding at least one relationship
  // for it.
  std::string words = today.kind == PairKind::same        ? RelationshipWords(0, 0, ' ', req.civilrules)
                      : today.kind == PairKind::unrelated ? std::string(kNoRelationWords)
                                                          : chart.charts[0].words;
  chart.first = BoxOf(first, "first individual");
  chart.second = BoxOf(second, words);
  return true;
}

std::string ChartPage(const RelationshipChart& c) {
  const std::string a = shell::HtmlText(c.first.name), b = shell::HtmlText(c.second.name);
  // head goes into both the title and the h1 unchanged, so each part is escaped as it is joined.
  // The second is the subject because the words say what the second is to the first.
  std::string head;
  if (c.kind == PairKind::same)
    head = a + " and " + b + ": the same person";
  else if (c.kind == PairKind::unrelated)
    head = a + " and " + b + " are not related by blood";
  else
    head = b + " is the " + shell::HtmlEscaped(c.second.words) + " of " + a;
  std::string out;
  out += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"/><meta name=\"viewport\" "
         "content=\"width=device-width, initial-scale=1\"/><title>";
  out += head + "</title><style>" + std::string(kStyle) + "</style></head><body><header><h1>" + head + "</h1>";
  out += "<p class=\"meta\">First individual: " + a + " (ID " + std::to_string(c.first.id) +
         (c.first.years.empty() ? "" : ", " + shell::HtmlEscaped(c.first.years)) + "). Second: " + b + " (ID " +
         std::to_string(c.second.id) + (c.second.years.empty() ? "" : ", " + shell::HtmlEscaped(c.second.years)) + ").</p>";
  if (c.kind == PairKind::found) {
    // With three relationships and one drawn this reads "3 relationships, 1 drawn, nearest first";
    // with all three drawn, "3 relationships, nearest first".
    out += "<p class=\"meta\">" + std::to_string(c.count) + (c.count == 1 ? " relationship" : " relationships") +
           (c.charts.size() < static_cast<size_t>(c.count)
                ? ", " + std::to_string(c.charts.size()) + " drawn, nearest first"
                : std::string(c.count > 1 ? ", nearest first" : "")) +
           ". Words and codes under " + (c.civil ? "civil" : "common") + " law.</p>";
  }
  out += "</header><main>";
  for (size_t i = 0; i < c.charts.size(); i++) {
    const ChartOne& one = c.charts[i];
    out += "<section><h2>";
    // Numbered against the full count, not the charts drawn, so a single chart can be headed
    // "Relationship 1 of 3".
    if (c.count > 1) out += "Relationship " + std::to_string(i + 1) + " of " + std::to_string(c.count) + ": ";
    out += shell::HtmlEscaped(one.words) + " (" + shell::HtmlEscaped(one.code) + "), through " + shell::HtmlText(one.top[0].name);
    if (one.top.size() == 2) out += " and " + shell::HtmlText(one.top[1].name);
    out += "</h2>";
    PutChart(out, one);
    out += "</section>";
  }
  out += "</main><footer>Written by KINTALLY. Open in any browser; print it from the browser.</footer></body></html>\n";
  return out;
}

}  // namespace relationship
