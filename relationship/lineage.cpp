// Lineage texts of the Multiple Relationships listing.
//
// The text is composed the way a fixed 255-character line is filled: each
// piece goes to the first run of three blanks at or after the last position,
// so the number, the parenthesis and every step land right after each other.
#include "relationship/lineage.h"

#include <cmath>
#include <cstdio>

#include "database/relwork_file.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "shell/run_state.h"

namespace relationship {

using database::ReadRelWorkRecord;
using database::RelWorkRecord;

LineageState lineage;

void ResetLineage() {
  lineage = LineageState{};
  lineage.lineagetext.assign(kLineageWidth, ' ');
}

void ReadLineage(int entryrec) {
  std::vector<int16_t>& linpos = relindex.linpos;
  std::vector<int16_t>& linkind = relindex.linkind;
  const int maxsteps = linpos.size() < 2 ? 0 : static_cast<int>(std::min(linpos.size(), linkind.size())) - 1;
  const int count = database::RelWorkRecordCount();
  int r = entryrec;
  RelWorkRecord last = ReadRelWorkRecord(r);
  lineage.lindepth = 0;
  for (int u = last.entup; u > 0 && u <= count && lineage.lindepth < maxsteps;) {
    const int kind = last.entkind & 3;  // the child's mark
    last = ReadRelWorkRecord(u);
    lineage.lindepth++;
    linpos[lineage.lindepth] = static_cast<int16_t>(r - last.entseq + 1);
    linkind[lineage.lindepth] = static_cast<int16_t>(kind);
    r = u;
    u = last.entup;
  }
  const RelWorkRecord block = ReadRelWorkRecord(last.entblk);
  rel.AGL = block.blklev;
  rel.RGL = static_cast<int16_t>(lineage.lindepth + rel.AGL);
  lineage.ancnum = ReadRelWorkRecord(block.blkanc).ancval;
}

// The number as the suite prints a real: the sign position (a blank, or "-")
// and its digits; whole numbers without a decimal point.
static std::string RealText(double v) {
  char buf[40];
  if (std::fabs(v) < 1e16 && v == std::floor(v))
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(v));
  else
    std::snprintf(buf, sizeof buf, "%.16G", std::fabs(v));
  return (v < 0 ? "-" : " ") + std::string(buf);
}

// Position (from 1) of the first three blanks in text at or after position
// from; 0 when there are none.
static int ThreeBlanks(const std::string& text, int from) {
  size_t at = text.find("   ", from < 1 ? 0 : static_cast<size_t>(from - 1));
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Writes at most width characters of piece at position p (from 1), inside the text.
static void PutAt(std::string& text, int p, const std::string& piece, size_t width) {
  for (size_t i = 0; i < piece.size() && i < width && p - 1 + i < text.size(); i++) text[p - 1 + i] = piece[i];
}

std::string BuildLineage(int entryrec) {
  std::string& text = lineage.lineagetext;
  text.assign(kLineageWidth, ' ');
  ReadLineage(entryrec);
  int depth = lineage.lindepth;
  lineage.lindepth = 0;
  if (lineage.ancnum == 1 && depth == 0) return text;
  if (lineage.ancnum != 1) PutAt(text, 1, RealText(lineage.ancnum), 30);
  if (depth == 0) return text;
  int p = ThreeBlanks(text, 1);
  if (p == 0) return text;
  PutAt(text, p + 1, "(", 1);
  for (; depth > 0; depth--) {
    p = ThreeBlanks(text, p);
    if (p == 0) return text;  // the text is full: the path is cut here
    PutAt(text, p, shell::NumText(relindex.linpos[depth]), 3);
    p = ThreeBlanks(text, p);
    if (p == 0) return text;
    const int kind = relindex.linkind[depth];
    if (kind != 0) {
      PutAt(text, p, std::string(1, static_cast<char>(42 * (kind & 1) + 63 * ((kind >> 1) & 1))), 1);
      p++;
    }
    PutAt(text, p, ",", 1);
  }
  PutAt(text, p, ")", 1);
  return text;
}

}  // namespace relationship
