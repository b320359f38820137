// Main menu loop (until the menu's commands exist: the frame, the title, F9).
#include "shell/main_menu.h"

#include "shell/console.h"
#include "shell/forms.h"
#include "shell/printer_setup.h"

namespace shell {

void MainMenu() {
  SetColor(11);
  DrawBox(kScreenBox);
  SetColor(6);
  Locate(3, 16, 0);
  Print("* * *  SUMMARY Reports & KINRECK Program  * * *");
  for (;;) {
    SetColor(1);
    ClearMessage();
    std::string key = WaitKey();
    if (KeyCode(key) == kF9) {
      ReturnToMenuProgram();
      return;
    }
    Beep();
  }
}

}  // namespace shell
