// Record files, streams and devices.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <csignal>

#include <cstring>

#include "shell/console.h"
#include "shell/files.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

class Files : public kintest::FolderTest {};

TEST_F(Files, RecordsReadFromMemoryBeyondEndAreZeros) {
  writers::WriteText("REC.DAT", "AAAABBBBCC");
  ASSERT_EQ(shell::OpenRecordFile(1, "REC.DAT       ", 4), 0);
  EXPECT_EQ(shell::OpenRecordFile(1, "REC.DAT", 4), shell::kErrAlreadyOpen);
  EXPECT_EQ(shell::RecordCount(1), 3);
  struct Case {
    int rec;
    std::string bytes;
  } cases[] = {{2, "BBBB"}, {1, "AAAA"}, {3, std::string("CC\0\0", 4)}, {9, std::string(4, '\0')}};
  for (const auto& c : cases) {
    ASSERT_EQ(shell::ReadRecord(1, c.rec), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(shell::RecordBuffer(1)), 4), c.bytes) << c.rec;
  }
  ASSERT_EQ(shell::ReadRecord(1, 1), 0);
  ASSERT_EQ(shell::ReadNextRecord(1), 0);
  EXPECT_EQ(shell::RecordBuffer(1)[0], 'B');
  EXPECT_EQ(shell::ReadRecord(1, 0), shell::kErrBadRecordNumber);
  EXPECT_EQ(shell::ReadRecord(2, 1), shell::kErrBadFileNumber);
}

TEST_F(Files, RecordFilesAreReadNoFurtherThanTheirOpenerAsks) {
  // A sparse gigabyte stands for a huge or damaged file: only what is asked for is held.
  writers::WriteText("BIG.DAT", "AAAABBBBCCCC");
  ASSERT_EQ(truncate("BIG.DAT", 1L << 30), 0);
  ASSERT_EQ(shell::OpenRecordFile(1, "BIG.DAT", 4, 2), 0);
  EXPECT_EQ(shell::files.file[1].data.size(), 8u);
  EXPECT_EQ(shell::RecordCount(1), 2);
  ASSERT_EQ(shell::ReadRecord(1, 3), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(shell::RecordBuffer(1)), 4), std::string(4, '\0'));
  ASSERT_EQ(shell::OpenRecordFile(2, "BIG.DAT", 4), 0);  // by default: a 16-bit record number's reach
  EXPECT_EQ(shell::files.file[2].data.size(), static_cast<size_t>(shell::kMaxRecords) * 4);
}

// Record files are only read: opening one never creates it, and holds no
// descriptor that a stray write to a standard stream could reach.
TEST_F(Files, OpeningNeitherCreatesNorHoldsTheFileAndWritesReachTheDisk) {
  EXPECT_EQ(shell::OpenRecordFile(5, "NEW.DAT", 3), shell::kErrFileNotFound);
  EXPECT_FALSE(kintest::FileExists("NEW.DAT"));
  writers::WriteText("NEW.DAT", "");
  ASSERT_EQ(shell::OpenRecordFile(5, "NEW.DAT", 3), 0);
  EXPECT_EQ(shell::files.file[5].fd, -1);
  EXPECT_EQ(shell::RecordCount(5), 0);
  std::memcpy(shell::MutableRecordBuffer(5), "xyz", 3);
  ASSERT_EQ(shell::WriteRecord(5, 2), 0);
  shell::CloseAllFiles();
  EXPECT_EQ(kintest::ReadFile("NEW.DAT"), std::string("\0\0\0xyz", 6));
}

TEST_F(Files, ExistenceDeletionAndNameCase) {
  EXPECT_EQ(shell::TestFileExists("NOPE.DAT"), shell::kErrFileNotFound);
  EXPECT_FALSE(kintest::FileExists("NOPE.DAT"));
  EXPECT_EQ(shell::TestFileExists("   "), shell::kErrBadFileName);
  writers::WriteText("demo.nam", "x");
  EXPECT_EQ(shell::TestFileExists("DEMO.NAM      "), 0);  // typed in upper case
  EXPECT_EQ(shell::DeleteFile("DEMO.NAM"), 0);
  EXPECT_FALSE(kintest::FileExists("demo.nam"));
  EXPECT_NE(shell::DeleteFile("DEMO.NAM"), 0);
  mkdir("DIR", 0755);
  EXPECT_NE(shell::TestFileExists("DIR"), 0);
  EXPECT_NE(shell::OpenRecordFile(1, "DIR", 10), 0);
}

// A replaced file keeps what belongs to the file rather than to its bytes:
// mode, owner, and the symlink that leads to it.
// A replacing stream leaves the old file whole until it is committed: closed
// any other way, or its new file removed as an ending signal removes it, the
// old file stays. Committed, the new bytes take the old file's place and mode.
TEST_F(Files, ReplacingStreamTouchesTheOldFileOnlyWhenCommitted) {
  const std::vector<std::string> before = {"OUT.RPT"};
  struct Case {
    const char* what;
    int end;  // 0 CommitStream, 1 CloseFile, 2 the signal's removal then CloseFile
    const char* after;
  } cases[] = {{"committed", 0, "new bytes"}, {"closed", 1, "old"}, {"a signal", 2, "old"}};
  for (const auto& c : cases) {
    writers::WriteText("OUT.RPT", "old");
    ASSERT_EQ(chmod("OUT.RPT", 0640), 0);
    ASSERT_EQ(shell::OpenReplacingStream(2, "out.rpt   "), 0) << c.what;  // the name as typed, any case
    ASSERT_EQ(shell::WriteStream(2, "new bytes"), 0) << c.what;
    EXPECT_EQ(kintest::ReadFile("OUT.RPT"), "old") << c.what;
    EXPECT_EQ(kintest::FolderNames().size(), 2u) << c.what << ": the new file beside the old";
    if (c.end == 0) {
      EXPECT_EQ(shell::CommitStream(2), 0) << c.what;
    }
    if (c.end == 2) {
      shell::RemovePendingReplacements();
      EXPECT_EQ(kintest::FolderNames(), before) << c.what;
    }
    shell::CloseFile(2);
    EXPECT_EQ(kintest::ReadFile("OUT.RPT"), c.after) << c.what;
    EXPECT_EQ(kintest::FolderNames(), before) << c.what;
    struct stat st;
    ASSERT_EQ(stat("OUT.RPT", &st), 0) << c.what;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << c.what;
  }
  // A device node is written as it goes; a folder that is not there gives an error and no file.
  ASSERT_EQ(shell::OpenReplacingStream(2, "/dev/null"), 0);
  EXPECT_EQ(shell::WriteStream(2, "x"), 0);
  EXPECT_EQ(shell::CommitStream(2), 0);
  struct stat st;
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_NE(shell::OpenReplacingStream(2, "nowhere/OUT.RPT"), 0);
  EXPECT_FALSE(shell::files.file[2].isopen);
  EXPECT_EQ(kintest::FolderNames(), before);
}

// The write end of the pipe on which a child says it is ready to be signalled.
int readyfd = -1;

// Says so, and waits for the signal.
void ReadyForTheSignal(const std::string&) {
  const char c = 'x';
  if (write(readyfd, &c, 1) != 1) _exit(3);
  for (;;) pause();
}

// A signal that ends the program while a replacement is not yet in place
// removes its new file, and the program still ends by that signal: only the
// old file is left, whole. The replacing stream (F5's report file) is
// stopped with its new file written in part; a replacement being written
// (the command line's --output, kinbuild's files) at the moment it tells
// its caller the new file's name, which is before the file exists, so that
// a caller's journal names every file a kill can leave.
TEST_F(Files, EndingSignalsLeaveOnlyTheOldFile) {
  const std::vector<std::string> before = {"OUT.RPT"};
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    for (bool stream : {true, false}) {
      SCOPED_TRACE(std::string(strsignal(sig)) + (stream ? ", replacing stream" : ", replacement written"));
      writers::WriteText("OUT.RPT", "old");
      int ready[2];
      ASSERT_EQ(pipe(ready), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(ready[0]);
        readyfd = ready[1];
        if (stream) {
          if (shell::OpenReplacingStream(2, "OUT.RPT") != 0 || shell::WriteStream(2, "part of a report") != 0) _exit(2);
          ReadyForTheSignal("");
        }
        shell::Replacement r;
        shell::WriteReplacement("OUT.RPT", std::string(100000, 'x'), r, ReadyForTheSignal);
        _exit(2);
      }
      close(ready[1]);
      char c = 0;
      ASSERT_EQ(read(ready[0], &c, 1), 1);
      close(ready[0]);
      EXPECT_EQ(kintest::FolderNames().size(), stream ? 2u : 1u) << "the new file beside the old, once made";
      ASSERT_EQ(kill(child, sig), 0);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
      EXPECT_EQ(kintest::FolderNames(), before);
      EXPECT_EQ(kintest::ReadFile("OUT.RPT"), "old");
    }
  }
}

TEST_F(Files, ReplacementKeepsModeOwnerAndSymlinks) {
  ASSERT_EQ(mkdir("real", 0755), 0);
  mode_t mask = umask(0);
  umask(mask);
  const int created = 0666 & ~mask;
  struct Case {
    const char* what;
    std::string path;    // the name replaced
    std::string link;    // what a symlink at path points to; "" = path is the file
    std::string target;  // the file that must hold the new bytes
    int oldmode;         // mode of the file before; 0 = no file yet
    int mode;            // mode afterwards
  } cases[] = {
      {"private file", "A.BLK", "", "A.BLK", 0600, 0600},
      {"group-readable file", "B.BLK", "", "B.BLK", 0640, 0640},
      {"no file before", "C.BLK", "", "C.BLK", 0, created},
      {"relative symlink into another folder", "D.BLK", "real/d.blk", "real/d.blk", 0600, 0600},
      {"absolute symlink", "E.BLK", folder + "/real/e.blk", "real/e.blk", 0640, 0640},
      {"symlink to a symlink", "F.BLK", "D.BLK", "real/d.blk", 0600, 0600},
      {"symlink whose target is not there yet", "G.BLK", "real/g.blk", "real/g.blk", 0, created},
  };
  const bool root = geteuid() == 0;
  for (const auto& c : cases) {
    if (c.oldmode) {
      writers::WriteText(c.target, "old");
      ASSERT_EQ(chmod(c.target.c_str(), c.oldmode), 0);
      if (root) {
        ASSERT_EQ(chown(c.target.c_str(), 4321, 4322), 0);
      }
    }
    if (!c.link.empty()) {
      ASSERT_EQ(symlink(c.link.c_str(), c.path.c_str()), 0);
    }
    ASSERT_EQ(shell::ReplaceFile(c.path, "new bytes"), 0) << c.what;
    EXPECT_EQ(kintest::ReadFile(c.target), "new bytes") << c.what;
    struct stat st;
    ASSERT_EQ(stat(c.target.c_str(), &st), 0) << c.what;
    EXPECT_EQ(static_cast<int>(st.st_mode & 07777), c.mode) << c.what;
    if (root && c.oldmode) {
      EXPECT_EQ(st.st_uid, 4321u) << c.what;
      EXPECT_EQ(st.st_gid, 4322u) << c.what;
    }
    if (!c.link.empty()) {
      ASSERT_EQ(lstat(c.path.c_str(), &st), 0) << c.what;
      EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.what << ": the link must stay a link";
    }
  }
  EXPECT_EQ(kintest::FolderNames(), (std::vector<std::string>{"A.BLK", "B.BLK", "C.BLK", "D.BLK", "E.BLK", "F.BLK",
                                                              "G.BLK", "real"}));
  ASSERT_EQ(chdir("real"), 0);
  EXPECT_EQ(kintest::FolderNames(), (std::vector<std::string>{"d.blk", "e.blk", "g.blk"}));
  ASSERT_EQ(chdir(".."), 0);
  // A symlink loop names no file to replace.
  ASSERT_EQ(symlink("LOOP2", "LOOP1"), 0);
  ASSERT_EQ(symlink("LOOP1", "LOOP2"), 0);
  EXPECT_NE(shell::ReplaceFile("LOOP1", "x"), 0);
}

TEST_F(Files, StreamsToFilesDevicesAndScreen) {
  ASSERT_EQ(shell::OpenTextStream(4, "REPORT.TXT"), 0);
  ASSERT_EQ(shell::WriteStream(4, "line\r\n\x0c"), 0);
  shell::CloseFile(4);
  EXPECT_EQ(kintest::ReadFile("REPORT.TXT"), "line\r\n\x0c");

  // A printer whose target is a path; a printer fed to a spooler command.
  shell::block.device[0] = folder + "/printer.out";
  writers::WriteText("printer.out", "");
  ASSERT_EQ(shell::OpenTextStream(4, "lpt1:"), 0);
  ASSERT_EQ(shell::WriteStream(4, "to the printer"), 0);
  shell::CloseFile(4);
  EXPECT_EQ(kintest::ReadFile("printer.out"), "to the printer");
  shell::block.device[1] = "tee " + folder + "/spooled.out";
  ASSERT_EQ(shell::OpenTextStream(4, "LPT2:"), 0);
  ASSERT_EQ(shell::WriteStream(4, "spooled"), 0);
  shell::CloseFile(4);
  EXPECT_EQ(kintest::ReadFile("spooled.out"), "spooled");
  shell::block.device[2] = "no-such-spooler-command";
  EXPECT_EQ(shell::OpenTextStream(4, "COM1:"), shell::kErrDeviceIO);
  // The spooler does not inherit the SIGPIPE that streams ignore (bit 13 - 1).
  shell::block.device[3] = "cp /proc/self/status " + folder + "/spooler.status";
  ASSERT_EQ(shell::OpenTextStream(4, "COM2:"), 0);
  shell::CloseFile(4);
  std::string status = kintest::ReadFile("spooler.status");
  size_t ign = status.find("SigIgn:");
  ASSERT_NE(ign, std::string::npos) << status;
  size_t digits = status.find_first_not_of(" \t", ign + 7);
  uint64_t ignored = 0;
  std::from_chars(status.data() + digits, status.data() + status.size(), ignored, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << status.substr(ign, 26);

  shell::files.screenwriter = [](std::string_view b) { shell::Print(b); };
  ASSERT_EQ(shell::OpenTextStream(3, "SCRN:"), 0);
  shell::Locate(2, 1);
  ASSERT_EQ(shell::WriteStream(3, "on screen"), 0);
  EXPECT_EQ(kintest::Cols(2, 1, 9), "on screen");
}

TEST_F(Files, PipesAndSilentDevicesNeverHoldAnOpen) {
  // A pipe nobody reads stands for a serial line without carrier.
  ASSERT_EQ(mkfifo("PIPE", 0644), 0);
  shell::block.device[2] = folder + "/PIPE";
  alarm(10);  // a hang fails the test instead of stalling the run
  shell::TestFileExists("PIPE");
  EXPECT_NE(shell::OpenRecordFile(1, "PIPE", 100), 0);
  EXPECT_NE(shell::OpenTextStream(4, "PIPE"), 0);
  EXPECT_EQ(shell::OpenTextStream(4, "COM1:"), shell::kErrDeviceIO);
  alarm(0);
}

TEST_F(Files, TypedNamesAreAlwaysPaths) {
  // Shell syntax in a name is just part of a file name.
  ASSERT_EQ(shell::OpenTextStream(4, "|touch PWNED"), 0);
  shell::CloseFile(4);
  EXPECT_FALSE(kintest::FileExists("PWNED"));
  EXPECT_TRUE(kintest::FileExists("|touch PWNED"));
  EXPECT_FALSE(shell::IsDeviceName("LPT3:"));
  EXPECT_TRUE(shell::IsDeviceName("scrn: "));
}

}  // namespace
