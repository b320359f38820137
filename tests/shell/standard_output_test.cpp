// Every program of the suite at the edge of its standard streams: output
// that cannot arrive (a full device, a closed standard output) is a failure
// that says why; a reader that has gone away (a closed pipe) ends each program
// the same way, quietly, with status 1; a list of pairs read from a closed
// standard input or a folder is refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "database/writers/writers.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

enum class Out { full, closed, gone, null };
enum class In { lines, closed, folder };

struct Ran {
  int status = -1;  // the exit status; -1 when the program died by a signal
  std::string err;
};

// Runs program with args, its standard output as out says, its standard
// input as in says (lines: many pairs of IDs).
Ran RunProgram(const char* program, const std::vector<const char*>& args, Out out, In in = In::lines) {
  int errpipe[2], outpipe[2], inpipe[2];
  if (pipe(errpipe) != 0 || pipe(outpipe) != 0 || pipe(inpipe) != 0) return {};
  close(outpipe[0]);  // the reader is gone before the program starts
  pid_t pid = fork();
  if (pid == 0) {
    dup2(errpipe[1], 2);
    if (out == Out::full) dup2(open("/dev/full", O_WRONLY), 1);
    if (out == Out::gone) dup2(outpipe[1], 1);
    if (out == Out::closed) close(1);
    if (out == Out::null) dup2(open("/dev/null", O_WRONLY), 1);
    if (in == In::lines) dup2(inpipe[0], 0);
    if (in == In::folder) dup2(open(".", O_RDONLY | O_DIRECTORY), 0);
    if (in == In::closed) close(0);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    execv(program, argv.data());
    _exit(127);
  }
  close(errpipe[1]);
  close(outpipe[1]);
  close(inpipe[0]);
  // More pairs than a pipe holds, so that a program that reads on after its
  // reader went would wait here for good.
  std::string pairs;
  for (int i = 0; i < 20000; i++) pairs += "1 3\n";
  signal(SIGPIPE, SIG_IGN);
  for (size_t at = 0; at < pairs.size();) {
    ssize_t n = write(inpipe[1], pairs.data() + at, pairs.size() - at);
    if (n <= 0) break;
    at += static_cast<size_t>(n);
  }
  close(inpipe[1]);
  Ran ran;
  char buf[4096];
  for (ssize_t n; (n = read(errpipe[0], buf, sizeof buf)) > 0;) ran.err.append(buf, static_cast<size_t>(n));
  close(errpipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

class StandardOutput : public kintest::FolderTest {};

TEST_F(StandardOutput, HelpAndVersionToAFullDeviceOrAGoneReader) {
  std::vector<std::pair<const char*, const char*>> programs = {
      {KINTALLY_PATH, "kintally"}, {KINBUILD_PATH, "kinbuild"}, {KINPREP_PATH, "kinprep"}, {KINHOME_PATH, "kinhome"}};
#ifdef MAKEDEMO_PATH
  programs.emplace_back(MAKEDEMO_PATH, "makedemo");
#endif
  for (const auto& [path, name] : programs) {
    for (const char* ask : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(name) + " " + ask);
      Ran full = RunProgram(path, {ask}, Out::full);
      EXPECT_EQ(full.status, 1);
      EXPECT_EQ(full.err, std::string(name) + ": cannot write to standard output: No space left on device\n");
      Ran gone = RunProgram(path, {ask}, Out::gone);
      EXPECT_EQ(gone.status, 1);
      EXPECT_EQ(gone.err, "");
    }
  }
}

TEST_F(StandardOutput, CommandsWhoseOutputIsLost) {
  kintest::WriteBlock(shell::DefaultSharedBlock());
  writers::WriteText("family.ged",
                     "0 HEAD\n1 CHAR UTF-8\n"
                     "0 @I1@ INDI\n1 NAME Adam /Marsh/\n1 SEX M\n1 FAMS @F1@\n"
                     "0 @I2@ INDI\n1 NAME Beth /Cole/\n1 SEX F\n1 FAMS @F1@\n"
                     "0 @I3@ INDI\n1 NAME Dan /Marsh/\n1 SEX M\n1 FAMC @F1@\n"
                     "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n");
  ASSERT_EQ(RunProgram(KINBUILD_PATH, {"import", "family.ged"}, Out::null).status, 0);
  mkdir("folder", 0755);
  shell::SharedBlock elsewhere = shell::DefaultSharedBlock();
  elsewhere.filespec[shell::kFileSelect] = "gone/ZZ.SEL";  // a work file in no folder
  kintest::WriteBlock(elsewhere, "folder.blk");
  const std::string closed = ": cannot write to standard output: Bad file descriptor\n";
  struct Case {
    const char* program;
    std::vector<const char*> args;
    Out out;
    In in;
    std::string err;  // the whole of standard error; the status is 1 in every case
  } cases[] = {
      {KINTALLY_PATH, {"--relate", "1", "3"}, Out::closed, In::lines, "kintally" + closed},
      {KINTALLY_PATH, {"--report", "surname"}, Out::closed, In::lines, "kintally" + closed},
      {KINTALLY_PATH, {"--report", "surname", "--format", "csv"}, Out::full, In::lines,
       "kintally: the report could not be written: No space left on device\n"},
      {KINTALLY_PATH, {"--report", "surname", "--format", "html"}, Out::full, In::lines,
       "kintally: the report could not be written: No space left on device\n"},
      {KINTALLY_PATH, {"--report", "surname"}, Out::full, In::lines,
       "kintally: the report could not be written: No space left on device\n"},
      {KINBUILD_PATH, {"find", "a"}, Out::closed, In::lines, "kinbuild" + closed},
      {KINBUILD_PATH, {"relatives", "1"}, Out::closed, In::lines, "kinbuild" + closed},
      // A reader gone away: every program ends quietly.
      {KINTALLY_PATH, {"--relate", "-"}, Out::gone, In::lines, ""},
      {KINTALLY_PATH, {"--relate", "1", "3"}, Out::gone, In::lines, ""},
      {KINTALLY_PATH, {"--report", "surname"}, Out::gone, In::lines, ""},
      {KINTALLY_PATH, {"--report", "surname", "--format", "csv"}, Out::gone, In::lines, ""},
      {KINBUILD_PATH, {"find", "a"}, Out::gone, In::lines, ""},
      // Files that cannot be written: the system's reason.
      {KINPREP_PATH, {"--no-menu", "nosuch/KINFOLIO.BLK"}, Out::null, In::lines,
       "kinprep: cannot write the shared block file nosuch/KINFOLIO.BLK: No such file or directory\n"},
#ifdef MAKEDEMO_PATH
      {MAKEDEMO_PATH, {"nosuch"}, Out::null, In::lines,
       "makedemo: cannot write the demo database into nosuch: No such file or directory\n"},
#endif
      {KINBUILD_PATH, {"select", "--ids", "1", "--block", "folder.blk"}, Out::null, In::lines,
       "kinbuild: cannot write gone/ZZ.SEL: No such file or directory\n"},
      // No list to read.
      {KINTALLY_PATH, {"--relate", "-"}, Out::full, In::closed,
       "kintally: standard input is closed: no list of pairs to read\n"},
      {KINTALLY_PATH, {"--relate", "-"}, Out::full, In::folder,
       "kintally: standard input is a folder, not a stream of lines: no list of pairs to read\n"},
  };
  for (const Case& c : cases) {
    std::string what = c.program;
    for (const char* a : c.args) what += std::string(" ") + a;
    SCOPED_TRACE(what + (c.out == Out::closed ? " >&-" : c.out == Out::full ? " >/dev/full" : c.out == Out::gone ? " | gone" : "") +
                 (c.in == In::closed ? " <&-" : c.in == In::folder ? " <folder" : ""));
    Ran ran = RunProgram(c.program, c.args, c.out, c.in);
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, c.err);
  }
}

}  // namespace
