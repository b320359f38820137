// Form painting and walking, and frames.
#include "shell/forms.h"

#include <string>

#include "shell/console.h"
#include "shell/shared_block.h"

namespace shell {

void DrawBox(const Box& box) {
  const std::string& b = block.boxchars;
  int inner = box.boxcol2 - box.boxcol1 - 1;
  Locate(box.boxrow1, box.boxcol1, 0);
  Print(std::string(1, b[0]) + std::string(inner, b[1]) + b[2]);
  for (int r = box.boxrow1 + 1; r < box.boxrow2; r++) {
    Locate(r, box.boxcol1, 0);
    Print(std::string(1, b[3]));
    Locate(r, box.boxcol2, 0);
    Print(std::string(1, b[4]));
  }
  Locate(box.boxrow2, box.boxcol1, 0);
  Print(std::string(1, b[5]) + std::string(inner, b[6]) + b[7]);
}

void ClearBox(const Box& box) {
  SetColor(1);
  for (int r = box.boxrow1 + 1; r < box.boxrow2; r++) {
    Locate(r, box.boxcol1 + 1, 0);
    Print(std::string(box.boxcol2 - box.boxcol1 - 1, ' '));
  }
}

}  // namespace shell
