// Path window.
//
// It lies over the calculator panel (rows 13-24, columns 43-79), as the name
// search's window does: "2 of 3" in the top of its frame, the relationship in
// words on its first row, then the common ancestor (and its partner), and
// the line down to each of the two individuals, one individual a row (ID,
// name given first, years). Each individual is shown once: the ancestor
// heads both lines. The relationships are computed when the window opens,
// from the NAME file held in memory.
#include "relationship/path_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "database/name_file.h"
#include "relationship/all_relationships.h"
#include "relationship/display.h"
#include "relationship/relationship_words.h"
#include "shell/console.h"
#include "shell/forms.h"

namespace relationship {

namespace {

constexpr int kRow1 = 14;   // the window's rows inside its frame
constexpr int kRows = 10;
constexpr int kCol = 44;    // its first column inside the frame
constexpr int kWidth = 35;

// A year as the window shows it: four places, blank when not recorded.
std::string Year(int y) {
  std::string s = y > 0 && y < 9999 ? std::to_string(y) : "";
  return std::string(4 - std::min<size_t>(4, s.size()), ' ') + s;
}

// One row of the window and its colour pair.
struct Line {
  std::string text;
  int pair;
};

// "   15 Ivy ROOT            1830-1901": ID, name, birth and death years.
Line PersonLine(int id) {
  const database::NameRecord p = database::ReadIndividual(id);
  std::string years = Year(p.birthyr) + "-" + Year(p.deathyr);
  if (years == "    -    ") years = std::string(9, ' ');
  std::string shown = std::to_string(id);
  shown = std::string(5 - std::min<size_t>(5, shown.size()), ' ') + shown + " " +
          FormatNameGivenFirst(p).substr(0, 19) + " " + years;
  return Line{shown, 1};
}

// The rows of relationship r: its words, the ancestor and partner, the two lines down.
std::vector<Line> Lines(const AllWalks& w, int first, int second, const Relationship& r, int civilrules) {
  const char sex = database::ReadIndividual(second).sex;
  std::vector<Line> lines{{RelationshipWords(r.AGL, r.SavedD2 + r.AGL, sex, civilrules), 5},
                          {"Common ancestor", 6},
                          PersonLine(r.ancestor)};
  if (r.partner) lines.push_back(PersonLine(r.partner));
  std::vector<int> tofirst, tosecond;
  RelationshipLines(w, first, second, r, tofirst, tosecond);
  for (const auto& [line, id] : {std::pair{&tofirst, first}, std::pair{&tosecond, second}}) {
    if (line->size() < 2) continue;  // the individual is the ancestor
    lines.push_back(Line{"Down to " + std::to_string(id), 6});
    for (size_t i = 1; i < line->size(); i++) lines.push_back(PersonLine((*line)[i]));
  }
  return lines;
}

void Paint(const std::vector<Line>& lines, int top, int k, int count, int more) {
  shell::SetColor(11);
  shell::DrawBox(shell::kPanelBox);
  shell::SetColor(6);
  shell::Locate(shell::kPanelBox.boxrow1, kCol + 1, 0);
  std::string title = " " + std::to_string(k + 1) + " of " + std::to_string(count);
  if (more) title += ", " + std::to_string(more) + " more";
  shell::Print(title + " ");
  for (int i = 0; i < kRows; i++) {
    const int n = top + i;
    std::string text = n < static_cast<int>(lines.size()) ? lines[n].text : "";
    text.resize(kWidth, ' ');
    shell::SetColor(n < static_cast<int>(lines.size()) ? lines[n].pair : 1);
    shell::Locate(kRow1 + i, kCol, 0);
    shell::Print(text);
  }
}

}  // namespace

void PathWindow(int first, int second, const PairResult& today, int civilrules) {
  const shell::SavedScreen screen = shell::SaveScreen();  // put back whole at the end

  AllWalks w;
  PrepareAllWalks(w);
  const Relationships all = AllRelationships(w, first, second, today);
  std::vector<std::vector<Line>> pages;
  for (const Relationship& r : all.list) pages.push_back(Lines(w, first, second, r, civilrules));
  if (pages.empty()) {
    std::vector<Line> lines{{std::string(today.kind == PairKind::same ? RelationshipWords(0, 0, ' ', civilrules)
                                                                      : std::string(kNoRelationWords)),
                             5}};
    if (today.kind == PairKind::same) lines.push_back(PersonLine(first));
    pages.push_back(lines);
  }
  const int count = static_cast<int>(pages.size());
  shell::SetColor(1);
  shell::WriteMessage(9, "Up Down to scroll, PgUp PgDn for the other ways, Esc to return");
  int k = 0, top = 0;
  for (;;) {
    const int last = std::max(static_cast<int>(pages[k].size()) - kRows, 0);
    Paint(pages[k], top, k, count, all.more);
    const std::string key = shell::WaitKey();
    const int code = key.size() == 2 && key[0] == '\0' ? shell::KeyCode(key) : -shell::KeyCode(key);
    if (code == -shell::kEsc) break;
    const int wask = k, wastop = top;
    if (code == shell::kPgDn) {
      k = std::min(k + 1, count - 1);
    } else if (code == shell::kPgUp) {
      k = std::max(k - 1, 0);
    } else if (code == shell::kDown) {
      top = std::min(top + 1, last);
    } else if (code == shell::kUp) {
      top = std::max(top - 1, 0);
    }
    if (k != wask) top = 0;
    if (k == wask && top == wastop) shell::Beep();  // another key, or already at that end
  }
  shell::RestoreScreen(screen);
}

}  // namespace relationship
