// Report destinations: the destination question and the report file name,
// the printer through the device mapping (a file, a recording command, a
// target that fails to start), and the end of a pass with its strip question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/name_file.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "pages/report_titles.h"
#include "reports/destinations.h"
#include "reports/report_dialogue.h"
#include "reports/relative_table.h"
#include "reports/report_command.h"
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
using Keys = std::vector<std::string>;
const std::string kEsc = "\x1b";

const std::string kSelect = MessageRow(20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE");

class Destinations : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    Prepare();
  }
  // Start-up state with printer strings: reset, start, set the line width.
  void Prepare() {
    kintest::StartUpHeadless();
    shell::block.prtstr[1] = "\x1b@";
    shell::block.prtstr[2] = "\x1bl\x08";
    shell::block.prtstr[3] = "\r\n";
    shell::block.prtstr[4] = "\f";
  }
};

TEST_F(Destinations, QuestionAndFileName) {
  struct Case {
    const char* what;
    const char* pdest;
    const char* lineend;  // prtstr 3
    Keys keys;
    std::vector<std::string> prompts;  // row 25 at the first waits
    int beeps;
    bool open;
    int destkind;
    const char* destname;
    const char* lineendx;
    const char* written;  // the report file's bytes
  } cases[] = {
      {"pdest SCRN: asks nothing", "SCRN:", "\r\n", {}, {}, 0, true, pages::kDestScreen, "SCRN:", "", ""},
      {"the screen", "LPT1:", "\r\n", {"1"}, {kSelect}, 0, true, pages::kDestScreen, "SCRN:", "", ""},
      {"a file: the start strings; a line feed is there already", "LPT1:", "\r\n", {"3", "\r"},
       {kSelect, MessageRow(21, "Enter REPORT File Name: KINTALLY.RPT")}, 0, true, pages::kDestFile,
       "KINTALLY.RPT  ", "", "\x1b@\x1bl\x08\r\n"},
      {"a file whose printer ends lines without a line feed", "LPT1:", "\r", {"3", "\r"},
       {kSelect, MessageRow(21, "Enter REPORT File Name: KINTALLY.RPT")}, 0, true, pages::kDestFile,
       "KINTALLY.RPT  ", "\n", "\x1b@\x1bl\x08\r"},
      {"a new name, accepted with F1", "LPT1:", "\r\n",
       kintest::Keys({{"3", shell::ExtKey(shell::kCtrlEnd)}, shell::TypeText("out.txt"), {shell::FKey(1)}}),
       {kSelect, MessageRow(21, "Enter REPORT File Name: KINTALLY.RPT")}, 0, true, pages::kDestFile,
       "OUT.TXT       ", "", "\x1b@\x1bl\x08\r\n"},
      {"keys other than 1-3 sound the tone", "LPT1:", "\r\n", {"4", "x", shell::FKey(2), "1"},
       {kSelect, kSelect, kSelect, kSelect}, 3, true, pages::kDestScreen, "SCRN:", "", ""},
      {"Esc at the question", "LPT1:", "\r\n", {kEsc}, {kSelect}, 0, false, pages::kDestNone, "", "", ""},
      {"the NAME file's name: refused, the question again", "LPT1:", "\r\n",
       kintest::Keys({{"3", shell::ExtKey(shell::kCtrlEnd)}, shell::TypeText("kinfolio.nam"), {"\r", " ", kEsc}}),
       {kSelect, MessageRow(21, "Enter REPORT File Name: KINTALLY.RPT")}, 1, false, pages::kDestNone, "", "", ""},
      {"Esc in the file name", "LPT1:", "\r\n", {"3", kEsc},
       {kSelect, MessageRow(21, "Enter REPORT File Name: KINTALLY.RPT")}, 0, false, pages::kDestNone, "", "", ""},
  };
  for (const auto& c : cases) {
    Prepare();
    kintest::RecordGrids();
    shell::block.filespec[0] = c.pdest;
    shell::block.prtstr[3] = c.lineend;
    shell::FeedKeys(c.keys);
    reports::Destination dest;
    EXPECT_EQ(reports::ChooseDestination(dest), c.open) << c.what;
    EXPECT_EQ(dest.kind, c.destkind) << c.what;
    if (c.open) {
      EXPECT_EQ(dest.name, c.destname) << c.what;
    }
    EXPECT_EQ(dest.lineendx, c.lineendx) << c.what;
    EXPECT_EQ(shell::headless.tones, c.beeps) << c.what;
    std::vector<std::string> prompts;
    for (const auto& g : kintest::grids)
      if (prompts.size() < c.prompts.size()) prompts.push_back(g.Row(25));
    EXPECT_EQ(prompts, c.prompts) << c.what;
    if (c.beeps == 1) {  // the refused name: its message, then the question again
      const std::string refused = MessageRow(12, "KINFOLIO.NAM is the NAME file: another name, please...");
      size_t at = 0;
      while (at < kintest::grids.size() && kintest::grids[at].Row(25) != refused) at++;
      ASSERT_LT(at + 1, kintest::grids.size()) << c.what;
      EXPECT_EQ(kintest::grids[at + 1].Row(25), kSelect) << c.what;
    }
    // As a finished report ends its file (closed any other way, it is dropped).
    EXPECT_EQ(shell::CommitStream(pages::kReportStream), 0) << c.what;
    shell::CloseAllFiles();
    if (c.destkind == pages::kDestFile) {
      std::string path = c.destname;
      path.erase(path.find(' '));
      EXPECT_EQ(kintest::ReadFile(path), c.written) << c.what;
      EXPECT_EQ(shell::block.filespec[13], c.destname) << c.what;  // offered again next time
    }
  }
}

// The page engine writing to the destination chosen.
void UseDestination(const reports::Destination& dest) {
  page.destkind = dest.kind;
  page.destname = dest.name;
  page.lineendx = dest.lineendx;
}

// A two-page report on an 8-line form through whatever the stream is.
void PrintTwoPages() {
  options::OptionState& o = options::opt;
  o.blanktop = o.blankhead = o.blankfoot = 0;
  o.blankbot = 2;
  o.pagenums = 0;
  o.inmargin = o.outmargin = 0;
  shell::run.flength = 8;
  shell::run.sbase = 1;
  page.reportkind = "Surname";
  page.bodywidth = page.linelen = 30;
  pages::PutText(page.headline, 1, "HEAD");
  page.pageno = 1;
  pages::StartReport();
  for (const char* line : {"L1", "L2"}) {
    pages::PutLineText(1, line);
    page.linelen = 2;
    pages::EmitLine();
  }
  pages::EndPage();
  pages::FlushReport();
  shell::CloseAllFiles();  // also waits for a spooler to finish
}

// LPT1: reaches the target its device entry names, a device path or a
// command fed through a pipe, and receives the start strings, the lines with
// the printer's line end and the ejects, byte for byte; a regular file there
// is a printer log that gets each job at its end.
TEST_F(Destinations, PrinterThroughTheDeviceMapping) {
  const std::string blanks(30, ' ');
  const std::string expected = std::string("\x1b@\x1bl\x08\r\n") +
                               "          Kinfolio 31 Dec 1999\r\n"
                               "  Surname Summary Report \r\n"
                               "\r\n"
                               "HEAD" + blanks.substr(4) + "\r\n"
                               "L1\r\n"
                               "\r\n"
                               "\f"
                               "HEAD" + blanks.substr(4) + "\r\n"
                               "L2\r\n"
                               "\r\n" +
                               blanks + "\r\n" + blanks + "\r\n" + blanks + "\r\n" + "\f";
  struct Case {
    const char* what;
    std::string target;  // device.LPT1
    const char* capture;  // where the bytes land
  } cases[] = {
      {"a device path", folder + "/PRINTER.DEV", "PRINTER.DEV"},
      {"a spooler command", "tee CAPTURE.OUT", "CAPTURE.OUT"},
  };
  for (const auto& c : cases) {
    Prepare();
    writers::WriteText("PRINTER.DEV", "");
    shell::block.device[0] = c.target;
    shell::FeedKeys({"2"});
    reports::Destination dest;
    ASSERT_TRUE(reports::ChooseDestination(dest)) << c.what;
    EXPECT_EQ(dest.name, "LPT1:") << c.what;
    EXPECT_EQ(dest.lineendx, "") << c.what;
    UseDestination(dest);
    PrintTwoPages();
    EXPECT_EQ(kintest::ReadFile(c.capture), expected) << c.what;
  }
  // A regular file as the device: a printer log, each job added at its end.
  Prepare();
  writers::WriteText("PRINTER.DEV", "an earlier, longer job\n" + std::string(500, 'x'));
  shell::block.device[0] = folder + "/PRINTER.DEV";
  shell::FeedKeys({"2"});
  reports::Destination dest;
  ASSERT_TRUE(reports::ChooseDestination(dest));
  UseDestination(dest);
  PrintTwoPages();
  EXPECT_EQ(kintest::ReadFile("PRINTER.DEV"), "an earlier, longer job\n" + std::string(500, 'x') + expected);
}

// A printer target that cannot be opened or started: the tone, "Unable to
// open file LPT1:..." and the destination question again.
TEST_F(Destinations, UnusablePrinterAsksAgain) {
  for (const char* target : {"/nonexistent/printer", "no-such-spooler-command"}) {
    Prepare();
    kintest::RecordGrids();
    shell::block.device[0] = target;
    shell::FeedKeys({"2", " ", kEsc});
    reports::Destination dest;
    EXPECT_FALSE(reports::ChooseDestination(dest)) << target;
    EXPECT_EQ(shell::headless.tones, 1) << target;
    ASSERT_EQ(kintest::grids.size(), 3u) << target;
    EXPECT_EQ(kintest::grids[1].Row(25), MessageRow(26, "Unable to open file LPT1:...")) << target;
    EXPECT_EQ(kintest::grids[2].Row(25), kSelect) << target;
  }
}

// The end of a pass: where the next strip starts and whether it is asked for.
TEST_F(Destinations, EndOfPassOffersTheNextStrip) {
  const std::string end = MessageRow(32, "END of REPORT...");
  auto again = [](const char* offset) { return MessageRow(23, std::string("Print again with offset=") + offset + " (Y/N/A)"); };
  struct Case {
    const char* what;
    bool reltable;
    int bodywidth, fwidth, inmargin, outmargin, repoffset;
    int tablecols, lastcol;
    bool allstrips;
    bool stopped;  // Esc during the pass
    Keys keys;
    std::vector<std::string> prompts;
    bool printagain;
    int newoffset;
    bool allafter;
  } cases[] = {
      {"next strip beside the inside margin", false, 124, 80, 8, 0, 0, 0, 0, false, false, {"y"}, {again(" 72")},
       true, 72, false},
      {"the wider margin counts", false, 124, 80, 4, 10, 0, 0, 0, false, false, {"Y"}, {again(" 70")}, true, 70,
       false},
      {"A: the rest without asking", false, 124, 60, 8, 0, 0, 0, 0, false, false, {"a"}, {again(" 52")}, true, 52,
       true},
      {"all strips asked for: no question", false, 124, 60, 8, 0, 52, 0, 0, true, false, {}, {}, true, 104, true},
      {"Esc during the pass brings the question back", false, 124, 60, 8, 0, 52, 0, 0, true, true, {"n", " "},
       {again(" 104"), end}, false, 104, false},
      {"the last strip ends the report", false, 124, 80, 8, 0, 72, 0, 0, false, false, {" "}, {end}, false, 144,
       false},
      {"a report that fits: no question", false, 72, 80, 8, 0, 0, 0, 0, false, false, {" "}, {end}, false, 72, false},
      {"forms no wider than the margin: no endless strips", false, 124, 8, 8, 0, 0, 0, 0, true, false, {" "}, {end},
       false, 0, false},
      {"table strips start after the last column printed", true, 94, 50, 0, 0, 0, 12, 5, false, false, {"N", " "},
       {again(" 45"), end}, false, 45, false},
      {"the table's last strip", true, 94, 50, 0, 0, 45, 12, 12, false, false, {" "}, {end}, false, 45, false},
      {"forms too narrow for a table column: no endless strips", true, 94, 12, 8, 0, 0, 12, 0, true, false, {" "},
       {end}, false, 0, false},
  };
  for (const auto& c : cases) {
    Prepare();
    kintest::RecordGrids();
    ASSERT_EQ(shell::OpenTextStream(pages::kReportStream, "OUT.TXT"), 0);
    page.destkind = pages::kDestFile;
    reports::Strips strips{.reltable = c.reltable, .allstrips = c.allstrips, .whole = true};
    reports::table.tablecols = static_cast<int16_t>(c.tablecols);
    reports::table.lastcol = static_cast<int16_t>(c.lastcol);
    page.bodywidth = static_cast<int16_t>(c.bodywidth);
    page.repoffset = static_cast<int16_t>(c.repoffset);
    page.pageline = -1;
    shell::run.fwidth = static_cast<int16_t>(c.fwidth);
    options::opt.inmargin = static_cast<int16_t>(c.inmargin);
    options::opt.outmargin = static_cast<int16_t>(c.outmargin);
    page.stopped = c.stopped;
    shell::FeedKeys(c.keys);
    // As F5 ends a pass: the strip question, and at the report's end its wait.
    const bool printagain = reports::EndOfPass(strips, reports::AskNextStrip);
    if (!printagain) reports::WaitEndOfReport();
    std::vector<std::string> prompts;
    for (const auto& g : kintest::grids) prompts.push_back(g.Row(25));
    EXPECT_EQ(prompts, c.prompts) << c.what;
    EXPECT_EQ(printagain, c.printagain) << c.what;
    EXPECT_EQ(strips.allstrips, c.allafter) << c.what;
    if (c.printagain) {
      EXPECT_EQ(page.repoffset, c.newoffset) << c.what;
    }
    if (c.reltable && c.printagain) {
      EXPECT_EQ(reports::table.firstcol, c.lastcol) << c.what;
    }
    shell::CloseAllFiles();
  }
}

// Only even pages: a pass whose last page was odd (and so not written) counts
// one more, empty, page; nothing of it is written.
TEST_F(Destinations, EvenPagesEndOnAnEvenPage) {
  for (bool evenonly : {false, true}) {
    Prepare();
    ASSERT_EQ(shell::OpenTextStream(pages::kReportStream, "OUT.TXT"), 0);
    page.destkind = pages::kDestFile;
    page.evenonly = evenonly ? -1 : 0;
    page.pageno = 3;
    pages::SetPageSide();
    page.pageline = -1;
    page.pageno = 4;  // page 3 has just ended
    shell::run.fwidth = 80;
    page.bodywidth = 60;
    shell::FeedKeys({" "});
    reports::Strips strips{.reltable = false, .allstrips = false, .whole = true};
    if (!reports::EndOfPass(strips, reports::AskNextStrip)) reports::WaitEndOfReport();
    EXPECT_EQ(page.pageno, evenonly ? 5 : 4) << evenonly;
    shell::CloseAllFiles();
    EXPECT_EQ(kintest::ReadFile("OUT.TXT"), "") << evenonly;
  }
}

}  // namespace
