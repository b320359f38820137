// The page engine, page by page: whole pages for a table of option settings,
// the worked page of a 66-line form, the print-range dialogue, pauses, the
// screen, and write errors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "options/option_string.h"
#include "pages/page_engine.h"
#include "pages/report_titles.h"
#include "reports/report_dialogue.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/field_editor.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"
#include "tests/support/report_text.h"

namespace {

using pages::page;
using kintest::MessageRow;

// One report run through the engine: a Surname title on base A, headline
// "HEAD", body lines "L1", "L2", ... of 3 characters.
struct PageCase {
  const char* what;
  int flength = 14;
  int fwidth = 80;
  int blanktop = 1, blankhead = 1, blankfoot = 1, blankbot = 2;
  bool pagenums = true;
  int inmargin = 0, outmargin = 0;
  int firstprint = 0;
  bool oddonly = false, evenonly = false;
  int firstpage = 1;
  const char* eject = "\f";
  int destkind = pages::kDestFile;
  int bodywidth = 30;
  int lines = 4;
  int keys = 0;  // keys typed at the waits after single sheets
  std::string expected = "";  // the rendered output
};

class PageEngine : public kintest::FolderTest {
 protected:
  void Prepare(const PageCase& c) {
    kintest::StartUpHeadless();
    options::OptionState& o = options::opt;
    o.blanktop = static_cast<int16_t>(c.blanktop);
    o.blankhead = static_cast<int16_t>(c.blankhead);
    o.blankfoot = static_cast<int16_t>(c.blankfoot);
    o.blankbot = static_cast<int16_t>(c.blankbot);
    o.pagenums = c.pagenums ? -1 : 0;
    o.inmargin = static_cast<int16_t>(c.inmargin);
    o.outmargin = static_cast<int16_t>(c.outmargin);
    shell::run.flength = static_cast<int16_t>(c.flength);
    shell::run.fwidth = static_cast<int16_t>(c.fwidth);
    shell::run.sbase = 1;
    shell::block.prtstr[3] = "\r\n";
    shell::block.prtstr[4] = c.eject;
    page.reportkind = "Surname";
    page.bodywidth = page.linelen = static_cast<int16_t>(c.bodywidth);
    pages::PutText(page.headline, 1, "HEAD");
    page.destkind = static_cast<int16_t>(c.destkind);
    page.destname = c.destkind == pages::kDestScreen ? "SCRN:" : "OUT.TXT";
    page.firstprint = static_cast<int16_t>(c.firstprint);
    page.oddonly = c.oddonly ? -1 : 0;
    page.evenonly = c.evenonly ? -1 : 0;
    page.pageno = static_cast<int16_t>(c.firstpage);
    ASSERT_EQ(shell::OpenTextStream(pages::kReportStream, page.destname), 0);
  }

  // Title, the body lines, the last page's end; the stream's bytes.
  std::string Print(int lines) {
    pages::StartReport();
    for (int i = 1; i <= lines && shell::editor.keycode != shell::kEsc; i++) {
      pages::PutLineText(1, "L" + std::to_string(i));
      page.linelen = 3;
      pages::EmitLine();
    }
    if (page.pageline > 0) pages::EndPage();
    pages::FlushReport();
    shell::CloseFile(pages::kReportStream);
    return kintest::ReadFile("OUT.TXT");
  }

  std::string Run(const PageCase& c) {
    Prepare(c);
    shell::FeedKeys(std::vector<std::string>(c.keys, " "));
    return kintest::Render(Print(c.lines));
  }
};

// Text written as a raw string that starts on the line after its R"(.
std::string Text(const char* raw) { return raw + 1; }

// Pieces of the pages the cases below share. Page 1 from its top to the
// heading's blank line:
const std::string kTitle = Text(R"(

          Kinfolio 31 Dec 1999
  Surname Summary Report{1}

HEAD{26}
{30}
)");
// The first four body lines, the last of a page of 14 lines.
const std::string kLines1To4 = Text(R"(
L1{1}
L2{1}
L3{1}
L4{1}
)");
// Page 1's footing. The pages leave out their ejects: "<FF>", or the blank
// lines of a single sheet.
const std::string kFoot1 = Text(R"(

         Page 1{4}
)");
// A last page that holds one body line as rendered, blank to its footing.
std::string LastPage(const std::string& line, int pg) {
  return Text(R"(
{3}
HEAD{26}
{30}
)") + line + Text(R"(


{30}
{30}
{30}
{30}
{30}
{30}
)") + "         Page " + std::to_string(pg) + "{4}\n";
}
const std::string kPage2Of5 = LastPage("L5{1}", 2);
// The default two pages of five body lines.
const std::string kTwoPages = kTitle + kLines1To4 + kFoot1 + "<FF>" + kPage2Of5 + "<FF>\n";
// Page 2 of twelve body lines: lines 5 to 11.
const std::string kPage2Of12 = Text(R"(
{3}
HEAD{26}
{30}
L5{1}
L6{1}
L7{1}
L8{1}
L9{1}
L10
L11

         Page 2{4}
)");
const std::string kPage3Of12 = LastPage("L12", 3);

TEST_F(PageEngine, WholePagesFollowTheOptions) {
  const PageCase cases[] = {
      {.what = "two pages: title, heading, body, footing, number, eject", .lines = 5, .expected = kTwoPages},
      {.what = "inside margin on odd pages, outside on even", .inmargin = 4, .outmargin = 2, .lines = 5,
       .expected = Text(R"(
{4}
              Kinfolio 31 Dec 1999
      Surname Summary Report{1}
{4}
    HEAD{26}
{34}
    L1{1}
    L2{1}
    L3{1}
    L4{1}
{4}
             Page 1{4}
<FF>{5}
  HEAD{26}
{32}
  L5{1}
{2}
{32}
{32}
{32}
{32}
{32}
{32}
           Page 2{4}
<FF>
)")},
      {.what = "forms too short for title, heading and footing: each written whole, then one line a page",
       .flength = 6, .lines = 2, .expected = Text(R"(

          Kinfolio 31 Dec 1999
  Surname Summary Report{1}

HEAD{26}
{30}
L1{1}
         Page 1{4}
{3}
HEAD{26}
{30}
L2{1}
         Page 2{4}
<FF>
)")},
      {.what = "only even pages", .evenonly = true, .lines = 12, .expected = kPage2Of12 + "<FF>\n"},
      {.what = "only odd pages", .oddonly = true, .lines = 12, .expected = kTitle + kLines1To4 + kFoot1 + "<FF>" + kPage3Of12 + "<FF>\n"},
      {.what = "first page to print 2", .firstprint = 2, .lines = 12, .expected = kPage2Of12 + "<FF>" + kPage3Of12 + "<FF>\n"},
      {.what = "page numbers off", .pagenums = false, .lines = 5, .expected = kTitle + kLines1To4 + Text(R"(
L5{1}

<FF>
)")},
      {.what = "single sheets, 254 alone", .eject = "\xFE", .destkind = pages::kDestPrinter, .lines = 5, .keys = 2,
       .expected = kTitle + kLines1To4 + kFoot1 + "{30}\n{30}\n" + kPage2Of5 + "{30}\n{30}\n"},
      {.what = "single sheets, eject before 254", .eject = "\f\xFE", .destkind = pages::kDestPrinter, .lines = 5,
       .keys = 2, .expected = kTwoPages},
      {.what = "254 to a file: no waits", .eject = "\f\xFE", .lines = 5, .expected = kTwoPages},
      {.what = "no bottom lines, no numbers", .blankbot = 0, .pagenums = false, .lines = 5,
       .expected = kTitle + kLines1To4 + Text(R"(
L5{1}

{30}
{30}
)")},
      {.what = "forms width cuts lines", .fwidth = 12, .inmargin = 2, .lines = 2, .expected = Text(R"(
{2}
{12}
    Surname{1}
{2}
  HEAD{6}
{12}
  L1{1}
  L2{1}
{2}
{12}
{12}
           P
<FF>
)")},
      {.what = "page numbers of 5 digits", .firstpage = 12345, .lines = 2, .expected = kTitle + Text(R"(
L1{1}
L2{1}

{30}
{30}
         Page 1234{1}
<FF>
)")},
      {.what = "no top, heading or footing blank lines", .flength = 9, .blanktop = 0, .blankhead = 0,
       .blankfoot = 0, .blankbot = 0, .lines = 6, .expected = Text(R"(
          Kinfolio 31 Dec 1999
  Surname Summary Report{1}

HEAD{26}
L1{1}
L2{1}
L3{1}
L4{1}
         Page 1{4}
HEAD{26}
L5{1}
L6{1}

{30}
{30}
{30}
{30}
         Page 2{4}
)")},
  };
  for (const PageCase& c : cases) {
    std::string actual = Run(c);
    EXPECT_EQ(kintest::PageDiff(c.expected, actual), "") << c.what;
    EXPECT_EQ(shell::KeysLeft(), 0u) << c.what;  // one wait per single sheet
  }
}

}  // namespace

namespace {

// The rendered lines of a report, one string each.
std::vector<std::string> Lines(const std::string& rendered) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = rendered.find('\n', start)) != std::string::npos; start = at + 1)
    lines.push_back(rendered.substr(start, at - start));
  return lines;
}

// Body line n as rendered: "L" and the number, cut to its 3 characters.
std::string BodyLine(int n) {
  std::string text = ("L" + std::to_string(n)).substr(0, 3);
  return text.size() < 3 ? text + "{1}" : text;
}

// Form length 66, 2 top lines, 1 heading and 1 footing blank line, 3 bottom
// lines, two title lines; the eject is made of blank lines, so that every page
// is 66 lines long.
TEST_F(PageEngine, WorkedPageOfA66LineForm) {
  for (bool numbers : {true, false}) {
    const int lastbody = numbers ? 61 : 62;  // the page is full after this line
    PageCase c{.what = "", .flength = 66, .blanktop = 2, .blankhead = 1, .blankfoot = 1, .blankbot = 3,
               .pagenums = numbers, .eject = "", .lines = 2 * lastbody - 11};
    std::vector<std::string> lines = Lines(Run(c));
    ASSERT_EQ(lines.size(), 132u) << numbers;
    auto at = [&lines](int pg, int n) { return lines[(pg - 1) * 66 + n - 1]; };
    const std::string what = numbers ? "page numbers on" : "page numbers off";
    EXPECT_EQ(at(1, 1), "") << what;
    EXPECT_EQ(at(1, 2), "") << what;
    EXPECT_EQ(at(1, 3), "          Kinfolio 31 Dec 1999") << what;
    EXPECT_EQ(at(1, 4), "  Surname Summary Report{1}") << what;
    EXPECT_EQ(at(1, 5), "") << what;
    EXPECT_EQ(at(1, 6), "HEAD{26}") << what;
    EXPECT_EQ(at(1, 7), "{30}") << what;
    EXPECT_EQ(at(1, 8), BodyLine(1)) << what;
    EXPECT_EQ(at(1, lastbody), BodyLine(lastbody - 7)) << what;
    EXPECT_EQ(at(1, lastbody + 1), "") << what;
    EXPECT_EQ(at(1, 63), numbers ? "         Page 1{4}" : "") << what;
    for (int n = 64; n <= 66; n++) EXPECT_EQ(at(1, n), "{30}") << what << " line " << n;
    EXPECT_EQ(at(2, 1), "{3}") << what;
    EXPECT_EQ(at(2, 2), "{30}") << what;
    EXPECT_EQ(at(2, 3), "HEAD{26}") << what;
    EXPECT_EQ(at(2, 4), "{30}") << what;
    EXPECT_EQ(at(2, 5), BodyLine(lastbody - 6)) << what;
    EXPECT_EQ(at(2, lastbody), BodyLine(2 * lastbody - 11)) << what;
    EXPECT_EQ(at(2, 63), numbers ? "         Page 2{4}" : "") << what;
  }
}

// A line taken from column repoffset + 1 keeps the page's margin: the printer
// offset is not applied a second time.
TEST_F(PageEngine, OffsetLinesKeepTheirMargin) {
  struct Case {
    int inmargin, outmargin, pageno, repoffset;
    const char* line;
  } cases[] = {
      {3, 0, 1, 5, "   FGHIJ{5}\n"},       // from the offset, after the margin
      {1, 0, 1, 0, " ABCDEFGHIJ\n"},       // a margin of one column is a margin
      {0, 1, 2, 0, " ABCDEFGHIJ\n"},       // and so is an outside margin of one, on an even page
      {0, 0, 1, 0, "ABCDEFGHIJ\n"},
  };
  for (const auto& c : cases) {
    Prepare(PageCase{.what = "", .inmargin = c.inmargin, .outmargin = c.outmargin});
    page.pageno = static_cast<int16_t>(c.pageno);
    shell::run.foffset = page.repoffset = static_cast<int16_t>(c.repoffset);
    pages::SetPageSide();
    pages::PutLineText(1, "ABCDEFGHIJ");
    page.linelen = 10;
    pages::EmitLine();
    pages::FlushReport();
    shell::CloseFile(pages::kReportStream);
    EXPECT_EQ(kintest::Render(kintest::ReadFile("OUT.TXT")), c.line) << c.inmargin << " " << c.outmargin;
  }
}

TEST_F(PageEngine, PrintRangeDialogue) {
  using shell::ExtKey;
  const std::string esc = "\x1b";
  const std::string oddeven = MessageRow(9, "Print:   1) Full Report  2) Only ODD Pages  3) Only EVEN Pages");
  const std::string start = MessageRow(23, "Start at Beginning of Report? (Y/N)");
  struct Case {
    const char* what;
    int outmargin, firstpage;
    std::vector<std::string> keys;
    std::vector<std::string> prompts;  // row 25 at each wait (the editor's only up to column 50)
    bool cancelled;
    int oddonly, evenonly, firstprint;
  } cases[] = {
      {"no outside margin: no odd/even question", 0, 1, {"y"}, {start}, false, 0, 0, 0},
      {"only odd pages", 2, 1, {"2", "Y"}, {oddeven, start}, false, -1, 0, 0},
      {"only even pages", 2, 1, {"3", "x"}, {oddeven, start}, false, 0, -1, 0},
      {"first page typed over the shown one", 2, 1,
       {"1", "n", ExtKey(shell::kCtrlEnd), "5", "\r"}, {oddeven, start, "", "", ""}, false, 0, 0, 5},
      {"first page from the options is offered", 0, 3, {"N", "\r"}, {start, ""}, false, 0, 0, 3},
      {"Esc at the odd/even question", 2, 1, {esc}, {oddeven}, true, 0, 0, 0},
      {"Esc at the start question", 0, 1, {esc}, {start}, true, 0, 0, 1},
      {"Esc at the first page", 0, 1, {"n", esc}, {start, ""}, true, 0, 0, 1},
  };
  for (const auto& c : cases) {
    kintest::StartUpHeadless();
    kintest::RecordGrids();
    options::opt.outmargin = static_cast<int16_t>(c.outmargin);
    options::opt.firstpage = static_cast<int16_t>(c.firstpage);
    shell::FeedKeys(c.keys);
    reports::PrintRange range{page.firstprint, page.oddonly, page.evenonly};
    EXPECT_EQ(!reports::ChoosePrintRange(options::opt, range), c.cancelled) << c.what;
    EXPECT_EQ(range.oddonly, c.oddonly) << c.what;
    EXPECT_EQ(range.evenonly, c.evenonly) << c.what;
    EXPECT_EQ(range.firstprint, c.firstprint) << c.what;
    ASSERT_EQ(kintest::grids.size(), c.prompts.size()) << c.what;
    for (size_t i = 0; i < c.prompts.size(); i++) {
      std::string shown = kintest::grids[i].Row(25);
      if (c.prompts[i].empty())
        EXPECT_EQ(shown.substr(0, 50), MessageRow(25, "Enter First Page to Print=").substr(0, 50)) << c.what;
      else
        EXPECT_EQ(shown, c.prompts[i]) << c.what << " wait " << i;
    }
  }
  // The field shows the first page from the options, in the numeric colour.
  kintest::StartUpHeadless();
  options::opt.firstpage = 3;
  std::string field;
  shell::FeedKeys({"n"});
  shell::FeedProbe([&field] { field = kintest::Cols(25, 51, 54); });
  shell::FeedKeys({"\r"});
  reports::PrintRange range{0, 0, 0};
  reports::ChoosePrintRange(options::opt, range);
  EXPECT_EQ(field, "   3");
  EXPECT_EQ(kintest::Attr(25, 51), kintest::PairAttr(9));
}

}  // namespace

namespace {

// Keys typed while the report prints: the waiting prompts, PgDn, Esc.
TEST_F(PageEngine, PausesBetweenLines) {
  const std::string esc = "\x1b";
  const std::string printing = MessageRow(24, "Printing Surname Summary Report");
  struct Case {
    const char* what;
    std::vector<std::string> atpause;  // keys at the pause after line 9, each a wait
    std::vector<std::string> prompts;  // row 25 at those waits
    std::string after;                 // row 25 at the end
    int lines;                         // lines written
  } cases[] = {
      {"any key waits once", {" "}, {MessageRow(25, "Waiting at page 1 line 9 ...")}, printing, 25},
      {"PgDn waits again at the top of the next page",
       {shell::ExtKey(shell::kPgDn), "x"},
       {MessageRow(25, "Waiting at page 1 line 9 ..."), MessageRow(27, "Waiting at Top of page 2 ...")}, printing, 25},
      {"Esc stops the report after the current line", {esc}, {MessageRow(25, "Waiting at page 1 line 9 ...")},
       std::string(80, ' '), 9},
  };
  for (const auto& c : cases) {
    Prepare(PageCase{.what = c.what});
    kintest::RecordGrids();
    shell::FeedKeys({"k"}, 8);  // seen by the ninth poll, after line 9
    shell::FeedKeys(c.atpause);
    std::vector<std::string> lines = Lines(kintest::Render(Print(5)));
    EXPECT_EQ(static_cast<int>(lines.size()), c.lines) << c.what;
    ASSERT_EQ(kintest::grids.size(), c.prompts.size()) << c.what;
    for (size_t i = 0; i < c.prompts.size(); i++) EXPECT_EQ(kintest::grids[i].Row(25), c.prompts[i]) << c.what;
    EXPECT_EQ(kintest::Row(25), c.after) << c.what;
  }
}

// On the screen the report stops after each screenful: rows 1-24 hold the
// newest 24 lines, row 25 names the keys. A key goes on; PgUp, Up and Home
// scroll back through every line shown, and a key there first returns to the
// newest screenful; PgDn goes on to the top of the next page; Esc stops.
TEST_F(PageEngine, ScreenStopsAfterEachScreenful) {
  const std::string more =
      MessageRow(2, "Any key: next screen   PgDn: next page   PgUp Up Home: back   Esc: stop");
  const std::string back = MessageRow(2, "Any key: back to the end   PgUp Up Home: further back   Esc: stop");
  Prepare(PageCase{.what = "", .flength = 40, .destkind = pages::kDestScreen});
  // Rows 1-24 as the lines shown from the first, and row 25.
  auto shows = [](size_t first, const std::string& prompt) {
    std::string rows;
    for (size_t i = first; i < first + pages::kScreenRows; i++) {
      std::string line = i < page.shown.size() ? page.shown[i] : "";
      line.resize(shell::kCols, ' ');
      rows += line + "\n";
    }
    return rows + prompt;
  };
  auto grid = [] {
    std::string rows;
    for (int r = 1; r <= 25; r++) rows += kintest::Row(r) + (r < 25 ? "\n" : "");
    return rows;
  };
  std::vector<std::string> seen, wanted;
  auto probe = [&](size_t first, const std::string& prompt) {
    shell::FeedProbe([&, first, prompt] {
      seen.push_back(grid());
      wanted.push_back(shows(first, prompt));
    });
  };
  const std::string up = shell::ExtKey(shell::kUp), pgup = shell::ExtKey(shell::kPgUp);
  const std::string home = shell::ExtKey(shell::kHome), pgdn = shell::ExtKey(shell::kPgDn);
  probe(0, more);  // the first screenful: the title and the first lines
  shell::FeedKeys({up});
  probe(0, more);  // nothing above it
  shell::FeedKeys({" "});
  probe(24, more);  // the second screenful
  shell::FeedKeys({pgup});
  probe(0, back);
  shell::FeedKeys({up});
  probe(0, back);
  shell::FeedKeys({"x"});
  probe(24, more);  // a key: the newest screenful again, still waiting
  shell::FeedKeys({up});
  probe(23, back);
  shell::FeedKeys({home});
  probe(0, back);
  shell::FeedKeys({" "});
  probe(24, more);
  shell::FeedKeys({pgdn});
  // The stop was within page 2: PgDn goes on to page 3, from its first line
  // (the one after page 2's number) at row 1.
  size_t atstop = 0;
  shell::FeedProbe([&] {
    size_t first = 0;
    while (first < page.shown.size() && page.shown[first].find("Page 2") == std::string::npos) first++;
    seen.push_back(grid());
    wanted.push_back(shows(first + 1, more));
    EXPECT_EQ(page.shown[first + 2].substr(0, 4), "HEAD");
    EXPECT_EQ(page.shown.size(), first + 1 + pages::kScreenRows);
    atstop = page.shown.size();
  });
  shell::FeedKeys({"\x1b"});
  Print(100);
  EXPECT_EQ(shell::KeysLeft(), 0u);
  ASSERT_EQ(seen.size(), wanted.size());
  for (size_t i = 0; i < seen.size(); i++) EXPECT_EQ(seen[i], wanted[i]) << "stop " << i;
  EXPECT_EQ(shell::editor.keycode, shell::kEsc);
  EXPECT_EQ(page.shown.size(), atstop) << "Esc: nothing shown after the stop";
}

// On the screen the report scrolls in rows 1-24, never into row 25; lines are
// cut at 79 characters, each followed by a blank; no eject. After the stop at
// the first screenful row 25 shows the progress line again.
TEST_F(PageEngine, ScreenScrollsAboveTheMessageLine) {
  Prepare(PageCase{.what = "", .flength = 16, .destkind = pages::kDestScreen, .bodywidth = 90});
  shell::WriteMessage(30, "message");
  shell::FeedKeys({" "});  // at the stop after the first screenful
  pages::StartReport();
  for (int i = 1; i <= 20; i++) {
    std::string text = "L" + std::to_string(i) + " ";
    while (text.size() < 90) text += static_cast<char>('a' + text.size() % 26);
    pages::PutLineText(1, text);
    pages::EmitLine();
  }
  EXPECT_EQ(kintest::Screen(), R"(                                       Page 1                                   
                                                                                
HEAD                                                                            
                                                                                
L7 defghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L8 defghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L9 defghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L10 efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L11 efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L12 efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L13 efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L14 efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L15 efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
                                                                                
                                       Page 2                                   
                                                                                
HEAD                                                                            
                                                                                
L16 efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L17 efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L18 efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L19 efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
L20 efghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyza 
                                                                                
                       Printing Surname Summary Report                          )");
}

}  // namespace

namespace {

// A printer that reports a full disk: "Error writing to LPT1:..." until the
// user gives up with Esc, or until the write succeeds and is repeated whole.
TEST_F(PageEngine, WriteErrorsRetryOrStop) {
  const std::string error = MessageRow(28, "Error writing to LPT1:...");
  // What the same report gives on a file.
  Prepare(PageCase{.what = ""});
  const std::string whole = Print(5);
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // keys at the error messages
    bool mended;                    // the device works again at the last key
    std::string written;            // what reaches the device
  } cases[] = {
      {"Esc gives up: nothing more is written", {"\x1b"}, false, ""},
      {"retried while failing, then written whole", {" ", " "}, true, whole},
  };
  for (const auto& c : cases) {
    Prepare(PageCase{.what = c.what, .destkind = pages::kDestPrinter});
    shell::CloseFile(pages::kReportStream);
    shell::block.device[0] = "/dev/full";
    page.destname = "LPT1:";
    ASSERT_EQ(shell::OpenTextStream(pages::kReportStream, page.destname), 0);
    kintest::RecordGrids();
    for (size_t i = 0; i < c.keys.size(); i++) {
      if (c.mended && i + 1 == c.keys.size())
        shell::FeedProbe([] {
          int fd = open("DEVICE.OUT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
          dup2(fd, shell::files.file[pages::kReportStream].fd);
          close(fd);
        });
      shell::FeedKeys({c.keys[i]});
    }
    Print(5);
    EXPECT_EQ(kintest::ReadFile("DEVICE.OUT"), c.written) << c.what;
    EXPECT_EQ(shell::editor.keycode == shell::kEsc, !c.mended) << c.what;
    ASSERT_EQ(kintest::grids.size(), c.keys.size()) << c.what;
    for (const auto& g : kintest::grids) EXPECT_EQ(g.Row(25), error) << c.what;
    EXPECT_EQ(kintest::Row(25), c.mended ? MessageRow(24, "Printing Surname Summary Report") : std::string(80, ' '))
        << c.what;
  }
}

}  // namespace

namespace {

// The progress line is centred on column 40, a half going to the even column.
TEST_F(PageEngine, ProgressLineIsCentred) {
  struct Case {
    const char* kind;
    int col;
  } cases[] = {{"Surname", 24}, {"Descendant", 23}, {"Ancestor", 24}, {"Relative", 24}};
  for (const auto& c : cases) {
    kintest::StartUpHeadless();
    page.reportkind = c.kind;
    pages::ShowPrintingLine();
    EXPECT_EQ(kintest::Row(25), MessageRow(c.col, std::string("Printing ") + c.kind + " Summary Report")) << c.kind;
  }
}

}  // namespace
