// Every way two individuals are related: one relationship per lowest common
// ancestor (a common ancestor that is no ancestor of another common
// ancestor), the calculator's own answer first, the others nearest first.
#pragma once

#include <cstdint>
#include <vector>

#include "relationship/pair_result.h"

namespace relationship {

// Relationships listed for one pair at most; the rest are only counted.
constexpr int kMaxRelationships = 100;

struct Relationship {
  int16_t ancestor;  // the common ancestor
  int16_t partner;   // the other parent of a couple at the same distances; 0 none
  int16_t AGL;       // minus the generations from the first individual up to the ancestor
  int16_t SavedD2;   // the generations from the second individual up to it
};

struct Relationships {
  PairKind kind;                   // as the calculator's answer
  std::vector<Relationship> list;  // found only: at most kMaxRelationships
  int more;                        // found beyond the list
};

// Scratch for the walks, by ID, kept from pair to pair.
struct AllWalks {
  std::vector<int16_t> father, mother;    // parent links, 0 for none or for one outside 1..npersons
  std::vector<uint32_t> seen1, seen2;     // equal to stamp: reached from the first, the second individual
  std::vector<uint32_t> above, lowest;    // equal to stamp: above a common ancestor; a lowest one
  std::vector<int16_t> dist1, dist2;      // generations up from each individual
  std::vector<int16_t> via1, via2;        // the child each was first reached from
  std::vector<int16_t> partner;           // with lowest: the couple's other parent, or 0
  std::vector<int16_t> order1, order2;    // the walks' breadth-first orders
  std::vector<int16_t> queue;
  uint32_t stamp;
};

// The parent links packed from the open NAME file, no walks yet.
void PrepareAllWalks(AllWalks& w);

// Every relationship of first and second (both in 1..npersons), given the
// calculator's answer for them (today): its relationship is the first one,
// whether or not its ancestor is a lowest one; the others follow by the sum of
// the two distances, then the first individual's distance, then the
// ancestor's ID. A father and mother of one individual who are both lowest
// common ancestors at the same distances make one relationship, the
// calculator's ancestor or else the father named first. Time and memory grow
// with the two ancestries only; a loop of parent links is walked once.
Relationships AllRelationships(AllWalks& w, int first, int second, const PairResult& today);

// The line of descent of one relationship from the last AllRelationships:
// first, up to the ancestor, down to second, each individual once.
std::vector<int> RelationshipLine(const AllWalks& w, int first, int second, const Relationship& r);
// The same as its two halves, each running down from the ancestor.
void RelationshipLines(const AllWalks& w, int first, int second, const Relationship& r, std::vector<int>& tofirst,
                       std::vector<int>& tosecond);

}  // namespace relationship
