// kinbuild: the family database from a GEDCOM file, and the work files for a
// chosen individual. See tools/kinbuild/commands.cpp and docs/kinbuild.md.
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/files.h"
#include "shell/standard_output.h"
#include "shell/version.h"
#include "tools/kinbuild/commands.h"

int main(int argc, char** argv) {
  shell::OpenClosedStandardStreams();
  std::signal(SIGPIPE, SIG_IGN);  // a reader gone away is a write error, the run's end below
  // Large blocks to the system and back: an import frees the file's text and
  // lines before it makes the files, and left to itself the allocator would
  // raise this limit on the first such free and keep what later ones give back.
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out, err;
  int status = 0;
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
    out = shell::VersionLine("kinbuild") + "\n";
  else
    status = kinbuild::RunKinbuild(args, out, err);
  std::fwrite(out.data(), 1, out.size(), stdout);
  // A full disk, a closed standard output: what was asked for did not arrive.
  if (int lost = shell::EndStandardOutput("kinbuild", !out.empty()); lost != 0) status = lost;
  std::fwrite(err.data(), 1, err.size(), stderr);
  return status;
}
