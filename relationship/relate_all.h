// --relate --all: every relationship of each pair, one line each.
#pragma once

#include <cstdio>
#include <string>

#include "database/record_ids.h"
#include "relationship/all_relationships.h"
#include "relationship/computation.h"
#include "relationship/relate_command.h"

namespace relationship {

// Appends the lines of every relationship of first and second (both in
// 1..npersons): each the answer line --relate gives for that relationship
// (with req.path its own line of descent), then its number, the count of
// relationships, the words, and the partner's ID, name, birth and death
// dates (empty without a partner); after kMaxRelationships lines one more,
// "ID1 ID2 and N more". w has the parent links; walks has been prepared;
// texts, when given, keeps the fields made for the next pairs (AppendAnswer).
void AppendAllAnswers(std::string& out, PairWalks& w, AllWalks& walks, int first, int second,
                      const RelateRequest& req, AnswerTexts* texts = nullptr);

}  // namespace relationship
