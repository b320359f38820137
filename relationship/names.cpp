// Relationship codes.
//
// A code is built in the 15-character RelText by two kinds of writes: "start
// with" replaces the whole text, "put" writes at the first blank. Neither ever
// lengthens the text. Grand levels read g (grand), gg (great-grand) and gNg (N
// greats plus grand), the number taking at most three positions (2-4); cousin
// codes are Cousin, NCousin, or NCnR (n generations removed) under common law.
// d1 = -AGL generations from the first individual up to the common ancestor,
// d2 = RGL - AGL from the second.
#include "relationship/names.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "database/name_file.h"
#include "relationship/relationship_state.h"
#include "shell/run_state.h"

namespace relationship {

constexpr size_t kRelTextLength = 15;

// Overwrites RelText from 0-based position pos with at most count characters of text.
static void WriteAt(size_t pos, std::string_view text, size_t count) {
  for (size_t i = 0; i < text.size() && i < count && pos + i < rel.RelText.size(); i++) rel.RelText[pos + i] = text[i];
}

// RelText := text followed by blanks.
static void StartWith(std::string_view text) {
  rel.RelText.assign(kRelTextLength, ' ');
  WriteAt(0, text, kRelTextLength);
}

// Writes at most count characters of text from the first blank of RelText.
static void Put(std::string_view text, size_t count = kRelTextLength) {
  size_t blank = rel.RelText.find(' ');
  if (blank != std::string::npos) WriteAt(blank, text, count);
}

// When onegee: RelText starts with "g", then the greats count n (when n > 0) at
// positions 2-4 and a second "g" when twogs: g, gg, g2g, g10g, g100g.
static void GrandPrefix(bool onegee, int n, bool twogs) {
  if (!onegee) return;
  StartWith("g");
  if (n > 0) WriteAt(1, shell::NumText(n), 3);
  if (twogs) Put("g");
}

void NameRelationship() {
  rel.RelText.resize(kRelTextLength, ' ');
  const int agl = rel.AGL, rgl = rel.RGL;
  const bool male = database::db.name.sex == 'M';
  if (agl == 0) {
    if (rgl == 0) return;
    GrandPrefix(rgl > 1, rgl > 3 ? rgl - 2 : 0, rgl > 2);
    Put(male ? "Son" : "Daughter");
  } else if (rgl == agl) {
    GrandPrefix(agl < -1, agl < -3 ? -(agl + 2) : 0, agl < -2);
    Put(male ? "Father" : "Mother");
  } else if (agl == -1) {
    if (rgl <= 0) return StartWith(male ? "Brother" : "Sister");
    GrandPrefix(rgl > 1, rgl > 3 ? rgl - 2 : 0, rgl > 2);
    Put(male ? "Nephew" : "Niece");
  } else if (agl <= -2 && rgl - agl <= 1) {
    GrandPrefix(agl < -2, agl < -4 ? -(agl + 3) : 0, agl < -3);
    Put(male ? "Uncle" : "Aunt");
  } else {
    int deg = agl + 1 + (rgl < 0 ? -rgl : 0);
    if (rel.CivilRules) deg = 2 * std::abs(deg) + std::abs(rgl) - 1;
    if (std::abs(deg) != 1 || rgl != 0) StartWith(shell::NumText(deg));
    Put("C");
    if (rgl == 0 || rel.CivilRules) return Put("ousin");
    Put(shell::NumText(rgl), 4);
    Put("R");
  }
}

}  // namespace relationship
