// layer_check: fails when a source file includes a header of a library above
// its own, so that the libraries stay linked one way.
//
//   layer_check SOURCE_ROOT     check the tree; list every upward include
//   layer_check --self-test     check that a tree with upward includes is caught
//
// Libraries, bottom to top (each may include its own headers and those of the
// libraries it links):
//   kin_shell         shell/ (but for the terminal back-end and kin_menu's files)
//   kin_database      database/
//   kin_writers       database/writers/     beside the product: tests, tools, demo
//   kin_relationship  relationship/
//   kin_options       options/
//   kin_pages         pages/
//   kin_reports       reports/
//   kin_menu          shell/startup, shell/main_menu, shell/program_state, shell/command_line
//                     (and kin_writers: the command line's report makes a relative table)
//   kin_terminal      shell/console_terminal (the only user of curses)
//   kintally          main.cpp
//   tools             tools/
// tests/ and bench/ may include anything. Checklist: kin_menu's files are
// listed in shell/CMakeLists.txt too.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum Layer : unsigned {
  kNone = 0,  // not one of ours: not checked
  kShell = 1 << 0,
  kDatabase = 1 << 1,
  kWriters = 1 << 2,
  kRelationship = 1 << 3,
  kOptions = 1 << 4,
  kPages = 1 << 5,
  kReports = 1 << 6,
  kMenu = 1 << 7,
  kTerminal = 1 << 8,
  kMain = 1 << 9,
  kTools = 1 << 10,
  kAny = 1 << 11,  // tests and benchmarks
};

constexpr unsigned kProduct = kShell | kDatabase | kRelationship | kOptions | kPages | kReports | kMenu;

struct LayerRule {
  Layer layer;
  const char* name;
  unsigned may;  // layers whose headers its files may include
};

constexpr LayerRule kRules[] = {
    {kShell, "kin_shell", kShell},
    {kDatabase, "kin_database", kShell | kDatabase},
    {kWriters, "kin_writers", kShell | kDatabase | kWriters},
    {kRelationship, "kin_relationship", kShell | kDatabase | kRelationship},
    {kOptions, "kin_options", kShell | kDatabase | kRelationship | kOptions},
    {kPages, "kin_pages", kShell | kDatabase | kRelationship | kOptions | kPages},
    {kReports, "kin_reports", kShell | kDatabase | kRelationship | kOptions | kPages | kReports},
    {kMenu, "kin_menu", kProduct | kWriters},
    {kTerminal, "kin_terminal", kShell | kTerminal},
    {kMain, "kintally", kProduct | kTerminal | kMain},
    {kTools, "tools", kProduct | kWriters | kTerminal | kTools},
    {kAny, "tests", ~0u},
};

// Folder prefixes, most specific first; the kin_menu and terminal files by name.
struct Place {
  const char* prefix;
  Layer layer;
};
constexpr Place kPlaces[] = {
    {"shell/console_terminal.", kTerminal},
    {"shell/startup.", kMenu},
    {"shell/main_menu.", kMenu},
    {"shell/program_state.", kMenu},
    {"shell/command_line.", kMenu},
    {"shell/", kShell},
    {"database/writers/", kWriters},
    {"database/", kDatabase},
    {"relationship/", kRelationship},
    {"options/", kOptions},
    {"pages/", kPages},
    {"reports/", kReports},
    {"main.cpp", kMain},
    {"tools/", kTools},
    {"tests/", kAny},
    {"bench/", kAny},
};

// Headers that only the terminal back-end may include.
constexpr const char* kCursesHeaders[] = {"curses.h", "ncurses.h", "ncursesw/curses.h", "term.h"};

Layer LayerOf(std::string_view path) {
  for (const Place& p : kPlaces)
    if (path.substr(0, std::string_view(p.prefix).size()) == p.prefix) return p.layer;
  return kNone;
}

const LayerRule& RuleOf(Layer layer) {
  for (const LayerRule& r : kRules)
    if (r.layer == layer) return r;
  return kRules[0];
}

// The name between the quotes or angle brackets of an #include line; "" for other lines.
std::string Included(const std::string& line, char& open) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return "";
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
  i = line.find_first_of("\"<", i + 7);
  if (i == std::string::npos) return "";
  open = line[i];
  size_t end = line.find(open == '"' ? '"' : '>', i + 1);
  return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

// Every upward include under root, one text per fault.
std::vector<std::string> Check(const fs::path& root) {
  std::vector<std::string> faults;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string rel = it->path().lexically_relative(root).generic_string();
    if (it.depth() == 0 && it->is_directory(ec)) {
      if (LayerOf(rel + "/") == kNone) it.disable_recursion_pending();  // build folders and the like
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    Layer own = LayerOf(rel);
    if (own == kNone || own == kAny) continue;
    const LayerRule& rule = RuleOf(own);
    std::ifstream in(it->path());
    std::string line;
    for (int lineno = 1; std::getline(in, line); lineno++) {
      char open = 0;
      std::string header = Included(line, open);
      if (header.empty()) continue;
      std::string where = rel + ":" + std::to_string(lineno) + ": ";
      if (open == '<') {
        for (const char* c : kCursesHeaders)
          if (header == c && own != kTerminal)
            faults.push_back(where + rule.name + " includes <" + header + ">, which only kin_terminal may use");
        continue;
      }
      Layer theirs = LayerOf(header);
      if (theirs == kNone || (rule.may & theirs)) continue;
      faults.push_back(where + rule.name + " includes \"" + header + "\" of " + RuleOf(theirs).name);
    }
  }
  return faults;
}

// A small tree with one upward include of each kind must give exactly those faults.
int SelfTest() {
  std::error_code ec;
  fs::path root = fs::temp_directory_path(ec) / ("layer_check." + std::to_string(getpid()));
  struct File {
    const char* path;
    const char* include;
    bool fault;
  } files[] = {
      {"shell/console.cpp", "\"database/name_file.h\"", true},
      {"database/name_file.cpp", "\"relationship/names.h\"", true},
      {"relationship/names.cpp", "\"database/writers/writers.h\"", true},
      {"options/option_file.cpp", "\"pages/page_engine.h\"", true},
      {"pages/page_engine.cpp", "\"reports/report_command.h\"", true},
      {"reports/report_command.cpp", "\"shell/main_menu.h\"", true},
      {"shell/forms.cpp", "<curses.h>", true},
      {"shell/field_editor.cpp", "\"shell/console_terminal.h\"", true},
      {"shell/main_menu.cpp", "\"reports/report_command.h\"", false},
      {"shell/command_line.cpp", "\"database/writers/relatives.h\"", false},
      {"shell/console_terminal.cpp", "<curses.h>", false},
      {"database/writers/writers.cpp", "\"database/name_file.h\"", false},
      {"tools/kinhome.cpp", "\"shell/console_terminal.h\"", false},
      {"tests/shell/any_test.cpp", "\"database/writers/writers.h\"", false},
  };
  int want = 0;
  for (const File& f : files) {
    fs::create_directories((root / f.path).parent_path(), ec);
    std::ofstream(root / f.path) << "// fixture\n#include " << f.include << "\n";
    want += f.fault;
  }
  std::vector<std::string> faults = Check(root);
  fs::remove_all(root, ec);
  bool ok = static_cast<int>(faults.size()) == want;
  for (const File& f : files) {
    bool found = false;
    for (const std::string& fault : faults) found |= fault.rfind(std::string(f.path) + ":2:", 0) == 0;
    if (found != f.fault) {
      std::fprintf(stderr, "layer_check self-test: %s %s\n", f.path, f.fault ? "not caught" : "wrongly caught");
      ok = false;
    }
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--self-test") return SelfTest();
  if (argc != 2) {
    std::fputs("usage: layer_check SOURCE_ROOT | --self-test\n", stderr);
    return 2;
  }
  std::vector<std::string> faults = Check(argv[1]);
  if (faults.empty() && !fs::is_directory(fs::path(argv[1]) / "shell")) {
    std::fprintf(stderr, "layer_check: %s holds no shell/ folder\n", argv[1]);
    return 2;
  }
  for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
  return faults.empty() ? 0 : 1;
}
