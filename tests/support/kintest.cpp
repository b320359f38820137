// Test support implementation.
#include "tests/support/kintest.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/index_file.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/select_file.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "relationship/lineage.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "reports/report_command.h"
#include "shell/console.h"
#include "shell/console_batch.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/forms.h"
#include "shell/handover.h"
#include "shell/main_menu.h"
#include "shell/main_screen.h"
#include "shell/program_state.h"
#include "shell/run_state.h"
#include "shell/startup.h"

namespace kintest {

// Filled by RecordingKey, one entry for each wait; ResetAll empties it.
std::vector<Grid> grids;
std::vector<std::string> messagelines;
static shell::ConsoleBackend watched;  // the back-end RecordMessageLines wraps

// The recorder goes in last, so that it holds whatever ResetProgramState does to the hand-over
// state.
void ResetAll() {
  grids.clear();
  messagelines.clear();
  shell::UseHeadlessConsole();
  shell::batch = shell::Batch{};  // a command line run before leaves its name, which messages go by
  shell::ResetProgramState();
  shell::handover.start = shell::RecordProgram;
}

void FolderTest::SetUp() {
  previous = std::filesystem::current_path();
  std::string tmpl = (std::filesystem::temp_directory_path() / "kintest.XXXXXX").string();
  // mkdtemp fills in the X's within tmpl itself, so folder is copied only afterwards. If it fails,
  // ASSERT leaves SetUp with the current directory unchanged.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  folder = tmpl;
  std::filesystem::current_path(folder);
  ResetAll();
}

void FolderTest::TearDown() {
  shell::ResetFiles();
  // Leaves the folder before deleting it, so the process does not stay in a directory that is
  // gone. The error_code form of remove_all keeps a failed clean-up from throwing.
  std::filesystem::current_path(previous);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

std::string WriteBlock(const shell::SharedBlock& b, const std::string& path) {
  writers::WriteText(path, shell::FormatSharedBlock(b));
  return path;
}

void WriteNameFile(const writers::NameFile& file, const std::string& path) {
  writers::WriteBytes(path, writers::NameFileBytes(file));
}

// Binary mode keeps each byte as written. A missing file puts nothing into the stream, hence the
// empty result.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

int RunProgram(const std::vector<std::string>& keys, const std::string& blockpath) {
  shell::FeedKeys(keys);
  // argv points into these two strings, so they have to outlive the call. The count of 2 leaves
  // out the closing null.
  std::string arg0 = "kintally", arg1 = blockpath;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  return shell::RunKintally(2, argv, nullptr);
}

Ran RunCommand(const std::vector<std::string>& args) {
  std::vector<std::string> words{"kintally"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once words is complete, as growing the vector could move the strings
  // and leave argv dangling.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int status = shell::RunKintally(static_cast<int>(words.size()), argv.data(), nullptr);
  std::string out = testing::internal::GetCapturedStdout();
  return Ran{status, out, testing::internal::GetCapturedStderr()};
}

// The block is set after ResetAll, which puts program state back, and before PrepareRunState, so
// that the run state is prepared with the block in place.
void StartUpHeadless() {
  ResetAll();
  shell::block = shell::DefaultSharedBlock();
  shell::PrepareRunState();
}

std::string Row(int r) { return shell::RowText(r); }

// Columns count from 1 and both ends are included: columns 3 to 5 give substr(2, 3).
std::string Cols(int r, int c1, int c2) { return shell::RowText(r).substr(c1 - 1, c2 - c1 + 1); }

std::string Screen() { return shell::ScreenText(); }

int Attr(int r, int c) { return shell::ScreenAttr(r, c); }

// Reads the block at the moment of the call, so a test that changes the colours gets the changed
// attribute.
int PairAttr(int pair) { return shell::MakeAttr(shell::block.fgcolor[pair], shell::block.bgcolor[pair]); }

static std::string (*recordednext)(bool wait);

// The copy is made before the key is fetched, so it shows the screen the user would be answering.
// Polls (wait false) pass straight through without a copy.
static std::string RecordingKey(bool wait) {
  if (wait) {
    grids.emplace_back();
    // The size is that of the console's array, so Grid::cells must keep the same dimensions and
    // cell type.
    std::memcpy(grids.back().cells, shell::console.cells, sizeof shell::console.cells);
  }
  return recordednext(wait);
}

std::string Grid::Row(int r) const {
  std::string s;
  for (const shell::Cell& c : cells[r - 1]) s += static_cast<char>(c.ch);
  return s;
}

int Grid::Attr(int r, int c) const { return cells[r - 1][c - 1].attr; }

void RecordGrids() {
  // Wrapping a second time would make recordednext point at RecordingKey itself, which would then
  // call itself without end.
  if (shell::console.backend.nextkey == RecordingKey) return;
  recordednext = shell::console.backend.nextkey;
  shell::console.backend.nextkey = RecordingKey;
}

// Lowers only the soft limit. The hard limit stays, so the destructor can raise the soft one again
// without special rights. The limit holds for the whole process while the object lives.
FileSizeLimit::FileSizeLimit(long bytes) {
  rlimit now{};
  getrlimit(RLIMIT_FSIZE, &now);
  saved[0] = static_cast<long>(now.rlim_cur);
  saved[1] = static_cast<long>(now.rlim_max);
  std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
  now.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &now);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit was{static_cast<rlim_t>(saved[0]), static_cast<rlim_t>(saved[1])};
  setrlimit(RLIMIT_FSIZE, &was);
}

// Sorted because directory_iterator gives entries in no specified order; subfolders are listed
// too.
std::vector<std::string> FolderNames() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A person's ID is the position in this list counted from 1, and father and mother are such IDs.
// Reordering the list therefore also means changing FamilyRelatives and FamilySelection.
writers::NameFile FamilyNames() {
  writers::NameFile f;
  f.persons = {
      {.given = "Root", .surname = "OAK", .sex = 'M', .father = 2, .mother = 7},
      {.given = "Father", .surname = "OAK", .sex = 'M'},
      {.given = "Son", .surname = "OAK", .sex = 'M', .father = 1},
      {.given = "Grandson", .surname = "OAK", .sex = 'M', .father = 3},
      {.given = "Brother", .surname = "OAK", .sex = 'M', .father = 2, .mother = 7},
      {.given = "Nephew", .surname = "OAK", .sex = 'M', .father = 5},
      {.given = "Mother", .surname = "ELM", .sex = 'F'},
      {.given = "Stranger", .surname = "ASH", .sex = 'F'},
  };
  return f;
}

// Each ancestor has one block for each generation, with level 0 for Root's own. The up value is
// the parent's index within the block before: Nephew has up = 1 because Brother is second, after
// Root, in the level 0 block.
writers::RelWorkFile FamilyRelatives() {
  writers::RelWorkFile f;
  f.ancgens = 1;
  f.descgens = 2;
  f.ancestors = {
      {.ancval = 1, .ancid = 1, .blocks = {{.blklev = 0, .entries = {{.entid = 1}}},
                                           {.blklev = 1, .entries = {{.entid = 3, .up = 0}}},
                                           {.blklev = 2, .entries = {{.entid = 4, .up = 0}}}}},
      {.ancval = 2, .ancid = 2, .blocks = {{.blklev = -1, .entries = {{.entid = 2}}},
                                           {.blklev = 0, .entries = {{.entid = 1, .up = 0}, {.entid = 5, .up = 0}}},
                                           {.blklev = 1, .entries = {{.entid = 3, .up = 0}, {.entid = 6, .up = 1}}}}},
      {.ancval = 3, .ancid = 7, .blocks = {{.blklev = -1, .entries = {{.entid = 7}}},
                                           {.blklev = 0, .entries = {{.entid = 1, .up = 0}, {.entid = 5, .up = 0}}},
                                           {.blklev = 1, .entries = {{.entid = 6, .up = 1}}}}},
  };
  return f;
}

// One code for each person of FamilyNames, in the same order: index 1 is ID 2 and index 3 is ID 4.
writers::SelectWorkFile FamilySelection() { return {.codes = {0, 2, 0, 7, 0, 0, 0, 0}}; }

// The names are relative, so the files land in the current folder; in a FolderTest that is the
// test's own.
void WriteFamily() {
  WriteNameFile(FamilyNames());
  writers::WriteBytes("KINFOLIO.MSC", writers::MiscFileBytes({.records = {{.birthpl = "Boston"}}}));
  writers::WriteBytes("KINFOLIO.REL", writers::RelWorkFileBytes(FamilyRelatives()));
  writers::WriteBytes("KINFOLIO.SEL", writers::SelectWorkFileBytes(FamilySelection()));
}

// Only repeats in a row are dropped: a line that comes back after a different one is recorded
// again.
static std::string WatchMessageLine(bool wait) {
  std::string line = Row(25).substr(0, 78);
  if (messagelines.empty() || messagelines.back() != line) messagelines.push_back(line);
  return watched.nextkey(wait);
}

void RecordMessageLines() {
  if (shell::console.backend.nextkey == WatchMessageLine) return;  // already recording
  // Keeps the whole back-end and replaces just nextkey in a copy, so everything else goes on
  // working as before.
  watched = shell::console.backend;
  shell::ConsoleBackend watching = watched;
  watching.nextkey = WatchMessageLine;
  shell::InstallBackend(watching);
}

void StartOnMainScreen() {
  StartUpHeadless();
  shell::run.blockfile = "KINFOLIO.BLK";
  shell::ClearBox(shell::kScreenBox);
  shell::PaintMainScreen();
}

// F9 is what brings MainMenu to return. If an earlier key left the menu, the F9 would remain
// unread and the KeysLeft check would fail.
void RunMenu(const std::vector<std::string>& keys) {
  std::vector<std::string> all = keys;
  all.push_back(shell::FKey(9));
  shell::FeedKeys(all);
  shell::MainMenu();
  EXPECT_EQ(shell::KeysLeft(), 0u);
  EXPECT_EQ(shell::handover.program, "kinhome");
}

// "151" means that B is chosen. Any attribute other than that of pair 5 is shown as "1".
std::string BaseLetters() {
  std::string s;
  for (auto [r, c] : {std::pair{10, 40}, {10, 52}, {11, 40}}) s += Attr(r, c) == PairAttr(5) ? '5' : '1';
  return s;
}

// Column 3 with "Hi" gives 2 blanks, the text and 76 blanks; text that runs past column 80 is cut
// off.
std::string MessageRow(int col, const std::string& text) {
  std::string row = std::string(col - 1, ' ') + text;
  row.resize(80, ' ');
  return row;
}

std::string MessageLine(int col, const std::string& text) { return MessageRow(col, text).substr(0, 78); }

// The probe is queued ahead of the key, so it reads the line before the key is taken. The string
// is shared because the probe runs after this function has returned; until then it is empty.
std::shared_ptr<std::string> MessageAtNextKey(const std::string& key) {
  auto seen = std::make_shared<std::string>();
  shell::FeedProbe([seen] { *seen = Row(25).substr(0, 78); });
  shell::FeedKeys({key});
  return seen;
}

// The current position is taken as the length, so the stream has to stand at the end of what was
// written. The caller must not use f afterwards.
std::string TakeStream(std::FILE* f) {
  std::string s(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  s.resize(std::fread(s.data(), 1, s.size(), f));
  std::fclose(f);
  return s;
}

}  // namespace kintest
