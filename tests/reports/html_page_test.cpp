// The HTML page of each kind of report, from report values built here: the
// markup is well-formed and every text of the data shows as written, never
// as markup; the chart's bars keep one scale and one time axis; the table
// shows every column; the Relative grid shades each cell by its count and
// stays one grid at the widest table the format allows.
#include "reports/html_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "shell/html_text.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/html_check.h"

namespace {

using reportfixture::PageGroup;
using reportfixture::PageTotal;
using reportfixture::PageValues;
using reports::ReportValues;

// Hostile text in CP437: quotes, markup, an ampersand, u-umlaut (0x81) and
// sharp s (0xE1).
const std::string kHostile = "O'Brien & <script>\"M\x81ller\"</script> Stra\xE1" "e";
const std::string kHostileUtf8 = "O'Brien & <script>\"M\xC3\xBCller\"</script> Stra\xC3\x9F" "e";

ReportValues Surnames() {
  ReportValues v = PageValues("Surname", "Surname Summary Report");
  v.summaryrows = {PageGroup("ADAMS", 3, 1, 5, 1800, 1900), PageGroup("BAKER", 0, 2, 2, 1850, 1850),
                   PageGroup("CLARK", 1, 0, 1, 0, 0), PageTotal(3, 4, 3, 8, 1800, 1900)};
  return v;
}

ReportValues Descendants() {
  ReportValues v = PageValues("Descendant", "Descendant Summary Report");
  v.title.rootline = v.title.rootname = "John ADAMS";
  v.summaryrows = {PageGroup("", 1, 0, 1, 1850, 1850, 0), PageGroup("", 1, 1, 3, 1877, 1879, 1),
                   PageTotal(0, 2, 1, 4, 1850, 1879)};
  v.dupcount = 1;
  v.duplicates = {{7, "Carl ADAMS", {{"gSon", "(1,1)"}, {"gSon", "(2,1)"}}}};
  return v;
}

ReportValues Relatives() {
  ReportValues v = PageValues("Relative", "Relative Table");
  v.title.rootname = "Peter ADAMS";
  v.minrgl = -1;
  v.tablerows = {{false, 0, {0, 1, 10}, {"", "*", "C"}, 11, 11},
                 {false, -1, {100, 0, 1}, {"P", "", "1C1R"}, 101, 112},
                 {true, 0, {100, 1, 11}, {}, 112, 112}};
  v.notes = {{2, "selected records were not related"}};
  return v;
}

// The attributes of each <rect class="cls" x=".." y=".." width=".."> of page, in order.
struct Rect {
  std::string cls;
  double x, y, width;
};
std::vector<Rect> Rects(const std::string& page) {
  std::vector<Rect> rects;
  auto number = [&](size_t from, const char* attr) {
    const size_t at = page.find(std::string(attr) + "=\"", from) + std::string(attr).size() + 2;
    double d = 0;
    std::from_chars(page.data() + at, page.data() + page.size(), d);
    return d;
  };
  for (size_t at = 0; (at = page.find("<rect class=\"", at)) != std::string::npos; at++) {
    const size_t c = at + 13;
    rects.push_back({page.substr(c, page.find('"', c) - c), number(at, "x"), number(at, "y"), number(at, "width")});
  }
  return rects;
}

std::vector<Rect> OfClass(const std::vector<Rect>& rects, const std::string& cls) {
  std::vector<Rect> out;
  for (const Rect& r : rects)
    if (r.cls == cls) out.push_back(r);
  return out;
}

TEST(HtmlPage, EveryKindIsWellFormedSelfContainedAndShowsHostileTextAsWritten) {
  struct Case {
    const char* what;
    ReportValues v;
  } cases[] = {
      {"a surname", Surnames()}, {"the root of a Descendant summary", Descendants()},
      {"a duplicate's name, relation and lineage", Descendants()}, {"the root of a Relative table", Relatives()},
      {"a relationship code and a note", Relatives()}, {"the root line of a Surname summary on base C", Surnames()},
  };
  cases[0].v.summaryrows[0].surname = kHostile;
  cases[0].v.summaryrows[0].sndx = "<&>";
  cases[1].v.title.rootline = kHostile;
  cases[2].v.duplicates[0].name = kHostile;
  cases[2].v.duplicates[0].listings[1] = {kHostile, kHostile};
  cases[3].v.title.rootname = kHostile;
  cases[4].v.tablerows[1].codes[2] = kHostile;
  cases[4].v.notes[0].text = kHostile;
  cases[5].v.title.rootline = "Descendants of " + kHostile;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string page = reports::HtmlPage(reports::HtmlReportOf(c.v));
    EXPECT_EQ(kintest::HtmlFault(page), "");
    // Self-contained: nothing to fetch, no script.
    for (const char* outside : {"<script", "src=", "href=", "url(", "@import", "<link"})
      EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    EXPECT_NE(kintest::HtmlTextOf(page).find(kHostileUtf8), std::string::npos);
  }
}

TEST(HtmlPage, SurnameChartKeepsOneScaleAndOneTimeAxis) {
  const std::string page = reports::HtmlPage(reports::HtmlReportOf(Surnames()));
  const std::vector<Rect> rects = Rects(page);
  const std::vector<Rect> men = OfClass(rects, "m"), women = OfClass(rects, "f"), other = OfClass(rects, "u"),
                          spans = OfClass(rects, "s");
  // ADAMS: 3 men, 1 woman, 1 of neither sex; BAKER 2 women; CLARK 1 man. The Total line draws nothing.
  ASSERT_EQ(men.size(), 2u);
  ASSERT_EQ(women.size(), 2u);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_NEAR(men[0].width, 3 * women[0].width, 0.2);
  EXPECT_NEAR(other[0].width, women[0].width, 0.1);
  EXPECT_NEAR(women[1].width, 2 * women[0].width, 0.1);
  EXPECT_NEAR(men[1].width, women[0].width, 0.1);
  EXPECT_NEAR(women[0].x, men[0].x + men[0].width, 0.1);  // stacked
  EXPECT_NEAR(other[0].x, women[0].x + women[0].width, 0.1);
  // Spans: ADAMS 1800-1900, BAKER 1850 alone (a thin mark in the middle of
  // ADAMS's span), CLARK no birth year.
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_NEAR(spans[1].x, spans[0].x + spans[0].width / 2, 0.2);
  EXPECT_GT(spans[1].width, 0);
  EXPECT_LT(spans[1].width, spans[0].width / 10);
  EXPECT_LT(spans[0].y, spans[1].y);
  EXPECT_NE(page.find("<title>1800-1900</title>"), std::string::npos);
}

// The tick years of the page's first time axis, in order.
std::vector<int> AxisTicks(const std::string& page) {
  std::vector<int> ticks;
  const size_t svg = page.find("<svg"), end = page.find("</svg>", svg);
  for (size_t at = svg; (at = page.find("<text class=\"c\"", at + 1)) < end;) {
    const size_t from = page.find('>', at) + 1;
    int year = 0;
    std::from_chars(page.data() + from, page.data() + page.size(), year);
    if (ticks.empty() || year > ticks.back()) ticks.push_back(year);
  }
  return ticks;
}

TEST(HtmlPage, TimeAxisCoversTheBulkOfTheYears) {
  struct Case {
    const char* what;
    std::vector<reports::SummaryRowValues> groups;
    int from, to;        // the axis
    const char* beyond;  // the note of the years beyond it ("" for none)
  } cases[] = {
      {"a year 20 in an 18th-century line",
       {PageGroup("ADAMS", 1, 0, 1, 1700, 1780), PageGroup("BAKER", 1, 0, 1, 1720, 1790), PageGroup("CLARK", 1, 0, 1, 20, 1750),
        PageGroup("DAVIS", 1, 0, 1, 1740, 1800)},
       1700, 1800, "1 group has birth years beyond it, written beside the axis: CLARK (20-1750)."},
      {"a year far ahead, and one far behind",
       {PageGroup("ADAMS", 1, 0, 1, 1700, 1780), PageGroup("BAKER", 1, 0, 1, 1720, 2950), PageGroup("CLARK", 1, 0, 1, 20, 20),
        PageGroup("DAVIS", 1, 0, 1, 1740, 1800), PageGroup("EVANS", 1, 0, 1, 1760, 1790)},
       1700, 1800, "2 groups have birth years beyond it, written beside the axis: BAKER (1720-2950), CLARK (20)."},
      {"two lines far apart are both the bulk",
       {PageGroup("ADAMS", 1, 0, 1, 1500, 1550), PageGroup("BAKER", 1, 0, 1, 1900, 1950), PageGroup("CLARK", 1, 0, 1, 1510, 1520)},
       1500, 1950, ""},
      {"half the groups are not outliers",
       {PageGroup("ADAMS", 1, 0, 1, 1700, 1780), PageGroup("CLARK", 1, 0, 1, 20, 20)}, 0, 1800, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportValues v = PageValues("Surname", "Surname Summary Report");
    v.summaryrows = c.groups;
    const std::string page = reports::HtmlPage(reports::HtmlReportOf(v));
    EXPECT_EQ(kintest::HtmlFault(page), "");
    const std::vector<int> ticks = AxisTicks(page);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), c.from);
    EXPECT_EQ(ticks.back(), c.to);
    const std::string text = kintest::HtmlTextOf(page);
    if (*c.beyond) {
      EXPECT_NE(text.find(c.beyond), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.find("beyond"), std::string::npos) << text;
    }
  }
  // A generation is named by its level.
  ReportValues generations = PageValues("Descendant", "Descendant Summary Report");
  generations.summaryrows = {PageGroup("", 1, 0, 1, 1700, 1710, 0), PageGroup("", 1, 0, 1, 1730, 1740, 1),
                             PageGroup("", 1, 0, 1, 20, 1770, 2), PageGroup("", 1, 0, 1, 1790, 1800, 3)};
  EXPECT_NE(kintest::HtmlTextOf(reports::HtmlPage(reports::HtmlReportOf(generations)))
                .find("1 group has birth years beyond it, written beside the axis: GENLEVEL 2 (20-1770)."),
            std::string::npos);
  // The years beyond the axis are written beside it, the span cut at its end.
  ReportValues v = PageValues("Surname", "Surname Summary Report");
  v.summaryrows = cases[1].groups;
  const std::string page = reports::HtmlPage(reports::HtmlReportOf(v));
  EXPECT_NE(page.find(">&#171;20</text>"), std::string::npos);
  EXPECT_NE(page.find(">2950&#187;</text>"), std::string::npos);
  const std::vector<Rect> spans = OfClass(Rects(page), "s");
  ASSERT_EQ(spans.size(), 5u);
  EXPECT_NEAR(spans[1].x + spans[1].width, spans[0].x + spans[0].width * 100 / 80, 0.3);  // BAKER to 1800
  EXPECT_NEAR(spans[2].x, spans[0].x, 0.1);                                               // CLARK at 1700
}

TEST(HtmlPage, LongSurnameSummaryShowsTheLargestGroupsFirst) {
  ReportValues v = PageValues("Surname", "Surname Summary Report");
  // 30 surnames, SURNAME00 to SURNAME29; surname k has 1 + (k * 7) % 30 individuals.
  std::vector<std::pair<int, std::string>> bysize;
  for (int k = 0; k < 30; k++) {
    const std::string name = "SURNAME" + std::string(k < 10 ? "0" : "") + std::to_string(k);
    const int n = 1 + (k * 7) % 30;
    v.summaryrows.push_back(PageGroup(name, n, 0, n, 1800, 1850));
    bysize.emplace_back(-n, name);
  }
  v.summaryrows.push_back(PageTotal(30, 465, 0, 465, 1800, 1850));
  std::sort(bysize.begin(), bysize.end());
  const std::string page = reports::HtmlPage(reports::HtmlReportOf(v));
  EXPECT_EQ(kintest::HtmlFault(page), "");
  // The row labels of a chart in order.
  auto labels = [&page](size_t from) {
    std::vector<std::string> out;
    const size_t end = page.find("</svg>", from);
    for (size_t at = from; (at = page.find("<text class=\"e\" x=", at + 1)) < end;) {
      const size_t a = page.find('>', at) + 1;
      out.push_back(page.substr(a, page.find('<', a) - a));
    }
    return out;
  };
  const size_t largest = page.find("<h3 id=\"largest\">The 25 largest of 30 surnames, by individuals (TOT#)</h3><svg");
  ASSERT_NE(largest, std::string::npos);
  std::vector<std::string> want;
  for (size_t i = 0; i < 25; i++) want.push_back(bysize[i].second);
  EXPECT_EQ(labels(largest), want);
  const size_t every = page.find("<details id=\"every\"><summary>Every surname, alphabetically (30)</summary><svg");
  ASSERT_NE(every, std::string::npos);
  const std::vector<std::string> all = labels(every);
  ASSERT_EQ(all.size(), 30u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_LT(every, page.find("<table class=\"summary\">"));
  // 25 surnames or fewer: one chart, as before.
  v.summaryrows.erase(v.summaryrows.begin() + 25, v.summaryrows.end() - 1);
  const std::string shorter = reports::HtmlPage(reports::HtmlReportOf(v));
  EXPECT_EQ(shorter.find("<details"), std::string::npos);
  EXPECT_EQ(shorter.find("largest"), std::string::npos);
}

TEST(HtmlPage, TheGroupWithoutASurnameIsNamed) {
  ReportValues v = Surnames();
  v.summaryrows[2].surname = std::string(20, ' ');
  const std::string page = reports::HtmlPage(reports::HtmlReportOf(v));
  EXPECT_EQ(kintest::HtmlFault(page), "");
  EXPECT_NE(page.find("<th class=\"k\" scope=\"row\"><span class=\"none\">(no surname)</span></th>"), std::string::npos);
  EXPECT_NE(page.find("<tspan class=\"none\">(no surname)</tspan></text>"), std::string::npos);
  // Only in the Surname summary: a generation's label is its number.
  EXPECT_EQ(reports::HtmlPage(reports::HtmlReportOf(Descendants())).find("(no surname)"), std::string::npos);
}

TEST(HtmlPage, SummaryTableShowsEveryColumnAndExplainsItsHeadings) {
  ReportValues v = Descendants();
  const std::string page = reports::HtmlPage(reports::HtmlReportOf(v));
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(kintest::HtmlTableRows(page, "summary"),
            (Rows{{"GENLEVEL", "#M", "#F", "TOT#", "BY>0", "LOBY", "HIBY"},
                  {"0", "1", "", "1", "1", "1850", "1850"},
                  {"1", "1", "1", "3*", "3", "1877", "1879"},
                  {"Total", "2", "1", "4*", "4", "1850", "1879"}}));
  for (const char* word : {"#M", "#F", "TOT#", "BY>0", "LOBY", "HIBY"}) {
    const std::string heading =
        std::string("title=\"") + reports::ColumnExplanation(word) + "\">" + shell::HtmlText(word) + "</th>";
    EXPECT_NE(page.find(heading), std::string::npos) << word;
  }
  EXPECT_EQ(kintest::HtmlTableRows(page, "dups"),
            (Rows{{"ID", "Name", "Relation", "Lineage"}, {"7", "Carl ADAMS", "gSon", "(1,1)"}, {"gSon", "(2,1)"}}));
  EXPECT_NE(page.find("rowspan=\"2\">7<"), std::string::npos);
  EXPECT_NE(kintest::HtmlTextOf(page).find("Descendant Summary Report for John ADAMS"), std::string::npos);
  EXPECT_NE(kintest::HtmlTextOf(page).find("1 ID's occurred more than once in the Descendant file"),
            std::string::npos);
  const std::string surnames = reports::HtmlPage(reports::HtmlReportOf(Surnames()));
  EXPECT_EQ(kintest::HtmlTableRows(surnames, "summary").back(),
            (std::vector<std::string>{"Total", "#Names= 3", "4", "3", "8*", "8", "1800", "1900"}));
}

TEST(HtmlPage, RelativeGridShadesEachCellByItsCount) {
  const std::string page = reports::HtmlPage(reports::HtmlReportOf(Relatives()));
  EXPECT_EQ(kintest::HtmlFault(page), "");
  // The largest count (100) is darkest, 10 half way on the logarithm, 1 palest.
  EXPECT_NE(page.find("<td class=\"h9\"><small>P</small><b>100</b></td>"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"h5\"><small>C</small><b>10</b></td>"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"h1\"><small>*</small><b>1</b></td>"), std::string::npos);
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(kintest::HtmlTableRows(page, "grid"), (Rows{{"AGL\\RGL", "-1", "0", "1", "TOT", "ACC"},
                                                        {"0", "", "1", "10", "11", "11"},
                                                        {"-1", "100", "", "1", "101", "112"},
                                                        {"TOTAL", "100", "1", "11", "112", ""}}));
  // The TOTAL line is not shaded: its counts are sums, not cells.
  const std::string total = page.substr(page.find("TOTAL"));
  EXPECT_EQ(total.find("class=\"h"), std::string::npos);
  EXPECT_NE(kintest::HtmlTextOf(page).find("Relative Table for Peter ADAMS"), std::string::npos);
  EXPECT_NE(kintest::HtmlTextOf(page).find("2 selected records were not related"), std::string::npos);
  EXPECT_NE(kintest::HtmlTextOf(page).find("Relationship codes under common law"), std::string::npos);
  EXPECT_EQ(page.find("<svg"), std::string::npos) << "an overview of a table that fits";
}

// The legend under the grid: each code shown, once, in the grid's order, with
// its sex-neutral words under the rule in force. Its levels are the cell's;
// a cell whose first relative was counted in a row below its own shows the
// code of its own AGL, and the words follow that code.
TEST(HtmlPage, RelativeGridCodesAreListedOnceWithTheirWords) {
  struct Cell {
    int agl;  // the row
    int rgl;
    const char* code;
  };
  using Legend = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    int civilrules;
    std::vector<Cell> cells;  // row by row, left to right
    const char* heading;
    Legend legend;
  } cases[] = {
      {0,
       {{0, 0, "*"}, {0, 1, "C"}, {0, 2, "gC"}, {-1, -1, "P"}, {-1, 0, "S"}, {-1, 1, "NN"},
        {-2, -2, "gP"}, {-2, -1, "UA"}, {-2, 0, "1C"}, {-2, 1, "1C1R"},
        {-3, -3, "ggP"}, {-3, -1, "1C1R"}, {-3, 0, "2C"}, {-3, 2, "1C2R"}},
       "The codes in words, under common law",
       {{"*", "same person"}, {"C", "child"}, {"gC", "grandchild"}, {"P", "parent"}, {"S", "sibling"},
        {"NN", "niece or nephew"}, {"gP", "grandparent"}, {"UA", "aunt or uncle"}, {"1C", "first cousin"},
        {"1C1R", "first cousin once removed"}, {"ggP", "great-grandparent"}, {"2C", "second cousin"},
        {"1C2R", "first cousin twice removed"}}},
      {-1,
       {{0, 0, "*"}, {0, 1, "C"}, {-1, -1, "P"}, {-1, 1, "NN"}, {-2, -1, "UA"}, {-2, 0, "1C"}, {-2, 1, "2C"},
        {-3, -3, "ggP"}, {-3, -2, "gUA"}, {-3, -1, "2C"}, {-3, 0, "3C"}, {-3, 2, "3C"}},
       "The codes in words, under civil law",
       {{"*", "same person"}, {"C", "child"}, {"P", "parent"}, {"NN", "niece or nephew"}, {"UA", "aunt or uncle"},
        {"1C", "cousin in the fourth degree"}, {"2C", "cousin in the fifth degree"}, {"ggP", "great-grandparent"},
        {"gUA", "great-aunt or great-uncle"}, {"3C", "cousin in the sixth degree"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    ReportValues v = PageValues("Relative", "Relative Table");
    v.title.civilrules = c.civilrules;
    v.minrgl = -3;
    for (const Cell& cell : c.cells) {
      if (v.tablerows.empty() || v.tablerows.back().agl != cell.agl)
        v.tablerows.push_back({false, cell.agl, std::vector<int32_t>(6, 0), std::vector<std::string>(6), 0, 0});
      v.tablerows.back().cells[cell.rgl + 3] = 2;
      v.tablerows.back().codes[cell.rgl + 3] = cell.code;
    }
    // A code on an empty cell is not shown, and not in the legend.
    v.tablerows.front().codes[0] = "ggUA";
    v.tablerows.push_back({true, 0, std::vector<int32_t>(6, 9), {}, 0, 0});
    const std::string page = reports::HtmlPage(reports::HtmlReportOf(v));
    EXPECT_EQ(kintest::HtmlFault(page), "");
    EXPECT_NE(page.find(std::string("<h3>") + c.heading + "</h3>"), std::string::npos);
    EXPECT_EQ(kintest::HtmlDefinitions(page, "codes"), c.legend);
  }
  // A table without a code shown has no legend.
  ReportValues none = PageValues("Relative", "Relative Table");
  none.tablerows = {{false, 0, {0}, {""}, 0, 0}, {true, 0, {0}, {}, 0, 0}};
  EXPECT_EQ(reports::HtmlPage(reports::HtmlReportOf(none)).find("id=\"codes\""), std::string::npos);
}

// The shades where the logarithm's quotient falls on a step: a thousand of
// ten thousand is three quarters of the way, shade 7, however the division
// rounds.
TEST(HtmlPage, ShadesOnTheStepsOfTheLogarithm) {
  ReportValues v = PageValues("Relative", "Relative Table");
  v.minrgl = 0;
  v.tablerows = {{false, 0, {10000, 1000, 100, 10}, {"A", "B", "C", "D"}, 11110, 11110},
                 {true, 0, {10000, 1000, 100, 10}, {}, 11110, 11110}};
  const std::string page = reports::HtmlPage(reports::HtmlReportOf(v));
  for (const char* cell : {"<td class=\"h9\"><small>A</small><b>10000</b></td>",
                           "<td class=\"h7\"><small>B</small><b>1000</b></td>",
                           "<td class=\"h5\"><small>C</small><b>100</b></td>",
                           "<td class=\"h3\"><small>D</small><b>10</b></td>"})
    EXPECT_NE(page.find(cell), std::string::npos) << cell;
}

TEST(HtmlPage, WidestRelativeTableIsOneScrollingGrid) {
  ReportValues v = PageValues("Relative", "Relative Table");
  v.minrgl = -256;
  for (int agl = 0; agl >= -20; agl--) {
    reports::TableRowValues row{false, agl, std::vector<int32_t>(513, 0), std::vector<std::string>(513), 0, 0};
    for (int i = 0; i < 513; i += 7) {
      row.cells[i] = 1 + i - agl;
      row.codes[i] = "g2gUA";
    }
    v.tablerows.push_back(row);
  }
  v.tablerows.push_back({true, 0, std::vector<int32_t>(513, 5), {}, 0, 0});
  const std::string page = reports::HtmlPage(reports::HtmlReportOf(v));
  EXPECT_EQ(kintest::HtmlFault(page), "");
  const auto rows = kintest::HtmlTableRows(page, "grid");
  ASSERT_EQ(rows.size(), 23u);
  ASSERT_EQ(rows[0].size(), 516u);
  EXPECT_EQ(rows[0][1], "-256");
  EXPECT_EQ(rows[0][513], "256");
  EXPECT_EQ(rows[22][513], "5");
  // Held in a box that scrolls, its heading row and AGL column in view.
  EXPECT_NE(page.find("<div class=\"wrap\"><table class=\"grid\">"), std::string::npos);
  // Above it the whole table shrunk to the page: a rect per non-empty cell
  // of the rows (not of the TOTAL line), shaded as in the grid.
  const size_t overview = page.find("<svg"), end = page.find("</svg>");
  ASSERT_NE(overview, std::string::npos);
  EXPECT_NE(page.find("class=\"overview\"", overview), std::string::npos);
  const std::vector<Rect> rects = Rects(page.substr(overview, end - overview));
  EXPECT_EQ(rects.size(), 21u * 74u);
  EXPECT_EQ(rects.front().cls, "h1");  // AGL 0, RGL -256: 1
  EXPECT_EQ(rects.back().cls, "h9");   // AGL -20, RGL 255: the largest count
  EXPECT_EQ(rects[1].x - rects[0].x, 7 * (rects[1].width));
  EXPECT_LT(page.size(), 1000000u);
}

}  // namespace
