// The report pages in a real browser: kintally writes the HTML page of each
// kind of report on the small report family, headless Chromium (Debian's
// `chromium`) opens each one, all at once, and hands back the document as
// it parsed it and a screenshot. The parsed tables hold the cells written,
// the page's text holds the report's values and names as written, and the
// screenshot shows the chart's and the heat map's colours.
//
// Without chromium on PATH the test is skipped (exit status 77). No
// screenshot is kept: they are written in the test's temporary folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "reports/html_page.h"
#include "shell/shared_block.h"
#include "tests/browser/browser_support.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/html_check.h"
#include "tests/support/kintest.h"

namespace {

using browsertest::CountOf;
using browsertest::PngPixels;
using browsertest::Rgb;

// Chromium on folder/NAME.html: NAME.dom and NAME.png beside it.
pid_t StartChromium(const std::string& chromium, const std::string& folder, const std::string& name) {
  return browsertest::StartChromium(chromium, folder, name, folder + "/" + name + ".html");
}

void WaitFor(const std::vector<pid_t>& running) {
  for (pid_t pid : running) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "chromium ended with " << status;
  }
}

class BrowserPages : public reportfixture::ReportTest {
 protected:
  // The report family, with a root whose given names hold markup, and a
  // block file naming it, as the command line reads them.
  void Prepare(const reportfixture::Options& o, const writers::RelWorkFile& rel) {
    Write(o, rel, true, {}, 80, 24);
    writers::NameFile names = reportfixture::Names();
    names.persons[6].given = "Carl <i>&\"K\x81rl\"</i>";
    kintest::WriteNameFile(names);
    ASSERT_TRUE(shell::SaveSharedBlock(shell::block, "KINFOLIO.BLK"));
  }
};

TEST_F(BrowserPages, EveryKindIsDrawnWithItsValues) {
  const Rgb kMen{0x00, 0x72, 0xb2}, kWomen{0xe6, 0x9f, 0x00}, kSpan{0x00, 0x9e, 0x73}, kDarkest{0x08, 0x30, 0x6b};
  struct Case {
    const char* what;
    reportfixture::Options o;
    writers::RelWorkFile rel;
    std::vector<std::string> args;  // after --report
    const char* table;              // class of the page's table
    std::vector<std::string> texts; // in the page's text
    std::vector<Rgb> colours;       // in the screenshot
  } cases[] = {
      {"Surname", {}, {}, {"surname"}, "summary",
       {"Surname Summary Report", "ADAMS", "A352", "#Names= 5", "1830", "1990"}, {kMen, kWomen, kSpan}},
      {"Descendant", {}, reportfixture::Descendants(), {"relationship", "--duplicates"}, "summary",
       {"Descendant Summary Report for John ADAMS", "occurred more than once", "Carl <i>&\"K\xC3\xBCrl\"</i> ADAMS"},
       {kMen, kWomen, kSpan}},
      {"Ancestor", {}, reportfixture::Ancestors(), {"relationship"}, "summary",
       {"Ancestor Summary Report for Carl <i>&\"K\xC3\xBCrl\"</i> ADAMS", "1922"}, {kMen, kWomen, kSpan}},
      {"Relative", {}, reportfixture::Relatives(), {"relationship", "--civil"}, "grid",
       {"Relative Table for Peter ADAMS", "TOTAL", "Relationship codes under civil law"}, {kDarkest}},
  };
  const std::string chromium = browsertest::Chromium();
  std::vector<pid_t> running;
  for (size_t i = 0; i < std::size(cases); i++) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    Prepare(c.o, c.rel);
    std::vector<std::string> args{"--report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const std::string page = folder + "/" + c.what + ".html";
    args.insert(args.end(), {"--format", "html", "--output", page});
    kintest::ResetAll();
    const kintest::Ran ran = kintest::RunCommand(args);
    ASSERT_EQ(ran.status, 0) << ran.err;
    running.push_back(StartChromium(chromium, folder, c.what));
    ASSERT_GT(running.back(), 0);
  }
  WaitFor(running);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string page = kintest::ReadFile(folder + "/" + c.what + ".html");
    const std::string dom = kintest::ReadFile(folder + "/" + c.what + ".dom");
    ASSERT_NE(dom.find("</html>"), std::string::npos) << "no document from chromium";
    // The browser's tables are the tables written: no cell moved or lost.
    const auto rows = kintest::HtmlTableRows(page, c.table);
    EXPECT_GT(rows.size(), 2u);
    EXPECT_EQ(kintest::HtmlTableRows(dom, c.table), rows);
    const std::string text = kintest::HtmlTextOf(dom);
    for (const std::string& t : c.texts) EXPECT_NE(text.find(t), std::string::npos) << t;
    EXPECT_EQ(dom.find("<i>"), std::string::npos) << "a name became markup";
    uint32_t width = 0;
    const std::vector<Rgb> pixels = PngPixels(kintest::ReadFile(folder + "/" + c.what + ".png"), width);
    ASSERT_EQ(width, 1100u);
    ASSERT_EQ(pixels.size(), 1100u * 900u);
    const size_t white = CountOf(pixels, {255, 255, 255});
    EXPECT_LT(white, pixels.size() * 97 / 100) << "a blank screenshot";
    for (const Rgb& colour : c.colours)
      EXPECT_GT(CountOf(pixels, colour), 40u) << "colour " << int(colour.r) << "," << int(colour.g) << ","
                                              << int(colour.b);
    if (std::string(c.what) == "Relative") {
      // The legend of the codes, as the browser parsed it: each code of the
      // grid once, in its order, with its words under civil law.
      using Legend = std::vector<std::pair<std::string, std::string>>;
      EXPECT_EQ(kintest::HtmlDefinitions(dom, "codes"),
                (Legend{{"*", "same person"}, {"C", "child"}, {"P", "parent"}, {"S", "sibling"},
                        {"NN", "niece or nephew"}, {"gP", "grandparent"}, {"UA", "aunt or uncle"},
                        {"1C", "cousin in the fourth degree"}, {"2C", "cousin in the fifth degree"}}));
      // The grid's frame (#bbb), the one column of that grey more than 40
      // pixels high at each side, ends where its table does, far from the
      // window's right edge.
      std::vector<size_t> grey(width);
      for (size_t i = 0; i < pixels.size(); i++)
        grey[i % width] += pixels[i].r == 0xbb && pixels[i].g == 0xbb && pixels[i].b == 0xbb;
      size_t right = 0;
      for (size_t x = 0; x < width; x++)
        if (grey[x] > 40) right = x;
      EXPECT_GT(right, 100u);
      EXPECT_LT(right, 800u) << "the frame is wider than its table";
    }
  }
}

// Pages that would not fit: a birth year far from all the others, and a
// Surname summary of 30 surnames, written from report values and drawn.
TEST_F(BrowserPages, LongPagesStayReadable) {
  const Rgb kSpan{0x00, 0x9e, 0x73};
  reports::ReportValues outlier = reportfixture::PageValues("Surname", "Surname Summary Report");
  outlier.summaryrows = {reportfixture::PageGroup("ADAMS", 1, 0, 1, 1700, 1780),
                         reportfixture::PageGroup("BAKER", 1, 0, 1, 1720, 1790),
                         reportfixture::PageGroup("CLARK", 1, 0, 1, 20, 20),
                         reportfixture::PageGroup("DAVIS", 1, 0, 1, 1740, 1800)};
  reports::ReportValues many = reportfixture::PageValues("Surname", "Surname Summary Report");
  std::vector<std::pair<int, std::string>> bysize;  // (- TOT#, surname): the largest first, then by name
  for (int k = 0; k < 30; k++) {
    const std::string name = "SURNAME" + std::string(k < 10 ? "0" : "") + std::to_string(k);
    const int n = 1 + (k * 7) % 30;
    many.summaryrows.push_back(reportfixture::PageGroup(name, n, 0, n, 1800, 1850));
    bysize.emplace_back(-n, name);
  }
  std::sort(bysize.begin(), bysize.end());
  writers::WriteText(folder + "/outlier.html", reports::HtmlPage(reports::HtmlReportOf(outlier)));
  writers::WriteText(folder + "/many.html", reports::HtmlPage(reports::HtmlReportOf(many)));
  const std::string chromium = browsertest::Chromium();
  WaitFor({StartChromium(chromium, folder, "outlier"), StartChromium(chromium, folder, "many")});

  // The axis covers 1700-1800, so the three centuries' spans fill most of
  // the span panel (420 pixels for the century, 10 high): on an axis from
  // the year 0 they would be some 50 pixels long together.
  uint32_t width = 0;
  const std::vector<Rgb> pixels = PngPixels(kintest::ReadFile(folder + "/outlier.png"), width);
  ASSERT_EQ(pixels.size(), 1100u * 900u);
  EXPECT_GT(CountOf(pixels, kSpan), 6000u);
  const std::string text = kintest::HtmlTextOf(kintest::ReadFile(folder + "/outlier.dom"));
  EXPECT_NE(text.find("1 group has birth years beyond it, written beside the axis: CLARK (20)."), std::string::npos)
      << text;

  // The chart of the 25 largest surnames first, in their order; every
  // surname behind a closed <details>, then the table of all 30.
  const std::string dom = kintest::ReadFile(folder + "/many.dom");
  const size_t largest = dom.find("id=\"largest\""), every = dom.find("<details id=\"every\">");
  ASSERT_NE(largest, std::string::npos);
  ASSERT_NE(every, std::string::npos);
  std::vector<std::string> shown;
  for (size_t at = largest; (at = dom.find(">SURNAME", at)) < every; at++) shown.push_back(dom.substr(at + 1, 9));
  std::vector<std::string> want;
  for (size_t i = 0; i < 25; i++) want.push_back(bysize[i].second);
  EXPECT_EQ(shown, want);
  EXPECT_EQ(kintest::HtmlTableRows(dom, "summary").size(), 31u);
}

}  // namespace

int main(int argc, char** argv) {
  if (browsertest::Chromium().empty()) {
    std::puts("chromium is not on PATH: the browser test is skipped");
    return 77;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
