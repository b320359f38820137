// Test support: every subsystem reset, a private working folder per test,
// shared-block and database fixtures written with the writers, and the whole
// program run in-process on the headless console.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "shell/console.h"
#include "shell/shared_block.h"
#include "database/writers/writers.h"

namespace kintest {

// The headless console, every program-wide struct as before start-up
// (shell::ResetProgramState), and the hand-over recorder.
void ResetAll();

// A test in a fresh temporary folder (the current directory while it runs).
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string folder;  // absolute path of the test's folder

 private:
  std::string previous;
};

// Writes a block file (the suite default, changed by the caller) and returns its path.
std::string WriteBlock(const shell::SharedBlock& b, const std::string& path = "KINFOLIO.BLK");
// Writes a NAME file under the default block's name.
void WriteNameFile(const writers::NameFile& file, const std::string& path = "KINFOLIO.NAM");
// Reads a whole file ("" when missing).
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// Runs kintally on the block file with the keys scripted; returns its exit status.
int RunProgram(const std::vector<std::string>& keys, const std::string& blockpath = "KINFOLIO.BLK");

// Runs kintally's command line in-process with args after the program name;
// standard output and standard error are captured.
struct Ran {
  int status;       // exit status
  std::string out;  // standard output
  std::string err;  // standard error
};
Ran RunCommand(const std::vector<std::string>& args);
// What was written to a temporary stream (from its start), which is closed.
std::string TakeStream(std::FILE* f);

// ResetAll, then the default block and the run state as start-up prepares
// them, for tests that drive one screen without the whole program.
void StartUpHeadless();

// StartUpHeadless, then the main screen painted as start-up paints it.
void StartOnMainScreen();
// Runs the main menu on keys and then F9, expecting every key taken and the
// hand-over to the suite menu.
void RunMenu(const std::vector<std::string>& keys);
// The colour pair of each summary-base letter A, B, C: "1" plain, "5" chosen.
std::string BaseLetters();

// Text of row r (1-25), of columns c1..c2 of row r, and the whole screen.
std::string Row(int r);
std::string Cols(int r, int c1, int c2);
std::string Screen();
// Attribute of a cell, and the attribute of colour pair p under the current block.
int Attr(int r, int c);
int PairAttr(int pair);

// From now on (until the next ResetAll), the whole grid as it stands each time
// the program waits for a key goes into grids: prompts that the key clears
// again, and colours a command shows only while it runs, can then be checked.
void RecordGrids();
struct Grid {
  shell::Cell cells[25][80];     // the console grid at one wait
  std::string Row(int r) const;  // text of row r (1-25)
  int Attr(int r, int c) const;  // attribute of a cell
};
extern std::vector<Grid> grids;

// While one lives, no file may grow past bytes: writes beyond fail as on a
// full disk (EFBIG), for every user, root too.
struct FileSizeLimit {
  explicit FileSizeLimit(long bytes);
  ~FileSizeLimit();
  long saved[2];  // the limit before, soft and hard
};
// Names in the current folder, sorted.
std::vector<std::string> FolderNames();

// A small family: 1 Root (son of 2 Father and 7 Mother), 3 Son, 4 Grandson,
// 5 Brother, 6 Nephew (son of 5), 8 Stranger (unrelated).
writers::NameFile FamilyNames();
// Root 1's relative table: under Root himself his descendants 3 and 4; under
// Father and under Mother the root and Brother, then Son and Nephew (Father)
// or Nephew (Mother). So 1, 3, 5 and 6 are listed more than once.
writers::RelWorkFile FamilyRelatives();
// Selection codes 0, 2, 0, 7, 0, 0, 0, 0: Father and Grandson are selected.
writers::SelectWorkFile FamilySelection();
// Writes the NAME file, a MISC file, the relative table and the selection
// under the default block's names.
void WriteFamily();

// Columns 1-78 of the message line as WriteMessage leaves them with text
// from column col.
std::string MessageLine(int col, const std::string& text);
// The whole of row 25 (80 columns) with text from column col.
std::string MessageRow(int col, const std::string& text);
// Feeds one key and returns a probe's record of columns 1-78 of the message
// line at the moment the program asks for that key.
std::shared_ptr<std::string> MessageAtNextKey(const std::string& key = "x");

// From now on (until the next ResetAll), columns 1-78 of the message line each
// time the program asks for a key, waiting or polling, whenever it differs
// from the last one recorded: progress lines that a long walk writes between
// its polls can then be checked.
void RecordMessageLines();
extern std::vector<std::string> messagelines;

// Concatenates key lists.
std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts);

}  // namespace kintest
