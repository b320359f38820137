// kinbuild under hostile conditions: a second run at the same time, a run
// killed part way, inputs that are no GEDCOM file or too big, control bytes
// in names and arguments, formulas in the map's cells, an output that fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/record_ids.h"
#include "shell/console.h"
#include "shell/files.h"
#include "tests/kinbuild/gedcom_fixture.h"
#include "tests/support/kintest.h"
#include "tools/kinbuild/cp437_text.h"
#include "tools/kinbuild/database_lock.h"

namespace {

const std::string kFamily =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Adam /Marsh/\n1 SEX M\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Beth /Cole/\n1 SEX F\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Dan /Marsh/\n1 SEX M\n1 FAMC @F1@\n1 BIRT\n2 PLAC Leeds\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE 1850\n2 PLAC York\n"
    "0 TRLR\n";

// The same family with other names: another stamp, another set of files.
std::string OtherFamily() {
  std::string s = kFamily;
  s.replace(s.find("Adam"), 4, "Alan");
  return s;
}

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

class Robustness : public kintest::KinbuildTest {
 protected:
  void TearDown() override {
    kinbuild::ResetLockState();
    KinbuildTest::TearDown();
  }
  // Imports text from a file of that name; the exit status.
  int ImportText(const std::string& text, const std::string& name = "family.ged") {
    writers::WriteText(name, text);
    return Run({"import", name});
  }
  // The NAME and MISC files read with the program's own readers: "" when
  // they open, else the messages the screen shows, one a line.
  std::string OpenWithReaders() {
    kintest::StartUpHeadless();
    auto message = kintest::MessageAtNextKey();  // the refusal's
    auto hint = kintest::MessageAtNextKey();     // and what mends it
    database::OpenNameFile();
    if (database::db.fileok) database::OpenMiscFile();
    shell::ResetFiles();
    return database::db.fileok ? "" : *message + "\n" + *hint;
  }
};

// A second run into a folder whose database another run holds does not wait:
// it says which run holds the lock, and changes nothing.
TEST_F(Robustness, ASecondRunSaysWhichRunHoldsTheLock) {
  ASSERT_EQ(ImportText(kFamily), 0) << err;
  const std::vector<std::string> before = kintest::FolderNames();
  const std::string names = kintest::ReadFile("KINFOLIO.NAM");
  // The other run: its lock held on a descriptor of its own, its line in the file.
  writers::WriteText("KINFOLIO.LCK", "run 4242 import other.ged\n");
  int held = open("KINFOLIO.LCK", O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  writers::WriteText("other.ged", OtherFamily());
  const std::vector<std::string> commands[] = {
      {"import", "other.ged"}, {"relatives", "1"}, {"select", "--ids", "1"}, {"find", "Marsh"}};
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    EXPECT_EQ(Run(args), 1);
    EXPECT_EQ(err,
              "kinbuild: the database KINFOLIO.NAM is in use by another kinbuild run (process 4242: kinbuild "
              "import other.ged); try again when it has finished\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(kintest::ReadFile("KINFOLIO.NAM"), names);
  }
  close(held);
  std::vector<std::string> now = kintest::FolderNames();
  now.erase(std::find(now.begin(), now.end(), "other.ged"));
  EXPECT_EQ(now, before);
  // Released, the lock is this folder's again; readers share it.
  ASSERT_EQ(Run({"find", "Marsh"}), 0) << err;
  held = open("KINFOLIO.LCK", O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_SH), 0);
  EXPECT_EQ(Run({"find", "Marsh"}), 0) << err;
  EXPECT_EQ(Run({"relatives", "1"}), 1);
  close(held);
  ASSERT_EQ(Run({"import", "other.ged"}), 0) << err;
  EXPECT_EQ(kintest::ReadFile("KINFOLIO.LCK"), "");
}

// A run killed while it renamed the new files into place: the files left
// behind are refused, by the program's readers and by kinbuild's commands
// with a message that names the repair, until the next import completes and
// removes the killed run's temporary files.
TEST_F(Robustness, AKilledImportIsRefusedUntilTheNextImportRepairsIt) {
  ASSERT_EQ(ImportText(kFamily), 0) << err;
  static int renamed;
  static bool blocked;
  kinbuild::lockseam.killafter = [](int n) {
    sigset_t now;
    sigprocmask(SIG_BLOCK, nullptr, &now);
    blocked = sigismember(&now, SIGINT) && sigismember(&now, SIGTERM);
    renamed = n;
    return n == 2;  // MISC and INDEX are in place; the map and NAME are not
  };
  writers::WriteText("other.ged", OtherFamily());
  EXPECT_EQ(Run({"import", "other.ged"}), 1);
  EXPECT_EQ(renamed, 2);
  EXPECT_TRUE(blocked);  // an interrupt would have waited for the renames
  kinbuild::lockseam.killafter = nullptr;
  sigset_t after;
  sigprocmask(SIG_BLOCK, nullptr, &after);
  EXPECT_FALSE(sigismember(&after, SIGINT));
  size_t temps = 0;
  for (const std::string& n : kintest::FolderNames()) temps += n.size() == 19 && n[12] == '.';
  EXPECT_EQ(temps, 2u);  // KINFOLIO.CSV.XXXXXX and KINFOLIO.NAM.XXXXXX, as a kill leaves them

  EXPECT_EQ(OpenWithReaders(),
            kintest::MessageLine(25, "Unmatched NAME & MISC Files...") + "\n" +
                kintest::MessageLine(8, "Run kinbuild import FILE.ged again to repair the database files..."));
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"find", "Marsh"}, {"relatives", "1"}, {"select", "--ids", "1"}}) {
    SCOPED_TRACE(args[0]);
    EXPECT_EQ(Run(args), 1);
    EXPECT_EQ(err,
              "kinbuild: the last import into KINFOLIO.NAM was interrupted, so the database files may not belong "
              "together; run kinbuild import again to repair them\n");
  }
  ASSERT_EQ(Run({"import", "other.ged"}), 0) << err;
  EXPECT_EQ(kintest::FolderNames(),
            (std::vector<std::string>{"KINFOLIO.CSV", "KINFOLIO.IDX", "KINFOLIO.LCK", "KINFOLIO.MSC", "KINFOLIO.NAM",
                                      "family.ged", "other.ged"}));
  EXPECT_EQ(OpenWithReaders(), "");
  EXPECT_EQ(Run({"find", "Alan"}), 0) << err;
}

// What a killed run leaves is found in the lock file's journal; only its own
// temporary files are removed, never a file the journal merely names.
TEST_F(Robustness, OnlyTheKilledRunsOwnTemporaryFilesAreRemoved) {
  ASSERT_EQ(ImportText(kFamily), 0) << err;
  for (const char* f : {"KINFOLIO.NAM.a1B2c3", "KINFOLIO.MSC.Zz9999", "KINFOLIO.NAM.backup", "notes.txt",
                        "KINFOLIO.IDX.toolong1"})
    writers::WriteText(f, "x");
  writers::WriteText("KINFOLIO.LCK",
                     "run 77 import family.ged\ntemp KINFOLIO.NAM.a1B2c3\ntemp KINFOLIO.MSC.Zz9999\ntemp notes.txt\n"
                     "temp KINFOLIO.IDX.toolong1\ntemp ../KINFOLIO.NAM.a1B2c3\n");
  ASSERT_EQ(Run({"relatives", "1"}), 0) << err;  // killed before its renames: the set is whole
  for (const char* gone : {"KINFOLIO.NAM.a1B2c3", "KINFOLIO.MSC.Zz9999"}) EXPECT_FALSE(kintest::FileExists(gone));
  for (const char* kept : {"KINFOLIO.NAM.backup", "notes.txt", "KINFOLIO.IDX.toolong1"})
    EXPECT_TRUE(kintest::FileExists(kept)) << kept;
  EXPECT_EQ(kintest::ReadFile("KINFOLIO.LCK"), "");
}

// Every command that writes, killed by SIGKILL or SIGTERM at each step of its
// journal and its files in turn (a forked child, stopped by the step hook):
// what it leaves is either the old files or the new ones, never a mixed set
// taken as whole, and the next run removes every file it left. SIGTERM waits
// for the files, so it leaves no temporary file even before the next run.
TEST_F(Robustness, AKillAtAnyStepLeavesNothingTheNextRunKeeps) {
  ASSERT_EQ(ImportText(kFamily), 0) << err;
  writers::WriteText("other.ged", OtherFamily());
  const std::vector<std::string> clean = {"KINFOLIO.CSV", "KINFOLIO.IDX", "KINFOLIO.LCK", "KINFOLIO.MSC",
                                          "KINFOLIO.NAM", "KINFOLIO.REL", "KINFOLIO.SEL", "family.ged", "other.ged"};
  struct Case {
    std::vector<std::string> args;
    const char* journal;  // the lock file before the run
  } cases[] = {
      {{"relatives", "3"}, ""},
      {{"select", "--ids", "2"}, ""},
      {{"import", "other.ged"}, ""},
      {{"import", "family.ged"}, "interrupted\n"},  // the mark must outlive a kill of its repair
  };
  static int target, steps, signo;
  for (const Case& c : cases) {
    for (int sig : {SIGKILL, SIGTERM}) {
      int kills = 0;
      for (target = 1;; target++) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " killed by " + strsignal(sig) + " at step " +
                     std::to_string(target));
        // The old files: the family, relatives of 1, selection of 1.
        kinbuild::ResetLockState();
        ASSERT_EQ(Run({"import", "family.ged"}), 0) << err;
        ASSERT_EQ(Run({"relatives", "1"}), 0) << err;
        ASSERT_EQ(Run({"select", "--ids", "1"}), 0) << err;
        const std::string oldrel = kintest::ReadFile("KINFOLIO.REL"), oldsel = kintest::ReadFile("KINFOLIO.SEL");
        writers::WriteText("KINFOLIO.LCK", c.journal);
        signo = sig;
        steps = 0;
        pid_t pid = fork();
        if (pid == 0) {
          kinbuild::lockseam.atstep = [](const char*) {
            if (++steps == target) kill(getpid(), signo);
          };
          Run(c.args);
          _exit(steps >= target ? 3 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) break;  // the run has fewer steps
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        kills++;
        if (sig == SIGTERM && c.journal[0] == '\0') {
          EXPECT_EQ(kintest::FolderNames(), clean);
        }
        // Old or new, each work file whole; the set whole or refused.
        const std::string rel = kintest::ReadFile("KINFOLIO.REL"), sel = kintest::ReadFile("KINFOLIO.SEL");
        kinbuild::ResetLockState();
        if (Run({"find", "Marsh"}) == 0) {
          EXPECT_EQ(OpenWithReaders(), "");
        } else {
          EXPECT_NE(err.find("was interrupted"), std::string::npos) << err;
        }
        kinbuild::ResetLockState();
        ASSERT_EQ(Run(c.args), 0) << err;
        EXPECT_TRUE(rel == oldrel || rel == kintest::ReadFile("KINFOLIO.REL"));
        EXPECT_TRUE(sel == oldsel || sel == kintest::ReadFile("KINFOLIO.SEL"));
        EXPECT_EQ(kintest::FolderNames(), clean);
        EXPECT_EQ(kintest::ReadFile("KINFOLIO.LCK"), "");
      }
      EXPECT_GE(kills, 4) << c.args[0];
    }
  }
}

// Inputs refused before they are read, with nothing written.
TEST_F(Robustness, InputsThatCannotBeGedcomAreRefusedBeforeReading) {
  ASSERT_EQ(mkdir("folder.ged", 0755), 0);
  ASSERT_EQ(mkfifo("pipe.ged", 0644), 0);
  writers::WriteText("huge.ged", "0 HEAD\n");
  ASSERT_EQ(truncate("huge.ged", kinbuild::kMaxGedcomBytes + 1), 0);  // sparse: costs no disk
  writers::WriteText("limit.ged", kFamily);
  ASSERT_EQ(truncate("limit.ged", kinbuild::kMaxGedcomBytes), 0);  // the largest file taken
  struct Case {
    const char* path;
    const char* error;  // "" = imported
  } cases[] = {
      {"/dev/zero", "kinbuild: /dev/zero is not a regular file\n"},
      {"folder.ged", "kinbuild: folder.ged is not a regular file\n"},
      {"pipe.ged", "kinbuild: pipe.ged is not a regular file\n"},
      {"huge.ged", "kinbuild: huge.ged is larger than the 64 MiB a GEDCOM file may have here; nothing imported\n"},
      {"limit.ged", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Run({"import", c.path}), c.error[0] ? 1 : 0);
    if (c.error[0]) {
      EXPECT_EQ(err, c.error);
    }
    EXPECT_EQ(kintest::FileExists("KINFOLIO.NAM"), c.error[0] == '\0');
  }
  EXPECT_EQ(out, "Imported 3 individuals (2 men, 1 woman, 0 unknown), 1 family, 1 marriage.\n");
}

// A binary file is refused at once, without a warning for each of its lines;
// a damaged file lists its first 100 warnings and counts the rest.
TEST_F(Robustness, ForeignAndDamagedFilesGiveAFewLinesOfReport) {
  std::string binary;
  uint32_t x = 12345;
  for (int i = 0; i < (1 << 20); i++) {
    x = x * 1103515245u + 12345u;
    binary += static_cast<char>(x >> 24);
  }
  binary[0] = 'x';
  EXPECT_EQ(ImportText(binary, "photo.jpg"), 1);
  EXPECT_EQ(err, "kinbuild: photo.jpg: line 1: not a GEDCOM file (it must begin with 0 HEAD)\n");
  for (const char* start : {"\xEF\xBB\xBF\r\n\r\n   0 HEAD\n", "00\tHEAD\n"}) {
    EXPECT_EQ(ImportText(start + kFamily.substr(7)), 0) << start << err;
  }

  std::string damaged = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n";
  for (int i = 0; i < 150; i++) damaged += "NAME no level\n";
  EXPECT_EQ(ImportText(damaged + "0 TRLR\n"), 0) << err;
  EXPECT_EQ(Lines(err), 101);
  EXPECT_NE(err.find("family.ged: line 103: not a GEDCOM line"), std::string::npos) << err;
  EXPECT_EQ(err.substr(err.rfind("family.ged:")), "family.ged: and 50 more, not listed\n");
  ImportText("0 HEAD\n1 CHAR UTF-8\n" + binary + "\n0 TRLR\n", "half.ged");
  EXPECT_LE(Lines(err), 102);  // the listed lines, the count of the others, and any refusal
}

// Whatever a GEDCOM file or an argument holds, what kinbuild prints holds no
// control byte; the printable characters of names stay as they are.
TEST_F(Robustness, ControlBytesAreEscapedInWhatKinbuildPrints) {
  ASSERT_EQ(ImportText("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Zoë /Müller/\n0 @I\x1B]0;owned\x07 INDI\n"
                       "0 TRLR\n"),
            0);
  EXPECT_EQ(err, "family.ged: line 5: bad cross-reference @I\\x1B]0;owned\\x07; line skipped\n");
  ASSERT_EQ(Run({"find", "zoe"}), 0) << err;
  EXPECT_EQ(out, "    1  @I1@  Zoë Müller\n");
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"import", "no\x1B[2Jsuch.ged"}, "kinbuild: cannot read no\\x1B[2Jsuch.ged: No such file or directory\n"},
      {{"find", "\xC2\x9B" "31m"}, "kinbuild: no individual's name contains \\xC2\\x9B31m\n"},  // a C1 control
      {{"find", "\x9B" "31m"}, "kinbuild: no individual's name contains \\x9B31m\n"},
      // A line feed would start a line of the message's own choosing.
      {{"find", "x\nkinbuild: forged"}, "kinbuild: no individual's name contains x\\x0Akinbuild: forged\n"},
      {{"import", "no\nsuch.ged"}, "kinbuild: cannot read no\\x0Asuch.ged: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_EQ(err, c.err);
  }
  // A path of a block file, too.
  shell::SharedBlock b = shell::DefaultSharedBlock();
  b.filespec[shell::kFileName] = "X\nY.NAM";
  kintest::WriteBlock(b, "lf.blk");
  EXPECT_EQ(Run({"find", "a", "--block", "lf.blk"}), 1);
  EXPECT_EQ(err, "kinbuild: there is no database X\\x0AY.NAM here; run kinbuild import FILE.ged\n");
}

// The map's text cells reach spreadsheets and terminals (cat KINFOLIO.CSV):
// none may begin as a formula does, none holds a character a terminal acts
// on, and a hostile cross-reference cannot start a formula either, while the
// program's reader still joins on it.
TEST_F(Robustness, MapCellsThatLookLikeFormulasOrControlATerminalAreMadeSafe) {
  struct Case {
    const char* xref;
    const char* given;
    const char* surname;
    const char* row;
  } cases[] = {
      {"@I1@", "=HYPERLINK(\"x\")", "Marsh", "1,@I1@,Marsh,\"'=HYPERLINK(\"\"x\"\")\""},
      {"@I1@", "+1", "-2", "1,@I1@,'-2,'+1"},
      {"@I1@", "@home", "Cole", "1,@I1@,Cole,'@home"},
      {"@I1@", ";x", "Cole", "1,@I1@,Cole,';x"},
      {"@I1@", "Ann-Marie", "Smith-Jones", "1,@I1@,Smith-Jones,Ann-Marie"},  // only the first character counts
      {"@I_1-a@", "Ann", "Cole", "1,@I_1-a@,Cole,Ann"},
      {"@=1+2@", "Ann", "Cole", "1,'@=1+2@,Cole,Ann"},
      {"@I,1@", "Ann", "Cole", "1,\"'@I,1@\",Cole,Ann"},
      // ESC, BS, DEL, a C1 control (CSI), the bidi overrides: each a blank
      {"@I1@", "Ann\x1B[2J\x08\x7F", "C\xC2\x9B" "1mole", "1,@I1@,C 1mole,Ann [2J  "},
      {"@I1@", "\xE2\x80\xAE" "nnA\xE2\x80\xAC", "\xE2\x81\xA7" "Cole\xE2\x81\xA9", "1,@I1@, Cole , nnA "},
      {"@I1@", "Zo\xC3\xAB", "Cole", "1,@I1@,Cole,Zo\xC3\xAB"},  // printable characters stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    ASSERT_EQ(ImportText(std::string("0 HEAD\n1 CHAR UTF-8\n0 ") + c.xref + " INDI\n1 NAME " + c.given + " /" +
                         c.surname + "/\n0 TRLR\n"),
              0)
        << err;
    const std::string map = kintest::ReadFile("KINFOLIO.CSV");
    EXPECT_EQ(map, "setstamp," + kintest::ReadFile("KINFOLIO.NAM").substr(database::kNameOffSetstamp, 6) +
                       "\nid,xref,surname,given\n" + c.row + "\n");
    const std::string names = kintest::ReadFile("KINFOLIO.NAM");
    database::RecordIds ids;
    ASSERT_TRUE(database::ParseRecordIds(
        map, reinterpret_cast<const uint8_t*>(names.data()) + database::kNameOffSetstamp, ids));
    const std::string key(c.xref + 1, std::strlen(c.xref) - 2);
    EXPECT_EQ(ids.ids.count(key), 1u) << key;  // the reader joins on every form
  }
  EXPECT_EQ(kinbuild::CsvCell("\tx", true), " x");
  EXPECT_EQ(kinbuild::CsvCell("\rx\ny", true), " x y");
  EXPECT_EQ(kinbuild::CsvCell("-12", false), "-12");
  EXPECT_EQ(kinbuild::CsvCell("\xFF" "a", true), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(kinbuild::CsvCell(std::string("\0=", 2), true), " =");  // found by the map's fuzz target
}

// The map's names are composed (NFC) whether the file wrote an accent apart
// from its letter (ANSEL, or decomposed UTF-8) or with it.
TEST_F(Robustness, TheMapsNamesAreComposedWhateverTheEncoding) {
  const std::string composed = "1,@I1@,Dolor\xC3\xA8s,Jos\xC3\xA9";
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"ANSEL", "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Jos\xE2" "e /Dolor\xE1" "es/\n0 TRLR\n"},
      {"decomposed UTF-8", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jose\xCC\x81 /Dolore\xCC\x80s/\n0 TRLR\n"},
      {"composed UTF-8", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jos\xC3\xA9 /Dolor\xC3\xA8s/\n0 TRLR\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(ImportText(c.file), 0) << err;
    const std::string map = kintest::ReadFile("KINFOLIO.CSV");
    EXPECT_EQ(map.substr(map.rfind("\n", map.size() - 2) + 1), composed + "\n");
  }
  // A long name is composed a piece at a time, never cut between a letter
  // and its accent.
  std::string decomposed, whole;
  for (int i = 0; i < 40000; i++) decomposed += "e\xCC\x81", whole += "\xC3\xA9";
  EXPECT_TRUE(kinbuild::ComposedUtf8(decomposed) == whole);
}

// The program itself: a standard output that cannot be written is a failure.
TEST_F(Robustness, AFailedWriteToStandardOutputExitsOne) {
  ASSERT_EQ(ImportText(kFamily), 0) << err;
  struct Case {
    const char* what;
    std::vector<const char*> args;
  } cases[] = {{"find to a full disk", {"find", "Marsh"}},
               {"help", {"--help"}},
               {"version", {"--version"}},
               {"select", {"select", "--ids", "1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int errpipe[2];
    ASSERT_EQ(pipe(errpipe), 0);
    pid_t pid = fork();
    if (pid == 0) {
      int full = open("/dev/full", O_WRONLY);
      dup2(full, 1);
      dup2(errpipe[1], 2);
      std::vector<char*> argv{const_cast<char*>(KINBUILD_PATH)};
      for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
      argv.push_back(nullptr);
      execv(KINBUILD_PATH, argv.data());
      _exit(127);
    }
    close(errpipe[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(errpipe[0], buf, sizeof buf)) > 0;) text.append(buf, n);
    close(errpipe[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(text, "kinbuild: cannot write to standard output: No space left on device\n");
  }
  // A reader that has gone away: a write error too, not a death by signal,
  // and a quiet one (tests/shell/standard_output_test.cpp, for every program).
}

}  // namespace
