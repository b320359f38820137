// The whole program on the report benchmarks' database, headless: start-up
// from the block in FOLDER, base A, F5 with the report chosen (1 Surname, 2
// the Relative summary) to the file KINTALLY.RPT, then F9. Exit status as
// the program's. Used by bench_reports to time a whole process.
//
//   bench_report_driver FOLDER 1|2
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/console.h"
#include "shell/console_headless.h"
#include "shell/handover.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[2]) != "1" && std::string(argv[2]) != "2") || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: bench_report_driver FOLDER 1|2\n");
    return 2;
  }
  shell::UseHeadlessConsole();
  shell::handover.start = shell::RecordProgram;  // F9 ends the run instead of starting the menu
  shell::FeedKeys({shell::FKey(3), "a", shell::FKey(5), argv[2], "3", "\r", "Y", " ", shell::FKey(9)});
  std::string arg0 = "kintally", arg1 = "KINFOLIO.BLK";
  char* args[] = {arg0.data(), arg1.data(), nullptr};
  return shell::RunKintally(2, args, nullptr);
}
