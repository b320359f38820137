// Title lines of the first page for every report kind and summary base, and
// the four empty lines of a later strip of the Relative table.
#include <gtest/gtest.h>

#include <string>

#include "database/name_file.h"
#include "database/relwork_file.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "pages/report_titles.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"
#include "tests/support/report_text.h"

namespace {

using pages::page;

class ReportTitles : public kintest::FolderTest {};

// The rendered page is compared as text, so spacing counts as much as wording.
TEST_F(ReportTitles, EveryKindAndBase) {
  struct Case {
    const char* what;
    const char* kind;
    int sbase;
    // For Surname on base C these two choose the word before the root's name: 0 and 2 give
    // Descendants, 2 and 0 give Ancestors, 1 and 2 give Relatives.
    int ancgens, descgens;
    int repoffset;
    // Also the right edge of the date, which ends in column 40 or 61. The heading is blank-filled
    // to this width, so HEAD takes {36} in a body of 40 and {57} in one of 61.
    int bodywidth;
    const char* expected;  // the rendered file up to the heading, after a first line end
  } cases[] = {
      {"Surname on base A: no root line", "Surname", 1, 1, 1, 0, 40, R"(
               Kinfolio      31 Dec 1999
       Surname Summary Report{1}

HEAD{36}
)"},
      {"Surname on base C, descendants", "Surname", 3, 0, 2, 0, 40, R"(
               Kinfolio      31 Dec 1999
     Surname Summary Report for{1}
       Descendants of Root OAK{1}

HEAD{36}
)"},
      {"Surname on base C, ancestors", "Surname", 3, 2, 0, 0, 40, R"(
               Kinfolio      31 Dec 1999
     Surname Summary Report for{1}
        Ancestors of Root OAK{1}

HEAD{36}
)"},
      {"Surname on base C, relatives", "Surname", 3, 1, 2, 0, 40, R"(
               Kinfolio      31 Dec 1999
     Surname Summary Report for{1}
        Relatives of Root OAK{1}

HEAD{36}
)"},
      {"Descendant summary: the name alone", "Descendant", 2, 0, 2, 0, 40, R"(
               Kinfolio      31 Dec 1999
    Descendant Summary Report for{1}
               Root OAK{1}

HEAD{36}
)"},
      {"Ancestor summary, wider body: the date at its edge", "Ancestor", 1, 2, 0, 0, 61, R"(
                         Kinfolio                 31 Dec 1999
               Ancestor Summary Report for{1}
                         Root OAK{1}

HEAD{57}
)"},
      {"Relative table", "Relative", 3, 1, 2, 0, 40, R"(
Kinfolio: Relative Table
For: Root OAK{1}
Date Produced: 31 Dec 1999{12}

HEAD{36}
)"},
      {"Relative table, later strip", "Relative", 3, 1, 2, 10, 40, R"(





HEAD{36}
)"},
  };
  for (const auto& c : cases) {
    kintest::StartUpHeadless();
    // The family has to be on disk before OpenNameFile, and individual 1 must be the Root OAK whom
    // the titles name.
    kintest::WriteFamily();
    database::OpenNameFile();
    database::relwork.rootid = 1;
    database::relwork.ancgens = static_cast<int16_t>(c.ancgens);
    database::relwork.descgens = static_cast<int16_t>(c.descgens);
    shell::run.sbase = static_cast<int16_t>(c.sbase);
    shell::run.flength = 66;
    shell::block.prtstr[3] = "\r\n";
    options::opt.blanktop = options::opt.blankhead = 0;
    page.reportkind = c.kind;
    page.repoffset = static_cast<int16_t>(c.repoffset);
    page.bodywidth = page.linelen = static_cast<int16_t>(c.bodywidth);
    // The heading is put where the strip begins, at column 1 or, for offset 10, at column 11, so
    // HEAD opens its line in both.
    pages::PutText(page.headline, 1 + c.repoffset, "HEAD");
    page.destkind = pages::kDestFile;
    ASSERT_EQ(shell::OpenTextStream(pages::kReportStream, "OUT.TXT"), 0);
    pages::StartReport();
    // The file is read back while its stream is still open, so the text must be flushed first.
    pages::FlushReport();
    std::string actual = kintest::Render(kintest::ReadFile("OUT.TXT"));
    // substr(1) drops the line end right after the opening parenthesis, which is there only to let
    // the page start on a line of its own.
    EXPECT_EQ(kintest::PageDiff(std::string(c.expected).substr(1), actual), "") << c.what;
    shell::CloseAllFiles();
  }
}

}  // namespace
