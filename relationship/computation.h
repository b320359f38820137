// How two individuals are related by blood: the first individual's ancestry is
// marked once in RelMark, then any number of second individuals are walked up
// until they meet a mark. Results go to rel.AGL, rel.RGL, rel.SavedD2,
// rel.AncestorFound and rel.ancestor.
#pragma once

#include <cstdint>
#include <vector>

#include "relationship/pair_result.h"

namespace relationship {

// RelMark and RelQueue afresh with npersons + 2 zero elements; the relative
// index, which shares RelMark, is no longer valid.
void CreateRelMarks();
// Marks first and all its ancestors with generation distance + 1. False when
// Esc stopped the walk (rel.lastkeyesc is then -1); the marks are then useless.
bool MarkAncestors(int first);
// Walks up from second until a marked individual is met; needs MarkAncestors(first)
// done and no negative marks left. Esc ends it as not related; rel.lastkeyesc
// is -1 when Esc was polled (also after the ancestor was met, which still counts).
void FindCommonAncestor(int first, int second);
// Negative marks of IDs 1..npersons back to 0; the first individual's marks stay.
void ClearSecondMarks();

// The same two walks for many pairs without a screen (the command line's
// lists). They give the answers MarkAncestors and FindCommonAncestor give,
// visiting in the same order, but read the parent links from a table packed
// once from the NAME file, tell this walk's marks from earlier ones by a
// stamp instead of clearing them, and poll no keyboard.
struct PairPerson {
  int16_t father;       // parent links, 0 for none or for one outside 1..npersons
  int16_t mother;
  uint16_t firststamp;  // equal to PairWalks::firststamp: marked by the first walk
  int16_t gen;          // with firststamp: generations above the first individual + 1
};

struct PairWalks {
  std::vector<PairPerson> persons;       // by ID 0..npersons+1: 8 bytes each, so that the walks stay in cache
  std::vector<uint16_t> secondstamps;    // by ID: equal to secondstamp: reached by the second walk
  std::vector<int16_t> queue;            // both walks' breadth-first queue
  std::vector<int16_t> firstvia;         // with paths: the child each first-walk individual was reached from
  std::vector<int16_t> secondvia;        // the same for the second walk
  uint16_t firststamp;                   // the current first walk's stamp
  uint16_t secondstamp;                  // the current second walk's stamp
  int first;                             // the individual marked now; 0 none
  int meetchild;                         // the second walk's individual whose parent was the ancestor; 0 none
  bool paths;                            // keep what the lines of descent need
  bool dense;                            // three in four or more have both parents: ancestries overlap
                                         // much, and the first walk chooses without a branch (same answers)
};

// The table packed from the open NAME file, no marks; with paths also what
// DescentPathFrom needs.
void PreparePairWalks(PairWalks& w, bool paths);
// Marks first (1..npersons) and its ancestors, unless they are marked already.
void MarkPairFirst(PairWalks& w, int first);
// EvaluatePair's answer for second (1..npersons) against the marks of
// w.first; a found one without its code (NamePair gives it).
PairResult FindPairAncestor(PairWalks& w, int second);
// DescentPath's line for the pair just evaluated (r from FindPairAncestor,
// paths prepared), appended to line.
void DescentPathFrom(const PairWalks& w, int second, const PairResult& r, std::vector<int16_t>& line);

}  // namespace relationship
