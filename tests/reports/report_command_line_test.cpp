// Reports from the command line on the small report family: the text is the
// file F5 writes with the same settings, byte for byte (strips and the
// duplicate listing included); the CSV rows of each kind; the HTML page of
// each kind, its table holding the CSV's values; refused reports
// and usage errors with their exit statuses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <iterator>
#include <string>
#include <vector>

#include "reports/html_page.h"
#include "reports/relative_table.h"
#include "reports/report_command.h"
#include "reports/report_command_line.h"
#include "shell/startup.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/html_text.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/html_check.h"
#include "tests/support/report_text.h"

namespace {

using reportfixture::Options;
using reportfixture::ReportTest;

class ReportCommandLine : public ReportTest {
 protected:
  // The files and settings of ReportTest::Write, and a block file holding
  // them, so that the command line reads what F5 runs with.
  void Prepare(const Options& o, const writers::RelWorkFile& rel, const std::vector<int>& select, int fwidth,
               const std::string& lineend = "\r\n") {
    Write(o, rel, true, select, fwidth, 24);
    shell::block.prtstr[3] = lineend;
    shell::block.prtstr[0][2] = static_cast<char>(fwidth);
    shell::block.prtstr[0][3] = static_cast<char>(24);
    ASSERT_TRUE(shell::SaveSharedBlock(shell::block, "KINFOLIO.BLK"));
  }
  // The command line run from a fresh state.
  kintest::Ran Command(const std::vector<std::string>& args) {
    kintest::ResetAll();
    return kintest::RunCommand(args);
  }
};

TEST_F(ReportCommandLine, TextIsTheFileF5Writes) {
  struct Case {
    const char* what;
    Options o;
    writers::RelWorkFile rel;
    std::vector<int> select;
    int fwidth;
    std::vector<std::string> args;  // after --report
    std::vector<std::string> keys;  // F5's, up to the print range
    std::string lineend = "\r\n";   // the printer's line end
  } cases[] = {
      {"Surname summary in two strips (forms width 80)", {}, {}, {}, 80, {"surname"},
       {"A", "1", "3", "\r", "A", "Y"}},
      {"Surname summary, heads of family, on base B", {.ch = 'Y'}, {}, {1, 3, 4, 12, 13}, 160,
       {"surname", "--base", "B"}, {"B", "1", "3", "\r", "Y"}},
      {"Descendant summary with the duplicate listing", {.ch = 'Y'}, reportfixture::Descendants(), {3, 6, 7, 12}, 160,
       {"relationship", "--base", "b", "--duplicates"}, {"B", "2", "Y", "3", "\r", "Y"}},
      {"Descendant summary without it", {}, reportfixture::Descendants(), {}, 160, {"relationship"},
       {"A", "2", "N", "3", "\r", "Y"}},
      {"Ancestor summary on base C, lines ended by CR (a file adds LF)", {}, reportfixture::Ancestors(), {}, 160,
       {"relationship", "--base", "C"}, {"C", "2", "3", "\r", "Y"}, "\r"},
      {"Relative summary in strips (forms width 40), civil law", {.rr = '2'}, reportfixture::Relatives(), {}, 40,
       {"relationship"}, {"A", "2", "3", "\r", "A", "Y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.o, c.rel, c.select, c.fwidth, c.lineend);
    std::vector<std::string> keys = c.keys;
    keys.push_back(" ");  // END of REPORT...
    shell::FeedKeys(keys);
    reports::RunSummaryReport();
    shell::CloseAllFiles();
    EXPECT_EQ(shell::KeysLeft(), 0u);
    const std::string f5 = kintest::ReadFile("KINTALLY.RPT");
    ASSERT_FALSE(f5.empty());
    std::vector<std::string> args{"--report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    kintest::Ran out = Command(args);
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.err, "");
    EXPECT_TRUE(out.out == f5) << kintest::PageDiff(kintest::Render(f5), kintest::Render(out.out));
    args.insert(args.end(), {"--output", "CLI.RPT", "--format", "text"});
    kintest::Ran file = Command(args);
    EXPECT_EQ(file.status, 0) << file.err;
    EXPECT_EQ(file.out, "");
    EXPECT_TRUE(kintest::ReadFile("CLI.RPT") == f5);
  }
}

TEST_F(ReportCommandLine, CsvRowsOfEachKind) {
  struct Case {
    const char* what;
    Options o;
    writers::RelWorkFile rel;
    std::vector<std::string> args;  // after --report
    const char* csv;
  } cases[] = {
      {"Surname summary without marriage and place columns",
       {.ms = 'N', .pp = 'N'},
       {},
       {"surname"},
       "Surname,SNDX,#M,#F,TOT#,BY>0,LOBY,HIBY,DY>0,DY<9,LODY,HIDY\n"
       // Mary and Rose counted under ADAMS, their husbands' name (married surnames)
       "ADAMS,A352,4,3,8,8,1850,1922,5,3,1910,1960\n"
       "BAKER,B260,2,2,4,4,1830,1911,3,3,1890,1999\n"
       "CLARK,C462,0,2,2,1,1880,1880,1,1,1915,1915\n"
       "DAVIS,D120,1,0,1,1,1860,1860,1,1,1930,1930\n"
       "EVANS,E152,0,1,1,1,1990,1990,0,0,0,0\n"
       "Total,,7,8,16,15,1830,1990,10,8,1890,1999\n"},
      {"Ancestor summary with every column",
       {},
       reportfixture::Ancestors(),
       {"relationship", "--format", "csv"},
       "GENLEVEL,#M,#F,TOT#,BP,BY>0,LOBY,HIBY,MAR,#MAR,MP,MY>0,LOMY,HIMY,DY>0,DP,DY<9,LODY,HIDY\n"
       "0,1,0,1,0,1,1922,1922,0,0,0,0,0,0,1,0,0,0,0\n"
       "-1,1,1,2,1,2,1877,1885,2,3,2,3,1900,1920,1,1,1,1950,1950\n"
       "-2,2,1,3,2,3,1850,1860,2,2,2,2,1875,1875,3,1,2,1910,1930\n"
       "Total,4,2,6,3,6,1850,1922,4,5,4,5,1875,1920,5,2,3,1910,1950\n"},
      {"Relative summary: one column per RGL, then TOT and ACC",
       {},
       reportfixture::Relatives(),
       {"relationship", "--format", "csv"},
       "AGL,-2,-1,0,1,TOT,ACC\n"
       "0,0,0,1,2,3,3\n"
       "-1,0,2,1,1,4,7\n"
       "-2,1,1,1,1,4,11\n"
       "TOTAL,1,3,3,4,11,\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.o, c.rel, {}, 80);
    std::vector<std::string> args{"--report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (args.back() != "csv") args.insert(args.end(), {"--format", "csv"});
    kintest::Ran ran = Command(args);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(ran.out, c.csv);
    EXPECT_FALSE(kintest::FileExists("KINTALLY.RPT"));
  }
}

// The rows the HTML page's table shows for a CSV text: zeros blank, the
// Relative table's corner "AGL\\RGL", the Surname summary's Total line with
// its names count.
std::vector<std::vector<std::string>> PageRowsOfCsv(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  size_t at = 0;
  while (at < csv.size()) {
    const size_t end = csv.find('\n', at);
    std::vector<std::string> fields;
    std::string line = csv.substr(at, end - at) + ",";
    for (size_t f = 0, comma; (comma = line.find(',', f)) != std::string::npos; f = comma + 1)
      fields.push_back(line.substr(f, comma - f));
    const size_t keys = fields[0] == "Surname" || (!rows.empty() && rows[0][0] == "Surname") ? 2 : 1;
    for (size_t i = keys; i < fields.size() && !rows.empty(); i++)
      if (fields[i] == "0") fields[i] = "";
    if (fields[0] == "AGL") fields[0] = "AGL\\RGL";
    if (fields[0] == "Total" && keys == 2) fields[1] = "#Names= " + std::to_string(rows.size() - 1);
    rows.push_back(fields);
    at = end + 1;
  }
  return rows;
}

TEST_F(ReportCommandLine, HtmlPageHoldsTheValuesOfEachKind) {
  struct Case {
    const char* what;
    Options o;
    writers::RelWorkFile rel;
    std::vector<std::string> args;  // after --report, without the format
    const char* table;              // the class of the page's table
    std::vector<std::string> texts; // further texts of the page
  } cases[] = {
      {"Surname summary with every column", {.ch = 'Y'}, {}, {"surname"}, "summary",
       {"Surname Summary Report", "Summary base A (the whole NAME file): 16 of 16 individuals selected"}},
      {"Ancestor summary on base C", {}, reportfixture::Ancestors(), {"relationship", "--base", "C"}, "summary",
       {"Ancestor Summary Report for Carl ADAMS", "Summary base C (the relative work file): 6 of 16"}},
      {"Descendant summary with the duplicate listing", {}, reportfixture::Descendants(),
       {"relationship", "--duplicates"}, "summary",
       {"Descendant Summary Report for John ADAMS", "1 ID's occurred more than once in the Descendant file",
        "Carl ADAMS"}},
      {"Relative summary", {}, reportfixture::Relatives(), {"relationship"}, "grid",
       {"Relative Table for Peter ADAMS", "Relationship codes under common law"}},
      {"Relative summary under civil law", {}, reportfixture::Relatives(), {"relationship", "--civil"}, "grid",
       {"Relationship codes under civil law"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.o, c.rel, {}, 80);
    std::vector<std::string> args{"--report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<std::string> csvargs;
    for (const std::string& a : args)
      if (a != "--duplicates") csvargs.push_back(a);
    csvargs.insert(csvargs.end(), {"--format", "csv"});
    const kintest::Ran csv = Command(csvargs);
    ASSERT_EQ(csv.status, 0) << csv.err;
    args.insert(args.end(), {"--format", "html", "--output", "PAGE.HTML"});
    const kintest::Ran ran = Command(args);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out + ran.err, "");
    const std::string page = kintest::ReadFile("PAGE.HTML");
    EXPECT_EQ(kintest::HtmlFault(page), "");
    std::vector<std::vector<std::string>> shown = kintest::HtmlTableRows(page, c.table);
    for (auto& row : shown)
      for (std::string& cell : row)
        if (!cell.empty() && cell.back() == '*') cell.pop_back();  // TOT# of a group with someone of neither sex
    const std::vector<std::vector<std::string>> rows = PageRowsOfCsv(csv.out);
    EXPECT_EQ(shown, rows);
    const std::string text = kintest::HtmlTextOf(page);
    for (const std::string& t : c.texts) EXPECT_NE(text.find(t), std::string::npos) << t;
    // Every value heading of a summary is explained.
    for (const std::string& word : rows[0]) {
      if (word == "Surname" || std::string(c.table) == "grid") continue;
      const size_t at = page.find(">" + shell::HtmlText(word) + "</th>");
      ASSERT_NE(at, std::string::npos) << word;
      EXPECT_NE(page.substr(page.rfind("<th", at), at - page.rfind("<th", at)).find(" title=\""), std::string::npos)
          << word;
    }
    // The codes under the rule asked for.
    const int civil = c.args.back() == "--civil" ? -1 : 0;
    if (std::string(c.table) == "grid")
      for (auto [agl, rgl] : {std::pair{-2, 0}, std::pair{-2, 1}, std::pair{-1, 1}}) {
        auto trimmed = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
        const std::string code = trimmed(reports::RelationCode(agl, rgl, civil));
        const std::string other = trimmed(reports::RelationCode(agl, rgl, civil ? 0 : -1));
        EXPECT_NE(page.find("<small>" + code + "</small>"), std::string::npos) << code;
        if (other != code) {
          EXPECT_EQ(page.find("<small>" + other + "</small>"), std::string::npos) << other;
        }
      }
  }
}

// The text in UTF-8 by default, names converted from CP437; --encoding cp437
// gives the bytes F5 writes; --width cuts strips of that width, full none.
TEST_F(ReportCommandLine, EncodingAndWidth) {
  writers::NameFile names = reportfixture::Names();
  names.persons[10].surname = "\x8eVANS";  // Zoe: "ÄVANS"
  Prepare({.ms = 'N', .pp = 'N'}, {}, {}, 255);
  kintest::WriteNameFile(names);
  shell::FeedKeys({"A", "1", "3", "\r", "Y", " "});
  reports::RunSummaryReport();
  shell::CloseAllFiles();
  const std::string f5 = kintest::ReadFile("KINTALLY.RPT");  // one strip: forms of 255 columns
  ASSERT_NE(f5.find("\x8eVANS"), std::string::npos);
  std::string utf8 = f5;
  utf8.replace(utf8.find("\x8eVANS"), 1, "\xc3\x84");
  Prepare({.ms = 'N', .pp = 'N'}, {}, {}, 40);  // the block's forms: 40 columns
  kintest::WriteNameFile(names);
  struct Case {
    const char* what;
    std::vector<std::string> args;  // after --report surname
    std::string out;
  } cases[] = {
      {"UTF-8, in one piece", {"--width", "full"}, utf8},
      {"the bytes F5 writes", {"--width", "full", "--encoding", "cp437"}, f5},
      {"UTF-8 named", {"--width", "255", "--encoding", "utf-8"}, utf8},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--report", "surname"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    kintest::Ran ran = Command(args);
    EXPECT_EQ(ran.status, 0) << c.what << ran.err;
    EXPECT_TRUE(ran.out == c.out) << c.what << kintest::PageDiff(kintest::Render(c.out), kintest::Render(ran.out));
  }
  // The block's 40 columns, and 60: strips of that width, each whole.
  size_t narrow = 0;
  for (int width : {40, 60}) {
    std::vector<std::string> args{"--report", "surname", "--encoding", "cp437"};
    if (width != 40) args.insert(args.end(), {"--width", std::to_string(width)});
    kintest::Ran ran = Command(args);
    EXPECT_EQ(ran.status, 0) << ran.err;
    size_t longest = 0, strips = 0;  // each strip has its Total line, label and all
    for (size_t start = 0, at; (at = ran.out.find("\r\n", start)) != std::string::npos; start = at + 2) {
      std::string line = ran.out.substr(start, at - start);
      if (!line.empty() && line[0] == '\f') line.erase(0, 1);
      if (line.find("Total #Names= 5") != std::string::npos) strips++;
      longest = std::max(longest, line.size());
    }
    EXPECT_LE(longest, static_cast<size_t>(width)) << width;
    EXPECT_GE(strips, 2u) << width;
    if (width == 40) narrow = strips;
    if (width == 60) {
      EXPECT_LT(strips, narrow);
    }
  }
}

// --output never names one of the run's own files, in any letter case or
// through a link; a report that fails leaves the earlier file as it was.
TEST_F(ReportCommandLine, OwnFilesAndEarlierReportsAreKept) {
  Prepare({}, {}, {}, 80);
  kintest::WriteNameFile(reportfixture::Names());
  ASSERT_EQ(symlink("KINFOLIO.MSC", "misc-link"), 0);
  ASSERT_EQ(shell::ReplaceFile("KINTALLY.OPT", std::string(42, 'o')), 0);
  struct Case {
    const char* output;
    const char* named;
  } cases[] = {
      {"kinfolio.nam", "the NAME file"},   {"KINFOLIO.MSC", "the MISC file"},
      {"misc-link", "the MISC file"},      {"./Kinfolio.Idx", "the INDEX file"},
      {"KINFOLIO.BLK", "the shared block file"}, {"kintally.opt", "the option file"},
  };
  for (const auto& c : cases) {
    const std::string target = c.output == std::string("misc-link") ? "KINFOLIO.MSC" : c.output;
    const std::string before = kintest::ReadFile(target);
    kintest::Ran ran = Command({"--report", "surname", "--output", c.output});
    EXPECT_EQ(ran.status, 1) << c.output;
    EXPECT_NE(ran.err.find(std::string("is ") + c.named + " of this run"), std::string::npos) << ran.err;
    EXPECT_TRUE(kintest::ReadFile(target) == before) << c.output;
  }
  // An earlier report stays whole when the next one is refused part way.
  ASSERT_EQ(shell::ReplaceFile("CLI.RPT", "earlier report\n"), 0);
  kintest::Ran ran = Command({"--report", "relationship", "--output", "CLI.RPT"});  // no relative work file
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(kintest::ReadFile("CLI.RPT"), "earlier report\n");
  ran = Command({"--report", "surname", "--output", "CLI.RPT"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(kintest::ReadFile("CLI.RPT").find("Surname Summary Report"), std::string::npos);
  // CSV goes to a file, never to a printer.
  ran = Command({"--report", "surname", "--format", "csv", "--output", "lpt1:"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find("--format csv writes a file, not the device lpt1:"), std::string::npos) << ran.err;
}

// The text of a report is held in memory until it is written: killed while
// it writes to standard output, the program leaves no file anywhere, neither
// in TMPDIR nor beside the database.
TEST_F(ReportCommandLine, KilledWhileWritingLeavesNoFile) {
  Prepare({}, {}, {}, 80);
  const kintest::Ran whole = Command({"--report", "surname", "--width", "30"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  ASSERT_GT(whole.out.size(), 8192u) << "more than the pipe holds, so that the writer is still writing";
  mkdir("tmp", 0755);
  const std::vector<std::string> before = kintest::FolderNames();
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_GT(fcntl(out[1], F_SETPIPE_SZ, 4096), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(out[0]);
    dup2(out[1], STDOUT_FILENO);
    setenv("TMPDIR", "tmp", 1);
    kintest::ResetAll();
    std::vector<std::string> words{"kintally", "--report", "surname", "--width", "30"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    _exit(shell::RunKintally(static_cast<int>(words.size()), argv.data(), nullptr));
  }
  close(out[1]);
  char c = 0;
  ASSERT_EQ(read(out[0], &c, 1), 1);  // the report is made and being written
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(out[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(kintest::FolderNames(), before);
  EXPECT_TRUE(std::filesystem::is_empty("tmp"));
}

// A set whose files do not belong together is refused with the reader's
// message and what mends it, and nothing more; while a kinbuild run holds
// the database's lock the files are being replaced, and the message says so.
TEST_F(ReportCommandLine, AnUnmatchedSetSaysWhyAndNothingMore) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "an import running" : "no import running");
    Prepare({}, {}, {}, 80);
    writers::MiscFile other;
    other.setstamp[0] = 'X';  // another import's
    writers::WriteBytes("KINFOLIO.MSC", writers::MiscFileBytes(other));
    writers::WriteText("KINFOLIO.LCK", "");
    const int lock = open("KINFOLIO.LCK", O_RDWR);
    ASSERT_GE(lock, 0);
    if (running) {
      ASSERT_EQ(flock(lock, LOCK_EX), 0);
    }
    for (const char* kind : {"surname", "relationship"}) {
      kintest::Ran ran = Command({"--report", kind});
      EXPECT_EQ(ran.status, 1);
      EXPECT_EQ(ran.out, "");
      EXPECT_EQ(ran.err, std::string("kintally: Unmatched NAME & MISC Files...\n") +
                             (running ? "kintally: an import into these files is running; try again when it has "
                                        "finished\n"
                                      : "kintally: run kinbuild import FILE.ged again to repair the database files\n"));
    }
    close(lock);
  }
}

TEST_F(ReportCommandLine, RefusedReportsAndUsageErrors) {
  struct Case {
    const char* what;
    std::vector<std::string> args;  // after --report
    int status;
    std::string err;  // part of standard error
  } cases[] = {
      {"nobody selected", {"surname", "--base", "B"}, 1, "kintally: No Individuals Selected..."},
      {"no relative work file", {"relationship"}, 1, "kintally: Unable to open file KINFOLIO.REL"},
      {"a folder as the output", {"surname", "--output", "folder"}, 1, "kintally: Unable to open file folder..."},
      {"no kind", {}, 2, "--report wants surname or relationship"},
      {"an unknown kind", {"ancestors"}, 2, "--report wants surname or relationship"},
      {"a base D", {"surname", "--base", "D"}, 2, "--base wants A, B or C, not D"},
      {"a format pdf", {"surname", "--format", "pdf"}, 2, "--format wants text, csv or html, not pdf"},
      {"no output name", {"surname", "--output"}, 2, "--output wants a value"},
      {"duplicates as CSV", {"relationship", "--duplicates", "--format", "csv"}, 2, "no CSV form"},
      {"an unknown option", {"surname", "--wide"}, 2, "unknown option --wide for --report"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare({}, {}, {}, 80);
    writers::SelectWorkFile none;
    none.codes.assign(16, 0);
    writers::WriteBytes("KINFOLIO.SEL", writers::SelectWorkFileBytes(none));
    mkdir("folder", 0755);
    std::vector<std::string> args{"--report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    kintest::Ran ran = Command(args);
    EXPECT_EQ(ran.status, c.status);
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(c.err), std::string::npos) << ran.err;
    if (c.status == 2) {  // one line of what was wrong, one of where the help is
      EXPECT_EQ(ran.err.rfind("kintally: ", 0), 0u);
      EXPECT_EQ(ran.err.substr(ran.err.find('\n') + 1), "see kintally --help\n");
    }
  }
}

}  // namespace
