// The relationship chart: one self-contained HTML page (UTF-8, inline CSS and
// SVG, no script, nothing fetched, print CSS) that draws how two individuals
// are related: the common ancestor (or couple) at the top, the two lines of
// descent as two columns of boxes joined by lines down to the two
// individuals, each box with the name, years and the person's relationship
// to the first individual in words. ChartPage is a pure function of a
// RelationshipChart; ChartOf fills one from the NAME file.
#pragma once

#include <string>
#include <vector>

#include "relationship/relate_command.h"

namespace relationship {

struct ChartBox {
  int id;
  std::string name;   // CP437, given names first
  std::string years;  // "1802-1871", "1830-", "" when neither is recorded
  std::string words;  // what the person is to the first individual along this chart
};

struct ChartOne {
  std::string words;              // the pair's relationship in words
  std::string code;               // its code, as --relate gives it
  std::vector<ChartBox> top;      // the ancestor, and the partner of a couple
  std::vector<ChartBox> tofirst;  // from the ancestor's child down to the first individual
  std::vector<ChartBox> tosecond; // the same down to the second
  bool firsttop, secondtop;       // the first (second) individual is the ancestor itself
};

struct RelationshipChart {
  PairKind kind;
  ChartBox first, second;         // their words: "first individual", and the pair's words
  bool civil;                     // the words and codes count under civil law
  std::vector<ChartOne> charts;   // found only: one per relationship, the calculator's first
  int count;                      // the relationships of the pair, also those not drawn
};

// The chart of req's pair (IDs or record IDs, req.all for every
// relationship, req.civilrules), from the NAME file, which is opened. False
// with why for a file that cannot be used (its message already shown) or a
// pair refused as --relate refuses it.
bool ChartOf(const RelateRequest& req, RelationshipChart& chart, std::string& why);

// The whole HTML document.
std::string ChartPage(const RelationshipChart& c);

}  // namespace relationship
