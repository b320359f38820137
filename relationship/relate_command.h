// Relationships from the command line: the calculator's answers for one pair
// or for a list of pairs, one tab-separated line each, without a screen.
#pragma once

#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace relationship {

struct RelateRequest {
  bool fromlist;    // pairs come one a line from the list stream; else id1 and id2
  int id1;          // the one pair's IDs
  int id2;
  int civilrules;   // 0 common law, -1 civil law
  bool path;        // add the line of descent to each answer
  std::string rec1 = "";  // a record ID given instead of id1 (KINFOLIO.CSV's); "" none
  std::string rec2 = "";  // the same for id2
};

// Opens the NAME file and answers the request on out; a refused pair or list
// line gets a message on err and the others go on. Returns the exit status:
// 0 all answered, 1 a file could not be used or some pair was refused.
int RelateCommand(const RelateRequest& req, std::FILE* list, std::FILE* out, std::FILE* err);

// An ID as typed: decimal digits only, at most six; false for anything else.
bool ParseId(std::string_view text, int& id);

// The answer line for first and second (both in 1..npersons), newline
// included; marks of first must be in place and no negative marks left. Tab
// separated: the IDs, the code, RGL, AGL, the ancestor's ID, name, birth and
// death dates as the calculator panel shows them (blank ones empty), and with
// path the IDs of the line of descent separated by blanks. via is the
// path's scratch (npersons + 2 zeros) when path is set.
std::string AnswerLine(int first, int second, int civilrules, bool path, std::vector<int16_t>& via);

}  // namespace relationship
