// Program hand-over by exec: this process becomes the next suite program.
#include "shell/handover.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "shell/console.h"

namespace shell {

Handover handover{ExecProgram, {}, {}, 0};

void ResetHandover() { handover = Handover{ExecProgram, {}, {}, 0}; }

// The regular-file test matters because a directory can also carry execute permission. stat
// follows symbolic links, so a link to a program passes.
static bool Executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FindProgram(const std::string& program) {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    // readlink adds no terminating zero, so the length comes from n. Cutting after the last slash
    // turns /a/b/menu into /a/b/.
    std::string dir(self, n);
    dir.resize(dir.rfind('/') + 1);
    if (Executable(dir + program)) return dir + program;
  }
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  size_t i = 0;
  while (i <= rest.size()) {
    size_t j = rest.find(':', i);
    if (j == std::string::npos) j = rest.size();
    std::string dir = rest.substr(i, j - i);
    // An empty PATH entry is skipped, not taken as the current directory.
    if (!dir.empty() && Executable(dir + "/" + program)) return dir + "/" + program;
    i = j + 1;
  }
  return "";
}

bool ExecProgram(const std::string& program, const std::vector<std::string>& args) {
  std::string path = FindProgram(program);
  if (path.empty()) return false;
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, which must stay unchanged until execv.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // This has to come first, because a successful execv never returns; the lines after it run only
  // on failure.
  console.backend.suspend();
  // An ignored signal stays ignored across exec; report streams ignore
  // SIGPIPE, the next program must not inherit that.
  std::signal(SIGPIPE, SIG_DFL);
  execv(path.c_str(), argv.data());
  console.backend.resume();
  return false;
}

bool RecordProgram(const std::string& program, const std::vector<std::string>& args) {
  handover.program = program;
  handover.args = args;
  handover.count++;
  return true;
}

// With ExecProgram installed, a return always means failure; true can come only from a replacement
// such as RecordProgram.
bool StartProgram(const std::string& program, const std::vector<std::string>& args) {
  return handover.start(program, args);
}

}  // namespace shell
