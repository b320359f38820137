// Relationships from the command line: the calculator's answers for one pair
// or for a list of pairs, one tab-separated line each, without a screen.
#pragma once

#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/record_ids.h"
#include "relationship/pair_result.h"

namespace relationship {

struct RelateRequest {
  bool fromlist;    // pairs come one a line from the list stream; else id1 and id2
  int id1;          // the one pair's IDs
  int id2;
  int civilrules;   // 0 common law, -1 civil law
  bool path;        // add the line of descent to each answer
  std::string rec1 = "";  // a record ID given instead of id1 (KINFOLIO.CSV's); "" none
  std::string rec2 = "";  // the same for id2
  bool all = false;       // every relationship of each pair, not only the nearest
};

// Opens the NAME file and answers the request on out; a refused pair or list
// line gets a message on err and the others go on. Returns the exit status:
// 0 all answered, 1 a file could not be used, some pair was refused or out
// could not take the answers (said on err). A list stream with a descriptor
// is read through that descriptor, so nothing may have been read from it
// through the stream before.
int RelateCommand(const RelateRequest& req, std::FILE* list, std::FILE* out, std::FILE* err);

// Says on err that a read of the list failed part way, with the system's
// reason: what came before was answered, the rest was not. Returns 1, the
// command's status.
int ListNotRead(std::FILE* err, int error);

// The two IDs of a list line of length bytes, of which text holds the
// first ones (at least 257), or why the line is refused, in the words of
// --relate -'s message.
bool PairOfLine(std::string_view text, size_t length, database::RecordIds& map, int& first, int& second,
                std::string& why);

// An ID as typed: decimal digits only, at most six; false for anything else.
bool ParseId(std::string_view text, int& id);

// The individual a word names, an ID or a record ID (IsRecordId), in the open
// NAME file; map is loaded at the first record ID. False with why, the
// message --relate gives: why the map lacks a record ID, or "ID 70 is not in
// 1..68".
bool FindIndividual(std::string_view word, database::RecordIds& map, int& id, std::string& why);

// Texts of answers kept for the next answers of one run (one civilrules):
// an ancestor's name and dates by its ID, and the code by the second
// individual's sex and the levels, for levels from 0 to kCodeLevels - 1
// generations. Empty until made.
constexpr int kCodeLevels = 32;
struct AnswerTexts {
  std::vector<std::string> ancestors;  // npersons + 2
  std::vector<std::string> codes;      // 2 * kCodeLevels * kCodeLevels
};

// Appends the answer line for first and second (both in 1..npersons) and the
// result r of their search, newline included. Tab separated: the IDs, the
// code, RGL, AGL, the ancestor's ID, name, birth and death dates as the
// calculator panel shows them (blank ones empty), and with path the IDs of
// the line of descent separated by blanks. texts may be null.
void AppendAnswer(std::string& out, int first, int second, PairResult r, int civilrules,
                  const std::vector<int16_t>* path, AnswerTexts* texts);

}  // namespace relationship
