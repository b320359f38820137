// F5 as the user meets it: every question on the message line, every refusal,
// and the report it writes, run through the main menu on scripted keys.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "options/option_string.h"
#include "pages/page_engine.h"
#include "reports/report_command.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/handover.h"
#include "shell/main_menu.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"
#include "tests/support/report_text.h"

namespace {

using shell::FKey;
using kintest::MessageRow;
using Keys = std::vector<std::string>;
const std::string kEsc = "\x1b";

// The family of the test support, with a MISC file and an INDEX file in
// surname order (ASH, ELM, OAK).
class ReportCommand : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    Prepare();
  }
  // Start-up on the main screen and the fixture files written afresh.
  void Prepare() {
    kintest::StartOnMainScreen();
    kintest::WriteFamily();
    writers::WriteBytes("KINFOLIO.MSC", writers::MiscFileBytes(writers::MiscFile{}));
    writers::IndexFile index;
    index.entries = {8, 7, 1, 2, 3, 4, 5, 6};
    writers::WriteBytes("KINFOLIO.IDX", writers::IndexFileBytes(index));
    shell::block.prtstr[3] = "\r\n";
    shell::block.prtstr[4] = "\f";
  }
  // before (base A by default), F5, keys, then F9; every key must be taken.
  void Run(const Keys& keys, const Keys& before = {FKey(3), "a"}) {
    kintest::RecordGrids();
    waitsbefore = before.size() + 1;
    shell::FeedKeys(kintest::Keys({before, {FKey(5)}, keys, {FKey(9)}}));
    shell::MainMenu();
    EXPECT_EQ(shell::KeysLeft(), 0u);
  }
  // Row 25 at every wait after F5 up to the menu's wait for F9.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> rows;
    for (size_t i = waitsbefore; i + 1 < kintest::grids.size(); i++) rows.push_back(kintest::grids[i].Row(25));
    return rows;
  }
  size_t waitsbefore = 0;
};

const std::string kKind = MessageRow(16, "Select  1)Surname Summary  2)Relationship Summary");
const std::string kDest = MessageRow(20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE");
const std::string kFileName = MessageRow(21, "Enter REPORT File Name: KINTALLY.RPT");
const std::string kStart = MessageRow(23, "Start at Beginning of Report? (Y/N)");
const std::string kEnd = MessageRow(32, "END of REPORT...");

// A relative work file of the root's descendants only, in which the
// grandson is listed twice.
writers::RelWorkFile DescendantsWithRepeat() {
  writers::RelWorkFile f;
  f.descgens = 2;
  f.ancestors = {{.ancval = 1, .ancid = 1,
                  .blocks = {{.blklev = 0, .entries = {{.entid = 1}}},
                             {.blklev = 1, .entries = {{.entid = 3, .up = 0}}},
                             {.blklev = 2, .entries = {{.entid = 4, .up = 0}, {.entid = 4, .up = 0}}}}}};
  return f;
}

void WriteRelatives(const writers::RelWorkFile& f) { writers::WriteBytes("KINFOLIO.REL", writers::RelWorkFileBytes(f)); }

// Files in the folder named after name and a suffix: new files left beside it.
int NewFilesBeside(const std::string& name) {
  int n = 0;
  for (const auto& f : kintest::FolderNames()) n += f.size() > name.size() && f.rfind(name + ".", 0) == 0;
  return n;
}

TEST_F(ReportCommand, QuestionsAndRefusals) {
  struct Case {
    const char* what;
    void (*setup)();
    Keys before;
    Keys keys;
    std::vector<std::string> prompts;  // row 25 at each wait after F5
    int beeps;
  } cases[] = {
      {"Esc at the report kind", [] {}, {FKey(3), "a"}, {kEsc}, {kKind}, 0},
      {"other keys at the report kind sound the tone", [] {}, {FKey(3), "a"}, {"3", "s", shell::FKey(1), kEsc},
       {kKind, kKind, kKind, kKind}, 3},
      {"without a summary base F5 asks for one", [] {}, {}, {"a", kEsc},
       {MessageRow(26, "Enter A-C for Selection BASE"), kKind}, 0},
      {"no individuals selected",
       [] { kintest::WriteNameFile(writers::NameFile{}); }, {FKey(3), "a", " "}, {" "},
       {MessageRow(27, "No Individuals Selected...")}, 0},
      {"the Surname summary needs an INDEX sorted on surname",
       [] {
         writers::IndexFile index;
         index.sortkeys = {512};
         index.entries = {8, 7, 1, 2, 3, 4, 5, 6};
         writers::WriteBytes("KINFOLIO.IDX", writers::IndexFileBytes(index));
       },
       {FKey(3), "a"}, {"1", " "}, {kKind, MessageRow(17, "Primary Sort field for INDEX must be Surname...")}, 0},
      {"no INDEX file: its message, then what makes it", [] { std::remove("KINFOLIO.IDX"); }, {FKey(3), "a"},
       {"1", " ", " "},
       {kKind, MessageRow(23, "Unable to Open File KINFOLIO.IDX  ..."),
        MessageRow(15, "Run kinbuild import FILE.ged to make the database...")},
       0},
      {"an INDEX file of another import: what repairs the set",
       [] {
         writers::IndexFile index;
         index.setstamp[0] = 'X';
         index.entries = {8, 7, 1, 2, 3, 4, 5, 6};
         writers::WriteBytes("KINFOLIO.IDX", writers::IndexFileBytes(index));
       },
       {FKey(3), "a"}, {"1", " ", " "},
       {kKind, MessageRow(25, "Unmatched NAME & INDEX Files..."),
        MessageRow(8, "Run kinbuild import FILE.ged again to repair the database files...")},
       0},
      {"no relative work file: its message, then what makes it", [] { std::remove("KINFOLIO.REL"); },
       {FKey(3), "a"}, {"2", " ", " "},
       {kKind, MessageRow(25, "Unable to open file KINFOLIO.REL  ..."),
        MessageRow(11, "Run kinbuild relatives ID to make the relative work file...")},
       0},
      {"a relative work file that cannot be used shows its reader's message",
       [] { writers::WriteText("KINFOLIO.REL", "W"); }, {FKey(3), "a"}, {"2", " "},
       {kKind, MessageRow(29, "Invalid Work File...")}, 0},
      {"relatives on both sides: the Relative table, no duplicate question", [] {}, {FKey(3), "a"}, {"2", kEsc},
       {kKind, kDest}, 0},
      {"descendants listed twice: the duplicate question", [] { WriteRelatives(DescendantsWithRepeat()); },
       {FKey(3), "a"}, {"2", kEsc}, {kKind, MessageRow(17, "Include Report of Duplicate Descendants?  (Y/N)")}, 0},
      {"a printer offset: no duplicate question",
       [] {
         WriteRelatives(DescendantsWithRepeat());
         shell::run.foffset = 5;
       },
       {FKey(3), "a"}, {"2", kEsc}, {kKind, kDest}, 0},
      {"page width below the report's: N ends the command",
       [] { options::SetOptionInt16(options::kPosPW, 80); }, {FKey(3), "a"}, {"1", "n"},
       {kKind, MessageRow(10, "Page Width is 80 but Report Width is 123 ...Continue? (Y/N)")}, 0},
      {"forms width: keys other than Y, N, A sound the tone",
       [] {}, {FKey(3), "a"}, {"1", "3", "\r", "x", "N"},
       {kKind, kDest, kFileName, MessageRow(8, "Forms Width is 80 but Required Width is 132 ...Continue? (Y/N/A)"),
        MessageRow(8, "Forms Width is 80 but Required Width is 132 ...Continue? (Y/N/A)")},
       1},
      {"Esc at the print range", [] {}, {FKey(3), "a"}, {"1", "3", "\r", "y", kEsc},
       {kKind, kDest, kFileName, MessageRow(8, "Forms Width is 80 but Required Width is 132 ...Continue? (Y/N/A)"),
        kStart},
       0},
      {"forms as wide as the report (123 columns): no forms question", [] { shell::run.fwidth = 123; },
       {FKey(3), "a"}, {"1", "3", "\r", kEsc}, {kKind, kDest, kFileName, kStart}, 0},
      {"forms a column narrower: the question", [] { shell::run.fwidth = 122; }, {FKey(3), "a"},
       {"1", "3", "\r", kEsc},
       {kKind, kDest, kFileName, MessageRow(8, "Forms Width is 122 but Required Width is 132 ...Continue? (Y/N/A)")},
       0},
  };
  for (const auto& c : cases) {
    Prepare();
    c.setup();
    shell::block.optstr[options::kOptionSlot] = options::opt.optwork;
    int beeps = shell::headless.tones;
    Run(c.keys, c.before);
    EXPECT_EQ(Prompts(), c.prompts) << c.what;
    EXPECT_EQ(shell::headless.tones - beeps, c.beeps) << c.what;
  }
}

}  // namespace
namespace {

// Whole reports as written to a file on a 20-line form, one per kind; the
// bodies are not counted yet, so each pass holds title, heading and totals.
TEST_F(ReportCommand, WritesEachKindOfReport) {
  struct Case {
    const char* what;
    void (*setup)();
    Keys keys;
    std::vector<std::string> prompts;  // from the forms-width question on
    const char* expected;              // the rendered file, after a first line end
  } cases[] = {
      {"Surname summary: the printer's start strings, one strip of two", [] { shell::block.prtstr[1] = "\x1b@"; },
       {"1", "3", "\r", "Y", "Y", "N", " "},
       {MessageRow(8, "Forms Width is 80 but Required Width is 132 ...Continue? (Y/N/A)"), kStart,
        MessageRow(23, "Print again with offset= 72 (Y/N/A)"), kEnd},
       R"(
<27>@
{8}
{8}
                                                                 Kinfolio{7}
                                                         Surname Summary Report{1}
{8}
           Surname      SNDX       #M   #F  TOT#      BP BY>0 LOBY HIBY     MAR{1}
{80}
        ASH             A200             1     1{32}
        ELM             E450             1     1{32}
        OAK             O200        6          6{32}
{8}
        Total #Names= 3             6    2     8{32}
{8}
{80}
{80}
{80}
                                                                 Page 1{4}
<FF>
)"},
      {"Descendant summary with the duplicate question", [] { WriteRelatives(DescendantsWithRepeat()); },
       {"2", "Y", "3", "\r", "Y", "Y", "N", " "},
       {MessageRow(8, "Forms Width is 80 but Required Width is 132 ...Continue? (Y/N/A)"), kStart,
        MessageRow(23, "Print again with offset= 69 (Y/N/A)"), kEnd},
       R"(

{8}
{8}
                                                                 Kinfolio{7}
                                                      Descendant Summary Report{1}
                                                                 Root OAK{1}
{8}
        GENLEVEL          #M   #F  TOT#         BP BY>0 LOBY HIBY        MAR{1}
{80}
             0             1          1{38}
             1             1          1{38}
             2             1          1{38}
{8}
        Total              3          3{38}
{8}
        1 ID's occurred more than once in the Descendant file{19}
{8}
                                                                 Page 1{4}
<FF>{8}
{80}
{77}
{80}
{80}
        Multiple Relationships:{49}
        ID=4      NAME: Grandson OAK{44}
                  RELATION: gSon          LINEAGE: (1,1){24}
                  RELATION: gSon          LINEAGE: (1,2){24}
{8}
{80}
{80}
{80}
{80}
{80}
{80}
                                                                 Page 2{4}
<FF>
)"},
      {"Relative table in three strips, all asked for at once", [] { shell::run.fwidth = 30; },
       {"2", "3", "\r", "A", "Y", " "},
       {MessageRow(8, "Forms Width is 30 but Required Width is 132 ...Continue? (Y/N/A)"), kStart, kEnd}, R"(

{8}
{8}
        Kinfolio: Relative Tab
        For: Root OAK{1}
        Date Produced: 31 Dec{1}
{8}
           AGL\RGL    -1{6}
{30}
{30}
              0        .{6}
{8}
                       P{6}
             -1        2{6}
{8}
{8}
            TOTAL      2{6}
{8}
<FF>{8}
{30}
           AGL\RGL    -1{6}
{30}
{30}
{8}
            1 selected records
{8}
{30}
{30}
{30}
{30}
{30}
{30}
{30}
{30}
{30}
<FF>{8}
{8}
{8}
{8}
{8}
{8}
{8}
             0      1      2{2}
{30}
             *      C     gC{2}
             1      1      1{2}
{8}
             S     NN{9}
             1      1      .{2}
{8}
{8}
{8}
<FF>{30}
{30}
             0      1      2{2}
{30}
             2      2      1{2}
{8}
{8}
{30}
{30}
{30}
{30}
{30}
{30}
{30}
{30}
{30}
{30}
<FF>{8}
{8}
{8}
{8}
{8}
{8}
{8}
           TOT    ACC{9}
{30}
{30}
             3      3{9}
{8}
{30}
             4      7{9}
{8}
{8}
{8}
<FF>{30}
{30}
           TOT    ACC{9}
{30}
             7{16}
{8}
{8}
{30}
{30}
{30}
{30}
{30}
{30}
{30}
{30}
{30}
{30}
<FF>
)"},
      {"a printer offset: the first pass starts there, with the margin", [] { shell::run.foffset = 5; },
       {"1", "3", "\r", "Y", "N", " "},
       {kStart, MessageRow(23, "Print again with offset= 77 (Y/N/A)"), kEnd}, R"(

{8}
{8}
                                                            Kinfolio{12}
                                                    Surname Summary Report{6}
{8}
        rname      SNDX       #M   #F  TOT#      BP BY>0 LOBY HIBY     MAR #MAR{1}
{80}
                   A200             1     1{37}
                   E450             1     1{37}
                   O200        6          6{37}
{8}
         #Names= 3             6    2     8{37}
{8}
{80}
{80}
{80}
                                                            Page 1{9}
<FF>
)"},
  };
  for (const auto& c : cases) {
    Prepare();
    shell::run.flength = 20;
    c.setup();
    Run(c.keys);
    std::vector<std::string> prompts = Prompts();
    prompts.erase(prompts.begin(), prompts.end() - static_cast<long>(c.prompts.size()));
    EXPECT_EQ(prompts, c.prompts) << c.what;
    std::string actual = kintest::Render(kintest::ReadFile("KINTALLY.RPT"));
    EXPECT_EQ(kintest::PageDiff(std::string(c.expected).substr(1), actual), "") << c.what;
  }
}

// A report wider than the forms comes out in strips cut between columns: the
// first ends at the end of a heading word, and the second starts with the row
// label (surname and SNDX) and goes on where the first ended, so that the
// strips together hold every column once and each number keeps its row.
TEST_F(ReportCommand, StripsKeepColumnsWhole) {
  kintest::RecordGrids();
  Run({"1", "3", "\r", "A", "Y", " "});
  const std::string bytes = kintest::ReadFile("KINTALLY.RPT");
  std::vector<std::string> lines;
  for (size_t start = 0, at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(bytes.substr(start, at - start));
  // Each strip is one page: its heading is its sixth line, OAK's line its tenth.
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < lines.size(); i++)
    if (!lines[i].empty() && lines[i][0] == '\f' && i + 1 < lines.size()) starts.push_back(i);
  ASSERT_EQ(starts.size(), 3u) << "three strips of a 132-column page on 80-column forms";
  // The heading as planning built it, as wide as the page's body.
  const options::OptionState& o = options::opt;
  const int bodywidth = o.pagewidth - o.inmargin - o.outmargin;
  const std::string head = pages::page.headline.substr(0, bodywidth);
  const size_t label = std::string("   Surname      SNDX ").size();
  std::string joined;
  for (size_t k = 0; k < starts.size(); k++) {
    ASSERT_LT(starts[k] + 10, lines.size());
    const std::string strip = lines[starts[k] + (k ? 5 : 6)].substr(8);
    const std::string oak = lines[starts[k] + (k ? 9 : 10)].substr(8);
    ASSERT_GT(strip.size(), label);
    const std::string body = k ? strip.substr(label) : strip;
    if (k) {
      EXPECT_EQ(strip.substr(0, label), head.substr(0, label)) << "strip " << k << " starts with the label";
      EXPECT_EQ(oak.substr(0, 4), "OAK ") << "and each row with its surname: " << oak;
    }
    EXPECT_EQ(head.substr(joined.size(), body.size()), body) << "strip " << k;
    joined += body;
    if (joined.size() < head.size()) {
      EXPECT_TRUE(joined.back() == ' ' || head[joined.size()] == ' ') << "a heading word cut after strip " << k;
    }
  }
  EXPECT_EQ(joined, head) << "the strips hold every column once";
}

// To the screen (pdest SCRN:): no destination question, the report in rows
// 1-24 until "END of REPORT...", then the main screen again.
TEST_F(ReportCommand, ScreenReportThenTheMainScreen) {
  shell::block.filespec[0] = "SCRN:";
  shell::run.flength = 20;
  std::string atend;
  // The strip's last screenful waits (a key) before the strip question (N).
  std::string laststop;
  shell::FeedKeys({FKey(3), "a", FKey(5), "1", "Y", "Y"});
  shell::FeedProbe([&laststop] { laststop = kintest::Row(25); });
  shell::FeedKeys({" ", "N"});
  shell::FeedProbe([&atend] { atend = kintest::Screen(); });
  shell::FeedKeys({" ", FKey(9)});
  shell::MainMenu();
  EXPECT_EQ(shell::KeysLeft(), 0u);
  EXPECT_EQ(laststop, MessageRow(2, "Any key: next screen   PgDn: next page   PgUp Up Home: back   Esc: stop"));
  const std::string expected = std::string(R"(

                                                                 Kinfolio
                                                         Surname Summary Report

           Surname      SNDX       #M   #F  TOT#      BP BY>0 LOBY HIBY     MAR

        ASH             A200             1     1
        ELM             E450             1     1
        OAK             O200        6          6

        Total #Names= 3             6    2     8




                                                                 Page 1







)") + MessageRow(32, "END of REPORT...");
  std::string trimmed;  // the screen without trailing blanks on rows 1-24
  for (int r = 0; r < 25; r++) {
    std::string row = atend.substr(r * 81, 80);
    if (r < 24) row.erase(row.find_last_not_of(' ') + 1);
    trimmed += row + (r < 24 ? "\n" : "");
  }
  EXPECT_EQ(kintest::PageDiff(expected, trimmed), "");
  EXPECT_NE(kintest::Row(3).find("SUMMARY Reports & KINRECK Program"), std::string::npos);
  EXPECT_EQ(kintest::Cols(9, 63, 78), "(    8 of     8)");
}

// Esc at a pause while printing ends the pass at once: no more lines, no
// eject; the strip question comes back. The report is not whole, so the
// earlier report file stays as it was.
TEST_F(ReportCommand, EscWhilePrintingEndsThePass) {
  writers::WriteText("KINTALLY.RPT", "the earlier report\n");
  kintest::RecordGrids();
  shell::FeedKeys({FKey(3), "a", FKey(5), "1", "3", "\r", "Y", "Y"});
  shell::FeedKeys({"k"}, 3);
  shell::FeedKeys({kEsc, "N", " ", FKey(9)});
  shell::MainMenu();
  EXPECT_EQ(shell::KeysLeft(), 0u);
  EXPECT_EQ(kintest::ReadFile("KINTALLY.RPT"), "the earlier report\n");
  EXPECT_EQ(NewFilesBeside("KINTALLY.RPT"), 0);
  std::vector<std::string> rows;
  for (const auto& g : kintest::grids) rows.push_back(g.Row(25));
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[rows.size() - 4], MessageRow(25, "Waiting at page 1 line 4 ..."));
  EXPECT_EQ(rows[rows.size() - 3], MessageRow(23, "Print again with offset= 72 (Y/N/A)"));
  EXPECT_EQ(rows[rows.size() - 2], kEnd);
}

// Keys typed while the destination opens never answer the forms-width question.
TEST_F(ReportCommand, KeysTypedAheadOfTheFormsQuestionAreDropped) {
  shell::FeedKeys({FKey(3), "a", FKey(5), "1", "3", "\r"});
  shell::FeedKeys({"N"}, 0);  // typed ahead: it would end the command
  shell::FeedKeys({"Y", "Y", "N", " ", FKey(9)});
  shell::MainMenu();
  EXPECT_EQ(shell::KeysLeft(), 0u);
  EXPECT_NE(kintest::ReadFile("KINTALLY.RPT").find("Total"), std::string::npos);
}

}  // namespace
namespace {

// On base C the Surname summary names the root of the relative work file that
// made the base, although the report itself does not read that file.
TEST_F(ReportCommand, SurnameSummaryOnBaseCNamesTheRoot) {
  Run({"1", "3", "\r", "Y", "Y", "N", " "}, {FKey(3), "c"});
  std::vector<std::string> lines;
  std::string rendered = kintest::Render(kintest::ReadFile("KINTALLY.RPT"));
  for (size_t start = 0, at; (at = rendered.find('\n', start)) != std::string::npos; start = at + 1)
    lines.push_back(rendered.substr(start, at - start));
  ASSERT_GT(lines.size(), 6u);
  EXPECT_EQ(lines[5], std::string(58, ' ') + "Relatives of Root OAK{1}");
}

}  // namespace

namespace {

// A report file replaces the earlier one only when the report is whole: a
// report given up at any question after the file is chosen, or at a write
// error, leaves the earlier file as it was. A finished one takes its place
// with its mode, and through a symlink the link stays and its target changes.
TEST_F(ReportCommand, ReportFileReplacedOnlyWhenWhole) {
  const std::string earlier = "the earlier report\n";
  const Keys finished = {"1", "3", "\r", "Y", "Y", "N", " "};
  struct Case {
    const char* what;
    const char* file;  // the earlier report: the file itself or the target of KINTALLY.RPT's link
    long limit;        // file size limit (0: none)
    Keys keys;
    bool replaced;
    const char* lastprompt;  // row 25 at the last wait after F5, before F9's
  } cases[] = {
      {"finished", "KINTALLY.RPT", 0, finished, true, "END of REPORT..."},
      {"finished through a symlink", "real.rpt", 0, finished, true, "END of REPORT..."},
      {"Esc at the forms width", "KINTALLY.RPT", 0, {"1", "3", "\r", kEsc}, false,
       "Forms Width is 80 but Required Width is 132 ...Continue? (Y/N/A)"},
      {"Esc at the print range", "KINTALLY.RPT", 0, {"1", "3", "\r", "Y", kEsc}, false,
       "Start at Beginning of Report? (Y/N)"},
      {"a write given up", "KINTALLY.RPT", 64, {"1", "3", "\r", "Y", "Y", kEsc, "N", " "}, false,
       "END of REPORT..."},
  };
  for (const auto& c : cases) {
    Prepare();
    for (const char* f : {"KINTALLY.RPT", "real.rpt"}) std::remove(f);
    writers::WriteText(c.file, earlier);
    ASSERT_EQ(chmod(c.file, 0640), 0) << c.what;
    if (std::string(c.file) != "KINTALLY.RPT") {
      ASSERT_EQ(symlink(c.file, "KINTALLY.RPT"), 0) << c.what;
    }
    {
      // The limit holds for the report only: F9 then writes the shared block.
      std::unique_ptr<kintest::FileSizeLimit> full;
      if (c.limit) full = std::make_unique<kintest::FileSizeLimit>(c.limit);
      kintest::RecordGrids();
      waitsbefore = 3;
      shell::FeedKeys(kintest::Keys({{FKey(3), "a", FKey(5)}, c.keys}));
      shell::FeedProbe([&full] { full.reset(); });
      shell::FeedKeys({FKey(9)});
      shell::MainMenu();
      EXPECT_EQ(shell::KeysLeft(), 0u) << c.what;
    }
    const std::vector<std::string> prompts = Prompts();
    ASSERT_FALSE(prompts.empty()) << c.what;
    const std::string& last = prompts.back();
    const size_t from = last.find_first_not_of(' ');
    EXPECT_EQ(from == std::string::npos ? "" : last.substr(from, last.find_last_not_of(' ') + 1 - from),
              c.lastprompt)
        << c.what;
    const std::string now = kintest::ReadFile(c.file);
    if (c.replaced) {
      EXPECT_NE(now.find("Total #Names= 3"), std::string::npos) << c.what;
    } else {
      EXPECT_EQ(now, earlier) << c.what;
    }
    struct stat st;
    ASSERT_EQ(stat(c.file, &st), 0) << c.what;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << c.what;
    ASSERT_EQ(lstat("KINTALLY.RPT", &st), 0) << c.what;
    EXPECT_EQ(S_ISLNK(st.st_mode), std::string(c.file) != "KINTALLY.RPT") << c.what;
    EXPECT_EQ(NewFilesBeside(c.file), 0) << c.what;
    if (c.limit) {
      const std::string error = MessageRow(28, "Error writing to KINTALLY.RPT...");
      EXPECT_NE(std::find(prompts.begin(), prompts.end(), error), prompts.end()) << c.what;
    }
  }
  // A new report file is made as a plain create makes it.
  Prepare();
  std::remove("KINTALLY.RPT");
  const mode_t mask = umask(022);
  Run(finished);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat("KINTALLY.RPT", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

}  // namespace
