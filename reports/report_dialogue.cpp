// The F5 dialogue (report_dialogue.h): every question of the report command,
// and RunSummaryReport, which plans the run from the answers, renders it and
// ends it (the report file put in place, "END of REPORT...").
#include "reports/report_dialogue.h"

#include <string>

#include "database/name_file.h"
#include "database/summary_base.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "reports/destinations.h"
#include "reports/report_command.h"
#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/files.h"
#include "shell/main_screen.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"

namespace reports {

// Each question writes its prompt on the message row, reads a key and either stores the answer or
// ends the command. AskPlan puts them in a fixed order, because later questions use what earlier
// steps put in the plan. The destination and print range questions answer through the shared page
// state, from which AskPlan copies into the plan. RunSummaryReport runs the plan only when AskPlan
// returns true.
constexpr int kReportFileWidth = 14;

// Blanks around the name and the case of its letters don't matter, so "scrn:  " matches, but any
// other text beside it makes it an ordinary name.
static bool IsScreen(const std::string& name) {
  std::string n = Trimmed(name);
  for (char& c : n)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return n == "SCRN:";
}

// The report file name: edited in place on row 25 from column 45, kept in its
// shared-block slot at 14 characters. False after Esc.
static bool EnterReportFile(std::string& name) {
  std::string& slot = shell::block.filespec[shell::kFileReport];
  std::string shown = slot;
  shown.resize(kReportFileWidth, ' ');
  shell::WriteMessage(21, "Enter REPORT File Name: ");
  shell::Locate(25, 45, 0);
  shell::SetColor(8);
  shell::Print(shown);
  shell::editor.currow = 25;
  shell::editor.wincol1 = 45;
  shell::editor.wincol2 = 45 + kReportFileWidth - 1;
  shell::EditLine();
  shell::ReadFieldText();
  shell::SetColor(1);
  if (shell::editor.keycode == shell::kEsc) return false;
  slot = shell::editor.fldtext.substr(0, kReportFileWidth);
  slot.resize(kReportFileWidth, ' ');
  name = slot;
  return true;
}

bool ChooseDestination(Destination& dest) {
  dest = Destination{pages::kDestNone, "", ""};
  shell::SetColor(1);
  const std::string pdest = shell::block.filespec[shell::kFilePdest];
  bool asked = !IsScreen(pdest);
  if (!asked) dest = Destination{pages::kDestScreen, "SCRN:", ""};
  for (;;) {
    if (asked) {
      shell::WriteMessage(20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE");
      for (;;) {
        std::string key = shell::WaitKey();
        if (key == "\x1b") {
          dest.kind = pages::kDestNone;
          return false;
        }
        dest.kind = static_cast<int16_t>(key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0);
        if (dest.kind >= pages::kDestScreen && dest.kind <= pages::kDestFile) break;
        shell::Beep();
      }
      shell::ClearMessage();
      dest.name = dest.kind == pages::kDestScreen ? "SCRN:" : pdest;
      dest.lineendx.clear();
      if (dest.kind == pages::kDestFile) {
        if (!EnterReportFile(dest.name)) {
          dest.kind = pages::kDestNone;
          return false;
        }
        dest.lineendx = FileLineEnd();
        // A report never replaces the database or a file the run keeps.
        const std::string named = RunFileNamed(Trimmed(dest.name), shell::run.blockfile);
        if (!named.empty()) {
          shell::Beep();
          shell::WriteMessage(12, Trimmed(dest.name) + " is the " + named + " file: another name, please...");
          shell::WaitKey();
          continue;
        }
      }
    }
    if (OpenReportStream(dest, true) == 0) return true;
    shell::Beep();
    shell::Locate(25, 1, 0);
    shell::TabTo(26);
    shell::Print("Unable to open file " + Trimmed(dest.name) + "...");
    shell::TabTo(73);
    shell::WaitKey();
    if (dest.kind == pages::kDestScreen) return false;
    asked = true;
  }
}

bool ChoosePrintRange(const options::OptionState& o, PrintRange& range) {
  std::string key;
  shell::SetColor(1);
  if (o.outmargin == 0) {
    range.oddonly = range.evenonly = 0;
  } else {
    shell::WriteMessage(9, "Print:   1) Full Report  2) Only ODD Pages  3) Only EVEN Pages");
    key = shell::WaitKey();
    if (key == "\x1b") return false;
    range.evenonly = key == "3" ? -1 : 0;
    range.oddonly = key == "2" ? -1 : 0;
  }
  if (o.firstpage > range.firstprint) range.firstprint = o.firstpage;
  shell::WriteMessage(23, "Start at Beginning of Report? (Y/N)");
  key = shell::WaitKey();
  if (key == "\x1b") return false;
  if (shell::UpCase1(key) != 'N') {
    range.firstprint = 0;
    return true;
  }
  shell::WriteMessage(25, "Enter First Page to Print=");
  shell::SetColor(9);
  shell::Locate(25, 51, 0);
  shell::PrintUsing("####", range.firstprint);
  shell::editor.currow = 25;
  shell::editor.wincol1 = 51;
  shell::editor.wincol2 = 54;
  shell::EditLine();
  shell::SetColor(1);
  if (shell::editor.keycode == shell::kEsc) return false;
  shell::ReadFieldText();
  range.firstprint = static_cast<int16_t>(shell::RoundHalfEven(shell::NumberValueIgnoringBlanks(shell::editor.fldtext)));
  return true;
}

// Sign position, digits and one trailing blank, as the console writes a number.
static std::string NumberText(int v) { return (v < 0 ? "-" : " ") + shell::NumText(v) + " "; }

// A key read whole: an extended key never answers a question as a character.
static char UpperKey() { return shell::UpCase1(shell::WaitKey()); }

// Takes waiting keys until PollKey returns an empty string.
static void DiscardKeys() {
  while (!shell::PollKey().empty()) {
  }
}

// Asks for the report kind: false after Esc; surname is true for 1.
static bool ChooseReportKind(bool& surname) {
  shell::WriteMessage(16, "Select  1)Surname Summary  2)Relationship Summary");
  for (;;) {
    std::string key = shell::WaitKey();
    if (key == "\x1b") return false;
    if (key == "1" || key == "2") {
      surname = key == "1";
      return true;
    }
    shell::Beep();
  }
}

// "Include Report of Duplicate ...s?  (Y/N)": false after Esc.
static bool AskDuplicates(ReportPlan& plan) {
  // Uses plan.kind, so PlanKind must have run: "Descendant" gives "Duplicate Descendants?".
  shell::WriteMessage(17, "Include Report of Duplicate " + plan.kind + "s?  (Y/N)");
  std::string key = shell::WaitKey();
  if (key == "\x1b") return false;
  plan.duplicates = shell::UpCase1(key) != 'N';
  return true;
}

// "Page Width is 80 but Report Width is 96 ...Continue? (Y/N)": false to abandon.
static bool AcceptPageWidth(ReportPlan& plan) {
  const options::OptionState& o = plan.options;
  if (o.pagewidth >= plan.repwidth) return true;
  // The words have no blanks next to the numbers because NumberText supplies them: 80 becomes " 80
  // ".
  shell::WriteMessage(10, "Page Width is" + NumberText(o.pagewidth) + "but Report Width is" +
                              NumberText(plan.repwidth) + "...Continue? (Y/N)");
  char key = UpperKey();
  if (key == '\x1b' || key == 'N') return false;
  // Accepting alters the plan, so the steps after this one work with the widened page.
  WidenPage(plan);
  return true;
}

// The forms-width question (Y/N/A): false to abandon; A prints every strip without asking.
static bool AcceptFormsWidth(ReportPlan& plan) {
  if (plan.firstoffset > 0 || plan.fwidth >= plan.repwidth) return true;
  shell::WriteMessage(8, "Forms Width is" + NumberText(plan.fwidth) + "but Required Width is" +
                             NumberText(plan.options.pagewidth) + "...Continue? (Y/N/A)");
  for (;;) {
    char key = UpperKey();
    if (key == '\x1b' || key == 'N') return false;
    // A is also a yes: it sets the flag and then passes the test below.
    if (key == 'A') plan.allstrips = true;
    if (key == 'A' || key == 'Y') return true;
    shell::Beep();
  }
}

NextStrip AskNextStrip(int16_t offset) {
  const std::string shown = (offset < 0 ? "-" : " ") + shell::NumText(offset);
  shell::WriteMessage(23, "Print again with offset=" + shown + " (Y/N/A)");
  const char key = shell::UpCase1(shell::WaitKey());
  return key == 'A' ? NextStrip::all : key == 'Y' ? NextStrip::next : NextStrip::none;
}

void WaitEndOfReport() {
  shell::WriteMessage(32, "END of REPORT...");
  shell::WaitKey();
  shell::ClearMessage();
}

// The plan's answers up to the destination, which is then open (dest).
static bool AskPlan(ReportPlan& plan, Destination& dest) {
  if (shell::run.sbase == 0) {
    database::ChooseSummaryBase();
    if (shell::run.sbase == 0) return false;
  }
  if (!OpenReportBase()) return false;
  bool surname = false;
  if (!ChooseReportKind(surname)) return false;
  if (!PlanKind(plan, surname)) return false;
  if (OffersDuplicates(plan) && !AskDuplicates(plan)) return false;
  if (!PlanFiles(plan)) return false;
  if (!AcceptPageWidth(plan)) return false;
  if (!ChooseDestination(dest)) return false;
  DiscardKeys();
  if (!AcceptFormsWidth(plan)) return false;
  PlanHeading(plan);
  // The print range is kept from one report to the next (the render keeps
  // it too), as far as it was answered.
  pages::PageState& kept = pages::page;
  PrintRange range{kept.firstprint, kept.oddonly, kept.evenonly};
  const bool chosen = ChoosePrintRange(plan.options, range);
  kept.firstprint = range.firstprint;
  kept.oddonly = range.oddonly;
  kept.evenonly = range.evenonly;
  if (!chosen) return false;
  plan.firstprint = range.firstprint;
  plan.oddonly = range.oddonly;
  plan.evenonly = range.evenonly;
  return true;
}

void RunSummaryReport() {
  ReportPlan plan{};
  Destination dest{};
  shell::SetColor(1);
  if (!AskPlan(plan, dest)) return;
  const RenderOutcome outcome = RenderReport(plan, dest, AskNextStrip);
  // The report file is in its place (or the earlier one kept) before its end shows.
  if (dest.kind == pages::kDestFile) EndReportStream(dest, outcome.end == RenderEnd::finished);
  WaitEndOfReport();
  if (dest.kind == pages::kDestScreen) shell::Cls();
  shell::CloseAllFiles();
  if (dest.kind == pages::kDestScreen) {
    shell::Cls();
    shell::PaintMainScreen();
  }
}

}  // namespace reports
