// Relationship codes.
//
// A code is built in a 15-character text by two kinds of writes: "start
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

#include "shell/run_state.h"

namespace relationship {

namespace {

constexpr size_t kRelTextLength = 15;

// Overwrites text from 0-based position pos with at most count characters of piece.
void WriteAt(std::string& text, size_t pos, std::string_view piece, size_t count) {
  for (size_t i = 0; i < piece.size() && i < count && pos + i < text.size(); i++) text[pos + i] = piece[i];
}

// text := piece followed by blanks.
void StartWith(std::string& text, std::string_view piece) {
  text.assign(kRelTextLength, ' ');
  WriteAt(text, 0, piece, kRelTextLength);
}

// Writes at most count characters of piece from the first blank of text.
void Put(std::string& text, std::string_view piece, size_t count = kRelTextLength) {
  size_t blank = text.find(' ');
  if (blank != std::string::npos) WriteAt(text, blank, piece, count);
}

// When onegee: text starts with "g", then the greats count n (when n > 0) at
// positions 2-4 and a second "g" when twogs: g, gg, g2g, g10g, g100g.
void GrandPrefix(std::string& text, bool onegee, int n, bool twogs) {
  if (!onegee) return;
  StartWith(text, "g");
  if (n > 0) WriteAt(text, 1, shell::NumText(n), 3);
  if (twogs) Put(text, "g");
}

}  // namespace

std::string NameRelationship(int agl, int rgl, char sex, int civilrules) {
  std::string t(kRelTextLength, ' ');
  const bool male = sex == 'M';
  if (agl == 0) {
    if (rgl == 0) return t;
    GrandPrefix(t, rgl > 1, rgl > 3 ? rgl - 2 : 0, rgl > 2);
    Put(t, male ? "Son" : "Daughter");
  } else if (rgl == agl) {
    GrandPrefix(t, agl < -1, agl < -3 ? -(agl + 2) : 0, agl < -2);
    Put(t, male ? "Father" : "Mother");
  } else if (agl == -1) {
    if (rgl <= 0) {
      StartWith(t, male ? "Brother" : "Sister");
      return t;
    }
    GrandPrefix(t, rgl > 1, rgl > 3 ? rgl - 2 : 0, rgl > 2);
    Put(t, male ? "Nephew" : "Niece");
  } else if (agl <= -2 && rgl - agl <= 1) {
    GrandPrefix(t, agl < -2, agl < -4 ? -(agl + 3) : 0, agl < -3);
    Put(t, male ? "Uncle" : "Aunt");
  } else {
    int deg = agl + 1 + (rgl < 0 ? -rgl : 0);
    if (civilrules) deg = 2 * std::abs(deg) + std::abs(rgl) - 1;
    if (std::abs(deg) != 1 || rgl != 0) StartWith(t, shell::NumText(deg));
    Put(t, "C");
    if (rgl == 0 || civilrules) {
      Put(t, "ousin");
      return t;
    }
    Put(t, shell::NumText(rgl), 4);
    Put(t, "R");
  }
  return t;
}

}  // namespace relationship
