// The plain search as a program, for timing `kintally --relate -` against it
// as whole processes (BM_ListAgainstPlainProcess in relationship_bench.cpp):
//
//   bench_plain_relate NAMEFILE <PAIRS >ANSWERS
//
// reads "ID1 ID2" lines, as `kintally --relate -` does, and writes
// "ID1<TAB>ID2<TAB>RGL<TAB>AGL<TAB>ancestor" for each. A line that is not two
// IDs of the file is left out; exit 1 when the file cannot be opened.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/plain_search.h"
#include "database/name_file.h"
#include "shell/console_batch.h"
#include "shell/shared_block.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: bench_plain_relate NAMEFILE <PAIRS\n", stderr);
    return 2;
  }
  shell::UseBatchConsole("bench_plain_relate");
  shell::block = shell::DefaultSharedBlock();
  shell::block.filespec[shell::kFileName] = argv[1];
  database::OpenNameFile();
  if (!database::db.fileok) return 1;
  bench::Plain t = bench::LoadPlain();
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  char line[256];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    char* end = nullptr;
    const long first = std::strtol(line, &end, 10), second = std::strtol(end, &end, 10);
    if (first < 1 || second < 1 || first > database::db.npersons || second > database::db.npersons) continue;
    bench::PlainPair(t, static_cast<int>(first), static_cast<int>(second), stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
