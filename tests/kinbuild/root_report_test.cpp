// kintally --report relationship --root ID against the two steps it stands
// for, kinbuild relatives ID and then the report on the relative work file:
// the same bytes for every kind, base and format, on a tangled family and on
// the demo, and the relative work file left as it was; its refusals; and
// reports run while kinbuild rewrites the relative work file again and again,
// each of them the report of one whole table.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "database/database_files.h"
#include "reports/report_command.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "shell/startup.h"
#include "tests/kinbuild/gedcom_fixture.h"
#include "tests/support/kintest.h"

namespace {

// A family whose lines cross: Adam's children by two wives, grandchildren
// who marry their cousins, so that Jubal has Adam twice as great-grandfather
// and Adam's descendants list Jubal and Tubal twice; a birth without its year,
// a death in an unknown year, and an outsider.
writers::NameFile TangledFamily() {
  writers::NameFile f;
  auto add = [&f](const char* given, char sex, int father, int mother, int born) {
    f.persons.push_back({.given = given, .surname = "TANGLE", .sex = sex, .father = static_cast<int16_t>(father),
                         .mother = static_cast<int16_t>(mother), .birthyr = static_cast<int16_t>(born)});
  };
  add("Adam", 'M', 0, 0, 1790);     // 1
  add("Eve", 'F', 0, 0, 1795);      // 2
  add("Cain", 'M', 1, 2, 1820);     // 3
  add("Abel", 'M', 1, 2, 1822);     // 4
  add("Ada", 'F', 1, 2, 0);         // 5: year unknown
  add("Zillah", 'F', 0, 0, 1805);   // 6: Adam's second wife
  add("Seth", 'M', 1, 6, 1835);     // 7: half-brother of 3, 4 and 5
  add("Mara", 'F', 0, 0, 1824);     // 8
  add("Enoch", 'M', 3, 8, 1845);    // 9
  add("Irad", 'F', 3, 8, 1848);     // 10
  add("Noa", 'F', 0, 0, 1826);      // 11
  add("Lamech", 'M', 4, 11, 1850);  // 12
  add("Naamah", 'F', 7, 14, 1860);  // 13: Enoch's half-cousin
  add("Tova", 'F', 0, 0, 1838);     // 14
  add("Jubal", 'M', 9, 13, 1880);   // 15
  add("Tubal", 'F', 12, 10, 1878);  // 16: of first cousins
  add("Outsider", 'M', 0, 0, 1850); // 17
  f.persons[11].deathyr = 9999;
  return f;
}

// A root as the command line names it, and its ID for kinbuild.
struct Root {
  std::string word;
  int id;
};

class RootReport : public kintest::KinbuildTest {
 protected:
  // kintally's command line from a fresh state; a file --output names is
  // read into out and removed.
  kintest::Ran Kintally(const std::vector<std::string>& args) {
    kintest::ResetAll();
    kintest::Ran ran = kintest::RunCommand(args);
    auto output = std::find(args.begin(), args.end(), "--output");
    if (output != args.end() && output + 1 != args.end()) {
      ran.out += kintest::ReadFile(output[1]);
      std::remove(output[1].c_str());
    }
    return ran;
  }
  // For each root and kind, the one command with each set of options against
  // kinbuild relatives and the report on its file; the relative work file
  // (or its absence) as it was before.
  void ExpectTheTwoSteps(const std::vector<Root>& roots) {
    const std::vector<std::string> kinds[] = {{}, {"--ancestors"}, {"--descendants"}, {"--both"}};
    const std::vector<std::string> options[] = {
        {},
        {"--base", "B", "--duplicates"},
        {"--base", "C", "--civil", "--duplicates"},
        {"--width", "full", "--encoding", "cp437"},
        {"--format", "csv", "--base", "C"},
        {"--format", "csv", "--output", "OUT.CSV"},
        {"--format", "html", "--duplicates", "--base", "C"},
        {"--format", "html", "--base", "B", "--civil", "--output", "OUT.HTML"},
        {"--format", "text", "--output", "OUT.RPT", "--duplicates"},
    };
    const bool hadfile = kintest::FileExists("KINFOLIO.REL");
    const std::string before = kintest::ReadFile("KINFOLIO.REL");
    for (const Root& root : roots)
      for (const auto& kind : kinds) {
        std::vector<std::string> relatives{"relatives", std::to_string(root.id)};
        relatives.insert(relatives.end(), kind.begin(), kind.end());
        ASSERT_EQ(Run(relatives), 0) << err;
        std::vector<kintest::Ran> twosteps;
        for (const auto& o : options) {
          std::vector<std::string> args{"--report", "relationship"};
          args.insert(args.end(), o.begin(), o.end());
          twosteps.push_back(Kintally(args));
        }
        if (hadfile)
          ASSERT_TRUE(writers::WriteText("KINFOLIO.REL", before));
        else
          std::remove("KINFOLIO.REL");
        for (size_t i = 0; i < std::size(options); i++) {
          std::vector<std::string> args{"--report", "relationship", "--root", root.word};
          args.insert(args.end(), kind.begin(), kind.end());
          args.insert(args.end(), options[i].begin(), options[i].end());
          std::string what;
          for (const std::string& a : args) what += " " + a;
          SCOPED_TRACE(what);
          const kintest::Ran one = Kintally(args);
          EXPECT_EQ(one.status, 0) << one.err;
          EXPECT_EQ(one.status, twosteps[i].status);
          EXPECT_EQ(one.err, twosteps[i].err);
          EXPECT_FALSE(one.out.empty());
          EXPECT_TRUE(one.out == twosteps[i].out) << "the two steps differ";
          EXPECT_EQ(kintest::FileExists("KINFOLIO.REL"), hadfile) << "no relative work file is written";
          EXPECT_TRUE(kintest::ReadFile("KINFOLIO.REL") == before) << "the relative work file stays as it was";
        }
      }
  }
  // The demo family imported from its GEDCOM file, with the demo's selection.
  void ImportDemo() {
    ASSERT_EQ(Run({"import", KINBUILD_DEMO_GED}), 0) << err;
    ASSERT_EQ(Run({"select", "--surname", "Ashgrove"}), 0) << err;
    WriteBlock();
  }
  // The suite's block with forms wide enough for the Relative tables, so
  // that F5 asks for no strip.
  static void WriteBlock() {
    shell::SharedBlock b = shell::DefaultSharedBlock();
    b.prtstr[0][2] = static_cast<char>(160);
    kintest::WriteBlock(b);
  }
};

TEST_F(RootReport, IsTheTwoStepsOnATangledFamily) {
  writers::NameFile names = TangledFamily();
  kintest::WriteNameFile(names);
  ASSERT_TRUE(writers::WriteBytes("KINFOLIO.MSC", writers::MiscFileBytes({.records = {{.birthpl = "Nod"}}})));
  writers::SelectWorkFile sel;
  sel.codes.assign(names.persons.size(), 0);
  for (int id : {1, 3, 9, 13, 15, 16, 17}) sel.codes[static_cast<size_t>(id - 1)] = 1;
  ASSERT_TRUE(writers::WriteBytes("KINFOLIO.SEL", writers::SelectWorkFileBytes(sel)));
  WriteBlock();
  // No relative work file at first: none is made.
  ExpectTheTwoSteps({{"15", 15}, {"1", 1}, {"16", 16}, {"7", 7}});
}

TEST_F(RootReport, IsTheTwoStepsOnTheDemo) {
  ImportDemo();
  // The demo's relative work file (Charles's) is left as it is.
  ASSERT_EQ(Run({"relatives", "59"}), 0) << err;
  ExpectTheTwoSteps({{"33", 33}, {"@I1@", 1}, {"I66", 66}});
}

// The refusals of the new options: an unknown root as --relate says it, exit
// 1; the options' misuse a usage error, exit 2; no file is made.
TEST_F(RootReport, RefusalsAreTheOnesOfRelateAndOfTheReportOptions) {
  ImportDemo();
  std::remove("KINFOLIO.REL");
  const struct {
    std::vector<std::string> args;  // after --report
    int status;
    std::string err;  // its first line; "" none
    std::vector<std::string> relate = {};  // the --relate whose message it gives
  } cases[] = {
      {{"relationship", "--root", "69"}, 1, "", {"69", "1"}},
      {{"relationship", "--root", "0", "--format", "csv"}, 1, "", {"0", "1"}},
      {{"relationship", "--root", "@I999@"}, 1, "", {"@I999@", "1"}},
      {{"relationship", "--root", "X7", "--ancestors"}, 1, "", {"X7", "1"}},
      {{"relationship", "--ancestors"}, 2, "kintally: --ancestors goes with --root ID\n"},
      {{"relationship", "--base", "C", "--both"}, 2, "kintally: --both goes with --root ID\n"},
      {{"surname", "--root", "33"}, 2, "kintally: --root goes with the relationship summary, not surname\n"},
      {{"relationship", "--root", "33", "--root", "33"}, 2, "kintally: --root is given twice\n"},
      {{"relationship", "--root", "-3"}, 2, "kintally: --root wants an ID (a whole number or a record ID), not -3\n"},
      {{"relationship", "--root"}, 2, "kintally: --root wants a value\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(args[2] + " " + args.back());
    const kintest::Ran ran = Kintally(args);
    EXPECT_EQ(ran.status, c.status);
    EXPECT_EQ(ran.out, "");
    std::string want = c.err;
    if (!c.relate.empty()) {
      std::vector<std::string> relate{"--relate"};
      relate.insert(relate.end(), c.relate.begin(), c.relate.end());
      want = Kintally(relate).err;
      EXPECT_NE(want, "");
    }
    EXPECT_EQ(ran.err.substr(0, ran.err.find('\n') + 1), want);
    EXPECT_FALSE(kintest::FileExists("KINFOLIO.REL"));
  }
}

// F5's report of the relative work file on base C, to KINTALLY.RPT.
std::string F5Report() {
  kintest::ResetAll();
  std::string error;
  if (shell::LoadSharedBlock("KINFOLIO.BLK", error) != 1) return "no block: " + error;
  shell::PrepareRunState();
  shell::FeedKeys({"C", "2", "3", "\r", "Y", " "});
  reports::RunSummaryReport();
  database::CloseDatabaseFiles();
  EXPECT_EQ(shell::KeysLeft(), 0u);
  return kintest::ReadFile("KINTALLY.RPT");
}

// While a child process rewrites the relative work file, Charles's table and
// David's by turns, the reports of base C (which read the file for the base
// and again for the table), on the command line and through F5, are each the
// report of one of the two tables.
TEST_F(RootReport, AReportBesideRewritesOfTheFileIsThatOfOneTable) {
  ImportDemo();
  const std::vector<std::string> tables[] = {{"relatives", "33"}, {"relatives", "66"}};
  const std::vector<std::string> command{"--report", "relationship", "--base", "C"};
  std::vector<std::string> clirefs, f5refs;
  for (const auto& t : tables) {
    ASSERT_EQ(Run(t), 0) << err;
    kintest::Ran ran = Kintally(command);
    ASSERT_EQ(ran.status, 0) << ran.err;
    clirefs.push_back(ran.out);
    f5refs.push_back(F5Report());
  }
  ASSERT_NE(clirefs[0], clirefs[1]);
  ASSERT_NE(f5refs[0], f5refs[1]);

  // The child rewrites until the parent closes the pipe (or a bound is reached).
  int done[2];
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(done[1]);
    fcntl(done[0], F_SETFL, O_NONBLOCK);
    char c;
    for (int i = 0; i < 20000 && read(done[0], &c, 1) != 0; i++) {
      std::string out, err;
      if (kinbuild::RunKinbuild(tables[i % 2], out, err) != 0) _exit(1);
    }
    _exit(0);
  }
  close(done[0]);
  int mixed = 0, seen[2] = {0, 0};
  for (int n = 0; n < 150; n++) {
    const kintest::Ran ran = Kintally(command);
    const std::string f5 = F5Report();
    const bool cli0 = ran.out == clirefs[0], cli1 = ran.out == clirefs[1];
    const bool f50 = f5 == f5refs[0], f51 = f5 == f5refs[1];
    mixed += ran.status != 0 || !(cli0 || cli1) || !(f50 || f51);
    seen[0] += cli0 + f50;
    seen[1] += cli1 + f51;
  }
  close(done[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every rewrite succeeded";
  EXPECT_EQ(mixed, 0) << "reports that are neither table's (of 300; " << seen[0] << " of the first, " << seen[1]
                      << " of the second)";
}

}  // namespace
