// Relationship calculator screen: a first ID, then any number of second IDs,
// typed on the message line; each pair's relationship, generation levels and
// nearest common ancestor fill the calculator panel of the main screen.
//
// The first individual's ancestors are marked once; every second individual
// is searched against those marks, which ClearSecondMarks keeps.
#include "relationship/calculator.h"

#include <string>
#include <string_view>
#include <tuple>

#include "database/name_file.h"
#include "relationship/computation.h"
#include "relationship/display.h"
#include "relationship/name_search.h"
#include "relationship/pair_result.h"
#include "relationship/path_window.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"
#include "shell/field_editor.h"
#include "shell/forms.h"
#include "shell/run_state.h"

namespace relationship {

namespace {

using shell::editor;

// Item numbers (1-based) of the calculator form's fields.
constexpr int kItemID1 = 2;
constexpr int kItemID2 = 4;
constexpr int kItemREL = 7;
constexpr int kItemAGL = 12;
constexpr int kIdCol1 = 46;  // the ID entry field on the message line
constexpr int kIdCol2 = 50;

struct Calculator {
  int first;          // first individual's ID
  int second;         // second individual's ID; 0 while none has been evaluated
  char secondsex;     // the second individual's sex, for renaming under other rules
  PairResult result;  // the last result; its kind matters only while second is not 0
  std::string rules;  // "Common Law" or "Civil Law"
};

// Row of the calculator form's named field.
int FieldRow(std::string_view name) {
  const shell::Form& f = shell::kCalculatorForm;
  for (int i = 0; i < f.count; i++)
    if (name == f.items[i].name) return f.items[i].row;
  return 0;
}

// A generation level too wide for its 3-column field shows as "%" and its
// digits (up to seven characters), running over the panel's frame, past
// column 80 and onto the start of the next row. Those cells get back what
// they hold without it: blanks, and the frames in colour pairs screenpair and
// panelpair.
void ClearLevelOverflow(int screenpair, int panelpair) {
  shell::SetColor(1);
  for (const char* field : {"RGL", "AGL"}) {
    int row = FieldRow(field);
    shell::Locate(row, shell::kCols, 0);
    shell::Print(" ");
    shell::Locate(row + 1, 2, 0);
    shell::Print(" ");
  }
  shell::SetColor(screenpair);
  shell::DrawBox(shell::kScreenBox);
  shell::SetColor(panelpair);
  shell::DrawBox(shell::kPanelBox);
}

// Paints the calculator form's items from item `from` to the last one (blank
// templates), over whatever an overflowing level left behind.
void RepaintFrom(int from) {
  ClearLevelOverflow(10, 11);
  const shell::Form& f = shell::kCalculatorForm;
  shell::PaintForm(shell::Form{f.count - (from - 1), f.items + (from - 1)});
}

// The person's display name, into the field the reader is on.
void ShowName(shell::FormReader& r, const database::NameRecord& person) {
  shell::NextFormField(r);
  rel.SurnameInUse.assign(person.surname, sizeof person.surname);
  rel.DisplayName = FormatNameGivenFirst(person, rel.SurnameInUse);
  shell::Print(rel.DisplayName.substr(0, 26));
}

// ID and name of a person, into the fields from `item` on.
void ShowPerson(int item, int id, const database::NameRecord& person) {
  shell::FormReader r = shell::StartFormAt(shell::kCalculatorForm, item, 2);
  shell::NextFormField(r);
  shell::PrintUsing("#####", id);
  ShowName(r, person);
}

void ShowDate(shell::FormReader& r, int yr, int md) {
  shell::NextFormField(r);
  rel.datetext = FormatDateDMY(yr, md);
  shell::Print(rel.datetext);
}

// The common ancestor: AGL, ID, name, birth and death dates.
void ShowAncestor() {
  const database::NameRecord a = database::ReadIndividual(rel.ancestor);
  shell::FormReader r = shell::StartFormAt(shell::kCalculatorForm, kItemAGL, 7);
  shell::NextFormField(r);
  shell::PrintUsing("###", rel.AGL);
  shell::NextFormField(r);
  shell::PrintUsing("#####", rel.ancestor);
  ShowName(r, a);
  ShowDate(r, a.birthyr, a.birthmd);
  ShowDate(r, a.deathyr, a.deathmd);
}

void ShowResult() {
  shell::FormReader r = shell::StartFormAt(shell::kCalculatorForm, kItemREL, 3);
  shell::NextFormField(r);
  shell::Print(rel.RelText.substr(0, 12));
  shell::NextFormField(r);
  shell::PrintUsing("###", rel.RGL);
}

// Blank ID field on the message line in the numeric-input colour, then edit
// it. F3 searches by name instead: the ID taken from the matches ends the
// field as if it had been typed there followed by Enter; Esc from the search
// edits the field again as it stood.
void EditIdField(bool paint) {
  if (paint) {
    shell::SetColor(9);
    shell::Locate(25, kIdCol1, 0);
    shell::Print(std::string(kIdCol2 - kIdCol1 + 1, ' '));
  }
  for (;;) {
    editor.currow = 25;
    editor.wincol1 = kIdCol1;
    editor.wincol2 = kIdCol2;
    shell::EditLine();
    if (editor.keycode != shell::kF3) return;
    int id = 0;
    if (!NameSearch(id)) continue;
    std::string typed = std::to_string(id);
    typed.resize(kIdCol2 - kIdCol1 + 1, ' ');
    shell::SetColor(9);
    shell::Locate(25, kIdCol1, 0);
    shell::Print(typed);
    editor.currow = 25;
    editor.fldcol1 = kIdCol1;
    editor.fldcol2 = kIdCol2;
    editor.fldwidth = kIdCol2 - kIdCol1 + 1;
    editor.keycode = shell::kEnter;
    return;
  }
}

// The typed ID: blanks ignored, rounded; 0 when outside 1..npersons.
int TypedId() {
  shell::ReadFieldText();
  long v = shell::RoundHalfEven(shell::NumberValueIgnoringBlanks(editor.fldtext));
  return v >= 1 && v <= database::db.npersons ? static_cast<int>(v) : 0;
}

void WriteRulesText(const Calculator& c) {
  shell::SetColor(1);
  shell::Locate(25, 1, 0);
  shell::TabTo(5);
  shell::Print("(" + c.rules + " rules)");
  shell::TabTo(30);
}

// The keys the prompts take besides the ID, on the panel's free row 17:
// shown while the calculator runs, blanked when it ends.
constexpr int kKeyRow = 17;
void ShowKeys(bool shown) {
  shell::SetColor(1);
  shell::Locate(kKeyRow, shell::kPanelBox.boxcol1 + 1, 0);
  shell::Print(std::string(shell::kPanelBox.boxcol2 - shell::kPanelBox.boxcol1 - 1, ' '));
  if (!shown) return;
  for (const auto& [col, pair, text] :
       {std::tuple{46, 5, "F3"}, {49, 6, "Find Name"}, {61, 5, "F7"}, {64, 6, "Path"}}) {
    shell::SetColor(pair);
    shell::Locate(kKeyRow, col, 0);
    shell::Print(text);
  }
}

void SecondPrompt(const Calculator& c) {
  WriteRulesText(c);
  shell::Print("Enter Second ID=");
  shell::TabTo(52);
  shell::Print("(Press F2 to change rules)");
  shell::TabTo(79);
}

// The first individual: entered, shown and its ancestors marked. False on Esc.
bool EnterFirst(Calculator& c) {
  for (;;) {
    CreateRelMarks();
    RepaintFrom(kItemID1);
    shell::SetColor(1);
    shell::WriteMessage(31, "Enter First ID=");
    bool paint = true;
    for (;;) {
      EditIdField(paint);
      paint = false;
      if (editor.keycode == shell::kEsc) return false;
      c.first = TypedId();
      if (c.first) break;
      shell::Beep();
    }
    ShowPerson(kItemID1, c.first, database::ReadIndividual(c.first));
    if (MarkAncestors(c.first)) return true;
  }
}

// The result's code and RGL become the shown ones.
void TakeResult(const Calculator& c) {
  rel.RelText = c.result.RelText;
  rel.RGL = c.result.RGL;
}

// Evaluates the second ID typed in the field; false when it is out of range.
bool EvaluateSecond(Calculator& c) {
  c.second = TypedId();
  if (!c.second) return false;
  RepaintFrom(kItemID2);
  const database::NameRecord second = database::ReadIndividual(c.second);
  c.secondsex = second.sex;
  ShowPerson(kItemID2, c.second, second);
  c.result = EvaluatePair(c.first, c.second, c.secondsex, rel.CivilRules);
  if (c.result.kind == PairKind::found) ShowAncestor();
  TakeResult(c);
  ShowResult();
  return true;
}

// Second individuals against the marked first one, until Esc.
void EnterSeconds(Calculator& c) {
  bool prompt = true, paint = true;
  for (;;) {
    if (prompt) {
      // Nothing to rename yet, nor after a search stopped with Esc.
      c.second = 0;
      SecondPrompt(c);
    }
    prompt = false;
    EditIdField(paint);
    paint = true;
    if (editor.keycode == shell::kEsc) return;
    if (editor.keycode == shell::kF7) {  // the lines of descent of the answer shown
      if (c.second) PathWindow(c.first, c.second, c.result, rel.CivilRules);
      else shell::Beep();
      paint = false;
      continue;
    }
    if (editor.keycode == shell::kF2) {
      rel.CivilRules = rel.CivilRules ? 0 : -1;
      c.rules = rel.CivilRules ? "Civil Law" : "Common Law";
      WriteRulesText(c);
      if (c.second && c.result.kind == PairKind::found) {
        NamePair(c.result, c.secondsex, rel.CivilRules);
        TakeResult(c);
        ShowResult();
        continue;  // the marks were cleared after the first display
      }
      if (c.second) {
        ShowResult();
        continue;
      }
    }
    if (!EvaluateSecond(c)) {
      shell::Beep();
      paint = false;
      continue;
    }
    ClearSecondMarks();
    prompt = rel.lastkeyesc != 0;
  }
}

}  // namespace

void RelationshipCalculator() {
  Calculator c{0, 0, ' ', {}, "Common Law"};
  rel.CivilRules = 0;
  shell::SetColor(10);
  shell::DrawBox(shell::kScreenBox);
  shell::SetColor(11);
  shell::DrawBox(shell::kPanelBox);
  database::OpenNameFile();
  if (database::db.fileok && database::db.npersons == 0) {
    shell::SetColor(1);
    shell::WriteMessage(24, "No Individuals in Family File ...");
    shell::ReadChar();
  } else if (database::db.fileok) {
    ShowKeys(true);
    while (EnterFirst(c)) EnterSeconds(c);
    ShowKeys(false);
  }
  shell::SetColor(1);
  shell::ClearMessage();
  shell::PaintForm(shell::kCalculatorForm);
  ClearLevelOverflow(11, 10);
}

}  // namespace relationship
