// The summary base: the F3 prompt, the selection table of each base, and the
// base-C marking walk over the relative work file, which shows its progress
// when a key is pressed and stops at Esc, keeping the marks made so far.
#include "database/summary_base.h"

#include <string>

#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/select_file.h"
#include "shell/console.h"
#include "shell/files.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"

namespace database {

using shell::run;

void PaintBaseLetter(int base) {
  if (base < 1 || base > 3) return;
  const shell::BaseLetter& b = shell::kBaseLetters[base - 1];
  shell::Locate(b.row, b.col, 0);
  shell::Print(std::string(1, b.letter));
}

// A letter is turned into a base number through its ASCII code: "b" is 98, becomes 66 and gives
// base 2. Nothing is stored until the loop has accepted a key, which is what lets Esc leave the
// old base in force.
bool ChooseSummaryBase() {
  shell::SetColor(1);
  shell::WriteMessage(26, "Enter A-C for Selection BASE");
  int code;
  for (;;) {
    code = static_cast<uint8_t>(shell::ReadChar());
    if (code == shell::kEsc) return false;
    if (code > 96) code -= 32;
    if (code >= 'A' && code <= 'C') break;
    shell::Beep();
  }
  if (run.sbase > 0) {
    shell::SetColor(1);
    PaintBaseLetter(run.sbase);
  }
  run.sbase = static_cast<int16_t>(code - 64);
  shell::SetColor(5);
  PaintBaseLetter(run.sbase);
  // InitSelectionTable loads the selection work file only while slctcnt is 0, so without this a
  // new choice of base B would reuse the table already in memory.
  run.slctcnt = 0;
  InitSelectionTable();
  shell::ShowBaseCounts();
  return true;
}

// Base C: marks everyone the relative table lists, counting each once.
static bool MarkEntry(const RelTableStep& step, void*) {
  const int id = step.entry.entid;
  // The range check keeps a foreign ID from indexing outside seltab. An individual listed twice is
  // counted the first time only, because the mark is then already set.
  if (id >= 1 && id <= db.npersons && db.seltab[id] == 0) {
    db.seltab[id] = 1;
    run.slctcnt++;
  }
  std::string key = shell::PollKey();
  if (key.empty()) return true;
  if (key.back() == shell::kEsc) return false;
  shell::WriteMessage(29, "Processed #" + shell::NumberText(run.slctcnt) + " of" +
                              shell::NumberText(relwork.lastent + 1));
  return true;
}

void MarkRelatives() {
  OpenRelWorkFile();
  if (!db.fileok) return;
  // Only the counter is cleared here; seltab must arrive zeroed, since MarkEntry takes any
  // non-zero slot as already counted.
  run.slctcnt = 0;
  WalkRelTable(MarkEntry, nullptr);
  shell::CloseFile(kRelWorkFileNumber);
}

void InitSelectionTable() {
  shell::SetColor(1);
  OpenNameFile();
  if (!db.fileok) return;
  if (db.npersons == 0) {
    shell::WriteMessage(27, "No Individuals to Select...");
    shell::ReadChar();
    return;
  }
  OpenMiscFile();
  if (!db.fileok) return;
  if (run.sbase == 2 && run.slctcnt <= 0) {
    OpenSelectWorkFile();
    if (!db.fileok) return;
    LoadSelectWorkFile();
    if (!db.fileok) return;
  }
  shell::SetColor(1);
  shell::WriteMessage(26, "Initializing Selection Table");
  // Bases A and C start from an empty table indexed by ID, with slot 0 unused. Base B must keep
  // the codes the load has just put there.
  if (run.sbase != 2) {
    db.seltab.assign(static_cast<size_t>(db.npersons) + 2, 0);
    run.filecnt = db.npersons;
  }
  switch (run.sbase) {
    case 1:
      for (int n = 1; n <= db.npersons; n++) db.seltab[n] = 1;
      run.slctcnt = db.npersons;
      break;
    case 2:
      run.slctcnt = 0;
      // Any non-zero code becomes 1, and the count is taken afresh instead of trusting the
      // header's: codes 0, 3, 0, 1 become 0, 1, 0, 1 with slctcnt 2.
      for (int n = 1; n <= run.filecnt && n < static_cast<int>(db.seltab.size()); n++)
        if (db.seltab[n] != 0) {
          db.seltab[n] = 1;
          run.slctcnt++;
        }
      break;
    case 3:
      MarkRelatives();
      break;
  }
  if (!db.fileok) return;
  shell::CloseAllFiles();
  shell::ShowBaseCounts();
  if (run.slctcnt == 0) return;
  shell::SetColor(1);
  shell::ClearMessage();
}

}  // namespace database
