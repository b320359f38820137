// Record files, streams and devices.
#include <gtest/gtest.h>

#include <sys/stat.h>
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

TEST_F(Files, WritesReachTheDiskAndNewFilesStartEmpty) {
  ASSERT_EQ(shell::OpenRecordFile(5, "NEW.DAT", 3), 0);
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

  shell::screenwriter = [](std::string_view b) { shell::Print(b); };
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
