// Printer set-up table and disk prompts.
#include "shell/printer_setup.h"

#include "shell/console.h"
#include "shell/files.h"
#include "shell/forms.h"
#include "shell/handover.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace shell {

void ReturnToMenuProgram() {
  SetColor(1);
  CloseAllFiles();
  SetColor(11);
  DrawBox(kScreenBox);
  for (;;) {
    // The block goes back first, so the suite menu sees this run's changes.
    // A block that cannot be written is said so; Esc then goes on without them.
    if (!SaveSharedBlock(run.blockfile)) {
      SetColor(11);
      WriteMessage(12, "Unable to write shared block " + run.blockfile + "...");
      char key = ReadChar();
      ClearMessage();
      if (key != kEsc) continue;
    }
    if (StartProgram("kinhome", {run.blockfile})) return;
    SetColor(11);
    WriteMessage(22, "Put PROGRAM disk in default drive...");
    ReadChar();
    SetColor(11);
    ClearMessage();
  }
}

}  // namespace shell
