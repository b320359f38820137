// kinhome: the suite menu. One screen in the suite's console style (frame,
// title, one line per program); it starts a program of the suite on the
// shared block file, and Esc leaves the suite.
//
//   kinhome BLOCKFILE
#include <cstdio>
#include <string>

#include "shell/console.h"
#include "shell/console_terminal.h"
#include "shell/files.h"
#include "shell/forms.h"
#include "shell/handover.h"
#include "shell/shared_block.h"
#include "shell/version.h"

namespace {

struct MenuText {
  int row;           // 1-25
  int col;           // 1-80
  int pair;          // colour pair
  const char* text;  // what stands there
};

// The menu screen inside the frame; keys in pair 5, their programs in pair 1.
constexpr MenuText kMenu[] = {
    {.row = 3, .col = 22, .pair = 6, .text = "* * *  KINFOLIO Genealogy Suite  * * *"},
    {.row = 8, .col = 14, .pair = 5, .text = "1"},
    {.row = 8, .col = 17, .pair = 1, .text = "KINTALLY   Summary Reports & Relationship Calculator"},
    {.row = 10, .col = 12, .pair = 5, .text = "Esc"},
    {.row = 10, .col = 17, .pair = 1, .text = "Leave the suite"},
};

constexpr char kUsage[] =
    "usage: kinhome BLOCKFILE\n"
    "  The suite menu: starts KINTALLY on the shared block file BLOCKFILE;\n"
    "  Esc leaves the suite.\n"
    "  --help     this text;  --version  the program's version\n";

constexpr char kPrompt[] = "Press 1 or Enter to start KINTALLY, Esc to leave the suite";

// The whole menu screen, prompt on the message line.
void PaintMenu() {
  shell::SetColor(1);
  shell::Cls();
  shell::SetColor(11);
  shell::DrawBox(shell::kScreenBox);
  for (const auto& t : kMenu) {
    shell::SetColor(t.pair);
    shell::Locate(t.row, t.col, 0);
    shell::Print(t.text);
  }
  shell::SetColor(1);
  shell::WriteMessage(2, kPrompt);
}

}  // namespace

int main(int argc, char** argv) {
  shell::OpenClosedStandardStreams();
  if (int answered = shell::AnswerHelpOrVersion(argc, argv, "kinhome", kUsage); answered >= 0) return answered;
  if (argc < 2) return shell::ShowUsageError("kinhome", "which BLOCKFILE?");
  if (argv[1][0] == '-' && argv[1][1] != '\0')
    return shell::ShowUsageError("kinhome", "unknown option " + shell::ShownText(argv[1]));
  if (argc > 2) return shell::ShowUsageError("kinhome", "one BLOCKFILE only");
  std::string path = argv[1];
  std::string error;
  int got = shell::LoadSharedBlock(path, error);
  if (got == 0) error = "it does not exist";
  if (got == 1 && shell::block.beepfreq == 0) error = "it holds no shared block (beepfreq 0)";
  if (got <= 0 || shell::block.beepfreq == 0) {
    std::fprintf(stderr, "kinhome: shared block file %s: %s\n", shell::ShownText(path).c_str(), error.c_str());
    return 2;
  }
  shell::ResetConsole();
  if (!shell::UseTerminalConsole()) {
    std::fprintf(stderr, "kinhome: %s\n", shell::TerminalProblem().c_str());
    return 2;
  }
  PaintMenu();
  for (;;) {
    std::string key = shell::WaitKey();
    if (key == "1" || key == "\r") {
      if (shell::StartProgram("kintally", {path})) return 0;
      shell::SetColor(1);
      shell::Beep();
      shell::WriteMessage(2, "KINTALLY cannot be started - press a key...");
      shell::WaitKey();
      shell::WriteMessage(2, kPrompt);
    } else if (key == "\x1b") {
      shell::EndTerminalConsole();
      return 0;
    } else {
      shell::Beep();
    }
  }
}
