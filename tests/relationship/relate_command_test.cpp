// Relationships from the command line: each answer against what the
// calculator panel shows for the same pair, lists of pairs (marks kept and
// undone between pairs, bad lines), the list's walks against the
// calculator's on a tangled file, lines of descent, input that pauses, lines
// of any length, output that fails, and the exit statuses.
#include "relationship/relate_command.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "database/name_file.h"
#include "relationship/calculator.h"
#include "relationship/computation.h"
#include "relationship/descent_path.h"
#include "relationship/pair_result.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/forms.h"
#include "shell/version.h"
#include "tests/relationship/stone_family.h"
#include "tests/support/kintest.h"

namespace {

using shell::FKey;
using shell::TypeText;

// A panel field as the command line gives it: no padding, templates empty.
std::string Field(std::string text) {
  size_t a = text.find_first_not_of(" _");
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

class RelateCommand : public stonefamily::PanelTest {
 protected:
  // The family as the panel tests have it, and the block file that names it.
  void Prepare() {
    PanelTest::Prepare();
    kintest::WriteBlock(shell::DefaultSharedBlock());
  }
  void SetUp() override {
    FolderTest::SetUp();
    Prepare();
  }
  // The calculator on first and second (F2 first for civil law): the answer
  // line its panel shows, or "" when it refused an ID.
  std::string PanelAnswer(int first, int second, bool civil) {
    std::string line;
    shell::FeedKeys(kintest::Keys({TypeText(std::to_string(first)), {"\r"}}));
    shell::FeedKeys(kintest::Keys({TypeText(std::to_string(second)), {civil ? FKey(2) : "\r"}}));
    shell::FeedProbe([&] {
      if (shell::headless.tones) return;
      line = Field(kintest::Cols(15, 45, 49)) + "\t" + Field(kintest::Cols(16, 45, 49)) + "\t" +
             Field(kintest::Cols(18, 59, 70)) + "\t" + Field(kintest::Cols(18, 76, 78)) + "\t" +
             Field(kintest::Cols(20, 76, 78)) + "\t" + Field(kintest::Cols(21, 45, 49)) + "\t" +
             Field(kintest::Cols(21, 52, 77)) + "\t" + Field(kintest::Cols(22, 58, 68)) + "\t" +
             Field(kintest::Cols(23, 58, 68)) + "\n";
    });
    shell::FeedKeys({"\x1b", "\x1b", "\x1b"});
    relationship::RelationshipCalculator();
    return line;
  }
  // The list run straight through RelateCommand; err and the status kept.
  std::string RunList(const std::string& list, bool path, std::string& err, int& status, int civil = 0) {
    std::FILE* in = fmemopen(const_cast<char*>(list.data()), list.size(), "r");
    return RunStream(in, path, err, status, civil);
  }
  // The same from any stream, which is closed.
  std::string RunStream(std::FILE* in, bool path, std::string& err, int& status, int civil = 0) {
    std::FILE* out = std::tmpfile();
    std::FILE* errf = std::tmpfile();
    relationship::RelateRequest req{true, 0, 0, civil, path};
    status = relationship::RelateCommand(req, in, out, errf);
    std::fclose(in);
    err = Take(errf);
    return Take(out);
  }
  static std::string Take(std::FILE* f) { return kintest::TakeStream(f); }
};

TEST_F(RelateCommand, AnswersAreWhatThePanelShows) {
  struct Case {
    int first, second;
    bool civil;
  } cases[] = {
      {8, 9, false},  {8, 10, false}, {8, 12, false}, {8, 12, true},  {8, 1, false},  {8, 13, false},
      {11, 8, false}, {15, 6, false}, {15, 3, true},  {1, 15, false}, {8, 8, false},  {8, 14, false},
      {14, 14, true}, {8, 16, false}, {0, 8, false},  {15, 10, true},
  };
  for (const auto& c : cases) {
    const std::string pair = std::to_string(c.first) + "/" + std::to_string(c.second) + (c.civil ? " civil" : "");
    Prepare();
    const std::string shown = PanelAnswer(c.first, c.second, c.civil);
    std::vector<std::string> args{"--relate", std::to_string(c.first), std::to_string(c.second)};
    if (c.civil) args.push_back("--civil");
    kintest::Ran ran = kintest::RunCommand(args);
    if (shown.empty()) {  // the screen refused an ID: the command line refuses it too
      EXPECT_EQ(ran.status, 1) << pair;
      EXPECT_EQ(ran.out, "") << pair;
      EXPECT_NE(ran.err.find("is not in 1..15"), std::string::npos) << pair << ran.err;
      continue;
    }
    EXPECT_EQ(ran.status, 0) << pair << ran.err;
    EXPECT_EQ(ran.out, shown) << pair;
    EXPECT_EQ(ran.err, "") << pair;
  }
  // One the panel shows, spelled out: first cousins through Bob STONE.
  Prepare();
  EXPECT_EQ(kintest::RunCommand({"--relate", "8", "10"}).out, "8\t10\tCousin\t0\t-2\t3\tBob STONE\t??? 1830\t5 ???\n");
}

TEST_F(RelateCommand, ListAnswersEachLineAsTheOnePairDoes) {
  // Pairs that share the first individual and pairs that change it, in both
  // orders, so marks kept or undone wrongly between lines would show.
  const std::vector<std::pair<int, int>> pairs = {{8, 12}, {8, 10}, {8, 14}, {15, 10}, {10, 15}, {8, 8},
                                                  {12, 8}, {8, 12}, {3, 13}, {14, 1},  {13, 3}};
  std::string want, list;
  for (const auto& [a, b] : pairs) {
    Prepare();
    want += kintest::RunCommand({"--relate", std::to_string(a), std::to_string(b)}).out;
    list += std::to_string(a) + " " + std::to_string(b) + "\n";
  }
  Prepare();
  std::string err;
  int status = -1;
  EXPECT_EQ(RunList(list, false, err, status), want);
  EXPECT_EQ(err, "");
  EXPECT_EQ(status, 0);
  // Separators, blank lines and CR LF ends are taken; bad lines are reported
  // with their numbers and the others still answered.
  Prepare();
  const std::string mixed =
      "8\t12\r\n"
      "\n"
      "8\n"
      "8 -x\n"
      "  8 , 10  \n"
      "8 99\n"
      "1 2 3\n"
      "-8 9\n"
      "8 14\n";
  std::string got = RunList(mixed, false, err, status);
  size_t three = 0;  // the answers to 8 12, 8 10 and 8 14: the first three wanted
  for (int i = 0; i < 3; i++) three = want.find('\n', three) + 1;
  EXPECT_EQ(got, want.substr(0, three));
  EXPECT_EQ(err,
            "kintally: line 3: not a pair of IDs: \"8\"\n"
            "kintally: line 4: not a pair of IDs: \"8 -x\"\n"
            "kintally: line 6: ID 99 is not in 1..15\n"
            "kintally: line 7: not a pair of IDs: \"1 2 3\"\n"
            "kintally: line 8: not a pair of IDs: \"-8 9\"\n");
  EXPECT_EQ(status, 1);
}

// The answer the calculator's own walks give for the pair, as a list line:
// the first individual's marks made afresh, its keyboard polls and all.
std::string CalculatorAnswer(int first, int second, int civil, std::vector<int16_t>& via) {
  relationship::CreateRelMarks();
  EXPECT_TRUE(relationship::MarkAncestors(first));
  const char sex = database::ReadIndividual(second).sex;
  const relationship::PairResult r = relationship::EvaluatePair(first, second, sex, civil);
  std::vector<int16_t> path;
  for (int id : relationship::DescentPath(first, second, r, via)) path.push_back(static_cast<int16_t>(id));
  std::string line;
  relationship::AppendAnswer(line, first, second, r, civil, &path, nullptr);
  relationship::ClearSecondMarks();
  return line;
}

TEST_F(RelateCommand, ListWalksGiveTheCalculatorsAnswersOnATangledFile) {
  // Six generations of ten, each with both parents among the ten above, so
  // that many searches meet two marked parents at once; then links that
  // point to a descendant (a loop), to the individual itself, past the end
  // of the file and below 1, and a father who is also the mother. Every
  // ordered pair is listed, the second changing slowest, so each first
  // individual comes back on many lines, apart. Then the same with no
  // parents for two in five past the first generation: a sparse file, whose
  // walks read the ancestries kept by earlier ones.
  for (const bool sparse : {false, true}) {
  SCOPED_TRACE(sparse ? "sparse" : "dense");
  constexpr int kPersons = 60;
  writers::NameFile f;
  for (int id = 1; id <= kPersons; id++) {
    const int gen = (id - 1) / 10, k = (id - 1) % 10;
    writers::Person p;
    p.given = "P" + std::to_string(id);
    p.surname = "KNOT";
    p.sex = k % 2 ? 'F' : 'M';
    p.birthyr = static_cast<int16_t>(1700 + 25 * gen);
    if (gen > 0 && !(sparse && k % 5 < 2)) {
      p.father = static_cast<int16_t>(10 * (gen - 1) + (k * 3) % 10 + 1);
      p.mother = static_cast<int16_t>(10 * (gen - 1) + (k * 7 + 1) % 10 + 1);
    }
    f.persons.push_back(p);
  }
  f.persons[23 - 1].father = 45;
  f.persons[31 - 1].mother = 31;
  f.persons[40 - 1].father = 99;
  f.persons[12 - 1].mother = -4;
  f.persons[50 - 1].mother = f.persons[50 - 1].father;
  kintest::WriteNameFile(f);
  std::string list;
  for (int second = 1; second <= kPersons; second++)
    for (int first = 1; first <= kPersons; first++) list += std::to_string(first) + " " + std::to_string(second) + "\n";
  for (int civil : {0, -1}) {
    database::OpenNameFile();
    ASSERT_TRUE(database::db.fileok);
    std::vector<int16_t> via(kPersons + 2, 0);
    std::string want;
    int related = 0;
    for (int second = 1; second <= kPersons; second++)
      for (int first = 1; first <= kPersons; first++) {
        want += CalculatorAnswer(first, second, civil, via);
        related += first != second && relationship::rel.AncestorFound != 0;
      }
    EXPECT_GT(related, kPersons * kPersons / 8);  // the tangle still relates many pairs
    EXPECT_LT(related, kPersons * kPersons - kPersons);
    std::string err;
    int status = -1;
    const std::string got = RunList(list, true, err, status, civil);
    EXPECT_EQ(status, 0) << err;
    // Compared line by line, so that a difference shows its pair.
    size_t a = 0, b = 0;
    while (a < want.size() && b < got.size()) {
      const size_t ea = want.find('\n', a), eb = got.find('\n', b);
      ASSERT_EQ(got.substr(b, eb - b), want.substr(a, ea - a)) << "civil " << civil;
      a = ea + 1;
      b = eb + 1;
    }
    EXPECT_EQ(got.size(), want.size());
    // Without --path the same answers, less the path field.
    std::string bare;
    for (size_t at = 0; at < want.size();) {
      const size_t end = want.find('\n', at);
      bare += want.substr(at, want.rfind('\t', end) - at) + "\n";
      at = end + 1;
    }
    EXPECT_EQ(RunList(list, false, err, status, civil), bare);
  }
  }
}

TEST_F(RelateCommand, PathRunsUpToTheAncestorAndDown) {
  struct Case {
    int first, second;
    std::string path;
  } cases[] = {
      {8, 12, "8 5 3 6 10 12"},  // up two, down three
      {9, 8, "9 5 8"},           // full brothers: through the father
      {8, 1, "8 5 3 1"},         // straight up
      {1, 13, "1 3 5 8 13"},     // straight down
      {15, 10, "15 6 10"},       // through the mother, the father's side meeting nobody
      {15, 9, "15 8 5 9"},       // the father's side first where both sides meet
      {8, 8, "8"},
      {8, 14, ""},
  };
  std::string list;
  for (const auto& c : cases) list += std::to_string(c.first) + " " + std::to_string(c.second) + "\n";
  std::string err;
  int status = -1;
  std::string out = RunList(list, true, err, status);
  EXPECT_EQ(status, 0) << err;
  size_t at = 0;
  for (const auto& c : cases) {
    size_t end = out.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    std::string line = out.substr(at, end - at);
    at = end + 1;
    EXPECT_EQ(line.substr(line.rfind('\t') + 1), c.path) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 9) << line;
  }
}

// Where both parents lead to the ancestor in as many generations, the line
// of descent goes through the father, as documented.
TEST_F(RelateCommand, PathTakesTheFathersSideOfATie) {
  writers::NameFile f;
  f.persons = {
      {.given = "Abe", .surname = "ROOT", .sex = 'M'},                             // 1
      {.given = "Cal", .surname = "ROOT", .sex = 'M', .father = 1},                // 2
      {.given = "Dee", .surname = "ROOT", .sex = 'F', .father = 1},                // 3
      {.given = "Eli", .surname = "ROOT", .sex = 'M', .father = 2, .mother = 3},   // 4: both parents Abe's
      {.given = "Fen", .surname = "ROOT", .sex = 'F', .father = 1},                // 5
  };
  kintest::WriteNameFile(f);
  std::string err;
  int status = -1;
  const std::string out = RunList("4 1\n1 4\n4 5\n", true, err, status);
  EXPECT_EQ(status, 0) << err;
  std::vector<std::string> paths;
  for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
    paths.push_back(out.substr(out.rfind('\t', end) + 1, end - out.rfind('\t', end) - 1));
  EXPECT_EQ(paths, (std::vector<std::string>{"4 2 1", "1 2 4", "4 2 1 5"}));
}

// An ancestor the parent links do not lead to (a damaged file) gives no line
// of descent, never the two IDs joined as if they were linked.
TEST_F(RelateCommand, NoLineWhereTheLinksMissTheAncestor) {
  database::OpenNameFile();
  ASSERT_TRUE(database::db.fileok);
  std::vector<int16_t> via(static_cast<size_t>(database::db.npersons) + 2, 0);
  relationship::PairResult r{};
  r.kind = relationship::PairKind::found;
  r.ancestor = 14;  // Ned, nobody's ancestor
  EXPECT_TRUE(relationship::DescentPath(8, 9, r, via).empty());
  r.ancestor = 1;  // Adam, not Ned's
  EXPECT_TRUE(relationship::DescentPath(8, 14, r, via).empty());
  EXPECT_TRUE(relationship::DescentPath(14, 8, r, via).empty());
  EXPECT_EQ(relationship::DescentPath(8, 9, r, via), (std::vector<int>{8, 5, 3, 1, 3, 5, 9}));
  EXPECT_EQ(std::count(via.begin(), via.end(), 0), static_cast<long>(via.size())) << "via left all zero";
}

// Lines that only look like pairs are refused, never answered for other IDs.
TEST_F(RelateCommand, ListRefusesNearPairs) {
  std::string err;
  int status = -1;
  const std::string out = RunList("8,,9\n131080 9\n8 131081\n8,9\n", false, err, status);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;  // only 8,9
  EXPECT_EQ(out.rfind("8\t9\t", 0), 0u) << out;
  EXPECT_NE(err.find("line 1: not a pair of IDs: \"8,,9\""), std::string::npos) << err;
  EXPECT_NE(err.find("line 2: "), std::string::npos) << err;  // a six-digit ID
  EXPECT_NE(err.find("line 3: "), std::string::npos) << err;
  EXPECT_EQ(status, 1);
}

TEST_F(RelateCommand, ListFromAPipeIsAnsweredAsItComes) {
  // Each line is answered before the next is written, as a program that
  // waits for every answer needs; the list ends when the pipe is closed.
  // With --all too, whose lines of one pair all come at once.
  for (bool all : {false, true}) {
    SCOPED_TRACE(all ? "--all" : "one answer a pair");
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    std::FILE* list = fdopen(in[0], "r");
    std::FILE* answers = fdopen(out[1], "w");
    std::FILE* err = std::tmpfile();
    // The expected answer first: the run below shares the program's state, so
    // nothing else may use it while it runs.
    kintest::ResetAll();
    const std::string want =
        kintest::RunCommand(all ? std::vector<std::string>{"--relate", "8", "10", "--all"}
                                : std::vector<std::string>{"--relate", "8", "10"})
            .out;
    Prepare();
    int status = -1;
    std::thread run([&] {
      relationship::RelateRequest req{true, 0, 0, 0, false};
      req.all = all;
      status = relationship::RelateCommand(req, list, answers, err);
      std::fclose(answers);
      std::fclose(list);
    });
    auto answer = [&](const std::string& line) {
      EXPECT_EQ(write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
      std::string got;
      char c = 0;
      pollfd ready{out[0], POLLIN, 0};
      // Only a run that never answers waits this long.
      while (got.size() < want.size() && poll(&ready, 1, 60000) == 1 && read(out[0], &c, 1) == 1) got += c;
      return got;
    };
    EXPECT_EQ(answer("8 10\n"), want);
    EXPECT_EQ(answer("8 -x\n8 10\n"), want);  // a refused line first
    close(in[1]);
    run.join();
    close(out[0]);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Take(err), "kintally: line 2: not a pair of IDs: \"8 -x\"\n");
  }
}

// A stream of head, then fill bytes of one character, then tail, made as it
// is read: a long line without the memory to hold it.
struct Generated {
  std::string head;
  size_t fill;
  char with;
  std::string tail;
  size_t at;
};

std::FILE* OpenGenerated(Generated& g) {
  cookie_io_functions_t io{};
  io.read = [](void* cookie, char* buf, size_t size) -> ssize_t {
    Generated& g = *static_cast<Generated*>(cookie);
    size_t n = 0;
    while (n < size) {
      if (g.at < g.head.size()) {
        buf[n++] = g.head[g.at++];
      } else if (g.at < g.head.size() + g.fill) {
        const size_t k = std::min(size - n, g.head.size() + g.fill - g.at);
        std::memset(buf + n, g.with, k);
        n += k;
        g.at += k;
      } else if (g.at < g.head.size() + g.fill + g.tail.size()) {
        buf[n++] = g.tail[g.at++ - g.head.size() - g.fill];
      } else {
        break;
      }
    }
    return static_cast<ssize_t>(n);
  };
  return fopencookie(&g, "r", io);
}

long PeakKilobytes() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_maxrss;
}

TEST_F(RelateCommand, LinesOfAnyLengthCostLittleMemory) {
  Prepare();
  const std::string pair = kintest::RunCommand({"--relate", "8", "9"}).out;
  const long before = PeakKilobytes();
  // A line of a thousand million bytes: refused, shown cut to 80, and the
  // next line still answered.
  Generated huge{"5 ", size_t{1} << 30, 'x', "\n8 9\n", 0};
  std::string err;
  int status = -1;
  EXPECT_EQ(RunStream(OpenGenerated(huge), false, err, status), pair);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, "kintally: line 1: not a pair of IDs: \"5 " + std::string(78, 'x') + "\" (" +
                     std::to_string((size_t{1} << 30) + 2) + " bytes, cut to 80)\n");
  EXPECT_LT(PeakKilobytes() - before, 64 * 1024);
  // A long run of blanks between two IDs is still one separator; a long line
  // of blanks is still blank.
  Generated spaced{"8", size_t{1} << 24, ' ', "\t9\n" + std::string(1000, ' ') + "\t\r\n", 0};
  EXPECT_EQ(RunStream(OpenGenerated(spaced), false, err, status), pair);
  EXPECT_EQ(err, "");
  EXPECT_EQ(status, 0);
  // Just over 80 bytes is cut too; 80 are shown whole.
  const std::string eighty = "1 2 " + std::string(76, 'y');
  RunList(eighty + "\n" + eighty + "z\n", false, err, status);
  EXPECT_EQ(err, "kintally: line 1: not a pair of IDs: \"" + eighty + "\"\n" +
                     "kintally: line 2: not a pair of IDs: \"" + eighty + "\" (81 bytes, cut to 80)\n");
}

TEST_F(RelateCommand, AnswersThatCannotBeWrittenAreSaidSo) {
  for (bool list : {false, true}) {
    Prepare();
    const std::string text = "8 9\n8 10\n";
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    const int status = relationship::RelateCommand(relationship::RelateRequest{list, 8, 9, 0, false}, in, full, err);
    std::fclose(in);
    std::fclose(full);
    EXPECT_EQ(status, 1) << list;
    EXPECT_EQ(Take(err), "kintally: the answers could not be written: No space left on device\n") << list;
  }
}

// A list whose read fails part way (here a folder, which opens but cannot
// be read) is no list that ended: it says so and the status is 1.
TEST_F(RelateCommand, AListThatCannotBeReadIsSaidSo) {
  for (bool all : {false, true}) {
    Prepare();
    std::FILE* in = std::fopen(".", "r");
    ASSERT_NE(in, nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    relationship::RelateRequest req{true, 0, 0, 0, false};
    req.all = all;
    const int status = relationship::RelateCommand(req, in, out, err);
    std::fclose(in);
    EXPECT_EQ(status, 1) << all;
    EXPECT_EQ(Take(err), "kintally: the list of pairs could not be read to its end: Is a directory\n") << all;
    EXPECT_EQ(Take(out), "") << all;
  }
}

TEST_F(RelateCommand, ExitStatusesAndMessages) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int namefile;  // 1 the family, 0 none, -1 an empty NAME file
    int status;
    std::string out;  // start of standard output
    std::string err;  // part of standard error
  } cases[] = {
      {"help", {"--help"}, 1, 0, "usage: kintally [BLOCKFILE]\n", ""},
      {"version", {"--version"}, 1, 0, shell::VersionLine("kintally") + "\n", ""},
      {"no IDs", {"--relate"}, 1, 2, "", "--relate wants ID1 ID2 or -"},
      {"one ID", {"--relate", "8"}, 1, 2, "", "--relate wants ID1 ID2 or -"},
      {"no number", {"--relate", "8", "@x"}, 1, 2, "", "--relate wants two IDs (whole numbers or record IDs)"},
      {"two blocks", {"--relate", "8", "9", "a.blk", "b.blk"}, 1, 2, "", "at most a BLOCKFILE"},
      {"unknown option", {"--relate", "8", "9", "--bogus"}, 1, 2, "", "unknown option --bogus"},
      {"unknown command", {"--bogus"}, 1, 2, "", "unknown option --bogus"},
      {"a command without its dashes", {"relate", "8", "9"}, 1, 2, "", "the screen takes one BLOCKFILE, not relate 8 ..."},
      {"a second block for the screen", {"a.blk", "b.blk"}, 1, 2, "", "the screen takes one BLOCKFILE, not a.blk b.blk;"},
      {"missing block", {"--relate", "8", "9", "missing.blk"}, 1, 1, "", "shared block file missing.blk"},
      {"no NAME file", {"--relate", "8", "9"}, 0, 1, "", "kintally: Unable to open file KINFOLIO.NAM"},
      {"empty NAME file", {"--relate", "8", "9"}, -1, 1, "", "kintally: No Individuals in Family File ..."},
      {"block named", {"--relate", "8", "9", "KINFOLIO.BLK"}, 1, 0, "8\t9\tBrother\t", ""},
  };
  for (const auto& c : cases) {
    Prepare();
    if (c.namefile == 0) std::remove("KINFOLIO.NAM");
    if (c.namefile < 0) kintest::WriteNameFile(writers::NameFile{});
    kintest::Ran ran = kintest::RunCommand(c.args);
    EXPECT_EQ(ran.status, c.status) << c.name << "\n" << ran.err;
    EXPECT_EQ(ran.out.substr(0, c.out.size()), c.out) << c.name;
    if (c.out.empty()) {
      EXPECT_EQ(ran.out, "") << c.name;
    }
    EXPECT_NE(ran.err.find(c.err), std::string::npos) << c.name << "\n" << ran.err;
    if (c.status == 2) {  // one line of what was wrong, one of where the help is
      EXPECT_EQ(ran.err.rfind("kintally: ", 0), 0u) << c.name;
      EXPECT_EQ(ran.err.substr(ran.err.find('\n') + 1), "see kintally --help\n") << c.name;
    }
  }
}

}  // namespace
