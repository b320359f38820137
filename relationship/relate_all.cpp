// Command-line lists of all relationships.
//
// A pair's answers come from AllRelationships; each line is made by the same
// AppendAnswer as a plain --relate line, so that the first line of a pair
// holds exactly the fields --relate gives, and the added fields follow them.
#include "relationship/relate_all.h"

#include <string_view>
#include <vector>

#include "database/name_file.h"
#include "relationship/display.h"
#include "relationship/relationship_words.h"
#include "shell/cp437.h"

namespace relationship {

namespace {

// A text without the blanks around it, as UTF-8.
std::string Trimmed(std::string_view text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  return shell::Cp437ToUtf8(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

// "\tID\tname\tbirth\tdeath" of a partner, as the ancestor's fields read; empty fields for none.
std::string PartnerFields(int id) {
  if (id == 0) return "\t\t\t\t";
  const database::NameRecord p = database::ReadIndividual(id);
  return '\t' + std::to_string(id) + '\t' + Trimmed(FormatNameGivenFirst(p).substr(0, 26)) + '\t' +
         Trimmed(FormatDateDMY(p.birthyr, p.birthmd)) + '\t' + Trimmed(FormatDateDMY(p.deathyr, p.deathmd));
}

// One answer line for relationship r (number k of count), its line of descent given with path.
void AppendOne(std::string& out, int first, int second, const PairResult& r, int civilrules,
               const std::vector<int16_t>* path, int k, int count, int16_t partner, AnswerTexts* texts) {
  AppendAnswer(out, first, second, r, civilrules, path, texts);
  out.pop_back();  // its newline
  std::string words;
  if (r.kind == PairKind::same)
    words = RelationshipWords(0, 0, ' ', civilrules);
  else if (r.kind == PairKind::unrelated)
    words = kNoRelationWords;
  else
    words = RelationshipWords(r.AGL, r.SavedD2 + r.AGL, database::ReadIndividual(second).sex, civilrules);
  out += '\t' + std::to_string(k) + '\t' + std::to_string(count) + '\t' + words + PartnerFields(partner) + '\n';
}

}  // namespace

void AppendAllAnswers(std::string& out, PairWalks& w, AllWalks& walks, int first, int second,
                      const RelateRequest& req, AnswerTexts* texts) {
  MarkPairFirst(w, first);
  const PairResult today = FindPairAncestor(w, second);
  std::vector<int16_t> path;
  if (req.path) DescentPathFrom(w, second, today, path);
  const Relationships all = AllRelationships(walks, first, second, today);
  if (all.list.empty()) {
    AppendOne(out, first, second, today, req.civilrules, req.path ? &path : nullptr, 1, 1, 0, texts);
    return;
  }
  const int count = static_cast<int>(all.list.size()) + all.more;
  for (size_t i = 0; i < all.list.size(); i++) {
    const Relationship& x = all.list[i];
    const PairResult r{PairKind::found, x.AGL, 0, x.SavedD2, x.ancestor, {}};
    if (i > 0 && req.path) {
      path.clear();
      for (int id : RelationshipLine(walks, first, second, x)) path.push_back(static_cast<int16_t>(id));
    }
    AppendOne(out, first, second, r, req.civilrules, req.path ? &path : nullptr, static_cast<int>(i) + 1, count,
              x.partner, texts);
  }
  if (all.more > 0)
    out += std::to_string(first) + '\t' + std::to_string(second) + "\tand " + std::to_string(all.more) + " more\n";
}

}  // namespace relationship
