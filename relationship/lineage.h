// Lineage of one listing of an individual in the relative work file: the
// ancestor's number and the path from that ancestor down to the individual,
// one position per generation, with an optional mark per step.
#pragma once

#include <cstdint>
#include <string>

namespace relationship {

constexpr int kLineageWidth = 255;

struct LineageState {
  int16_t lindepth;         // steps stored in linpos/linkind; 0 between calls
  double ancnum;            // the listing's ancestor number (its ancval)
  std::string lineagetext;  // 255 characters: the text BuildLineage made last
};
extern LineageState lineage;

// No steps, ancestor number 0, blank text.
void ResetLineage();

// Walks the listing in entry record entryrec of the open relative work file
// up to its ancestor: sets lindepth, linpos(1..lindepth) (the individual's
// own step first), linkind, AGL, RGL and ancnum. A chain of parent entries
// ends at a link outside the file, and after as many steps as linpos holds
// (descgens + 1), so a looping or overlong chain can neither hang nor write
// past the arrays.
void ReadLineage(int entryrec);

// ReadLineage, then the text: " 6 (2,3*)" for the path 2, 3 (the last step
// marked "*") under ancestor 6; without the ancestor number when it is 1;
// blank for the root's own listing. Returns the text (also in lineagetext),
// leaves AGL and RGL of the listing set and lindepth 0. A path too long for
// the 255 characters is cut where the text is full.
std::string BuildLineage(int entryrec);

}  // namespace relationship
