// Command-line relationships.
//
// Each pair is answered as the calculator answers it (EvaluatePair), and the
// fields are the panel's texts without their padding. For a list, the first
// individual's marks are kept while consecutive pairs share it, and every
// walk's marks are undone from its own queue, so a pair costs the walks it
// needs and never a pass over every ID.
#include "relationship/relate_command.h"

#include <charconv>
#include <cstdlib>

#include "database/name_file.h"
#include "database/record_ids.h"
#include "relationship/computation.h"
#include "relationship/descent_path.h"
#include "relationship/display.h"
#include "relationship/pair_result.h"
#include "relationship/relationship_state.h"
#include "shell/console.h"
#include "shell/cp437.h"
#include "shell/shared_block.h"

namespace relationship {

namespace {

using database::db;

// A panel text without its surrounding blanks, as UTF-8.
std::string Field(std::string_view text) {
  size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  return shell::Cp437ToUtf8(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

bool InRange(int id) { return id >= 1 && id <= db.npersons; }

std::string RangeText() { return "is not in 1.." + std::to_string(db.npersons); }

// The marks of one first individual, kept across pairs.
struct Marks {
  int first;                   // the individual marked; 0 none
  std::vector<int16_t> ids;    // the individuals its walk marked
};

// Marks first's ancestors unless they already are marked.
void MarkFirst(Marks& m, int first) {
  if (m.first == first) return;
  for (int16_t id : m.ids) rel.RelMark[id] = 0;
  MarkAncestors(first);
  m.ids.assign(rel.RelQueue.begin(), rel.RelQueue.begin() + rel.queuetail + 1);
  m.first = first;
}

// The pair's answer; the second walk's marks are undone after it.
std::string Answer(Marks& m, int first, int second, const RelateRequest& req, std::vector<int16_t>& via) {
  MarkFirst(m, first);
  std::string line = AnswerLine(first, second, req.civilrules, req.path, via);
  ClearSecondWalk();
  return line;
}

// Splits a list line into its two IDs: blanks, tabs or one comma between
// them, blanks around; a carriage return at the end is ignored.
bool SplitPair(std::string_view line, std::string_view& a, std::string_view& b) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  auto sep = [](char c) { return c == ' ' || c == '\t' || c == ','; };
  std::string_view words[2];
  int n = 0;
  size_t i = 0;
  int commas = 0;
  while (i < line.size()) {
    if (sep(line[i])) {
      if (line[i] == ',') commas++;
      i++;
      continue;
    }
    size_t j = i;
    while (j < line.size() && !sep(line[j])) j++;
    if (n == 2) return false;  // a third word
    words[n++] = line.substr(i, j - i);
    i = j;
  }
  if (n != 2 || commas > 1) return false;
  a = words[0];
  b = words[1];
  return true;
}

bool Blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// A list word that can name an individual: an ID or a record ID.
bool IdWord(std::string_view word) {
  int id;
  return ParseId(word, id) || database::IsRecordId(word);
}

// The ID a list word names; false with why for a record ID the map lacks.
bool TakeId(std::string_view word, database::RecordIds& map, int& id, std::string& why) {
  return ParseId(word, id) || database::FindRecordId(map, word, id, why);
}

}  // namespace

bool ParseId(std::string_view text, int& id) {
  if (text.empty() || text.size() > 6) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  std::from_chars(text.data(), text.data() + text.size(), id);
  return true;
}

std::string AnswerLine(int first, int second, int civilrules, bool path, std::vector<int16_t>& via) {
  const database::NameRecord person = database::ReadIndividual(second);
  PairResult r = EvaluatePair(first, second, person.sex, civilrules);
  std::string line = std::to_string(first) + '\t' + std::to_string(second) + '\t' + Field(r.RelText.substr(0, 12)) +
                     '\t' + std::to_string(r.RGL) + '\t';
  if (r.kind == PairKind::found) {
    const database::NameRecord a = database::ReadIndividual(r.ancestor);
    line += std::to_string(r.AGL) + '\t' + std::to_string(r.ancestor) + '\t' +
            Field(FormatNameGivenFirst(a).substr(0, 26)) + '\t' + Field(FormatDateDMY(a.birthyr, a.birthmd)) + '\t' +
            Field(FormatDateDMY(a.deathyr, a.deathmd));
  } else {
    line += "\t\t\t\t";
  }
  if (path) {
    line += '\t';
    std::vector<int> ids = DescentPath(first, second, r, via);
    for (size_t i = 0; i < ids.size(); i++) line += (i ? " " : "") + std::to_string(ids[i]);
  }
  return line + '\n';
}

int RelateCommand(const RelateRequest& req, std::FILE* list, std::FILE* out, std::FILE* err) {
  int first = req.id1, second = req.id2;
  database::OpenNameFile();
  if (!db.fileok) return 1;
  if (db.npersons == 0) {
    std::fprintf(err, "kintally: No Individuals in Family File ...\n");
    return 1;
  }
  CreateRelMarks();
  std::vector<int16_t> via(req.path ? db.npersons + 2 : 0, 0);
  Marks marks{0, {}};
  database::RecordIds map;
  if (!req.fromlist) {
    std::string why;
    if ((!req.rec1.empty() && !database::FindRecordId(map, req.rec1, first, why)) ||
        (!req.rec2.empty() && !database::FindRecordId(map, req.rec2, second, why))) {
      std::fprintf(err, "kintally: %s\n", why.c_str());
      return 1;
    }
    for (int id : {first, second})
      if (!InRange(id)) {
        std::fprintf(err, "kintally: ID %d %s\n", id, RangeText().c_str());
        return 1;
      }
    std::string line = Answer(marks, first, second, req, via);
    std::fwrite(line.data(), 1, line.size(), out);
    return 0;
  }
  int status = 0;
  char* buf = nullptr;
  size_t cap = 0;
  long number = 0;
  ssize_t got;
  while ((got = getline(&buf, &cap, list)) >= 0) {
    number++;
    std::string_view text(buf, static_cast<size_t>(got));
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (Blank(text)) continue;
    std::string_view a, b;
    std::string why;
    if (!SplitPair(text, a, b) || !IdWord(a) || !IdWord(b))
      why = "not a pair of IDs: \"" + shell::ShownText(text) + "\"";
    else if (!TakeId(a, map, first, why) || !TakeId(b, map, second, why)) {
      // why names the record ID and the map
    } else if (!InRange(first))
      why = "ID " + std::to_string(first) + " " + RangeText();
    else if (!InRange(second))
      why = "ID " + std::to_string(second) + " " + RangeText();
    if (!why.empty()) {
      std::fflush(out);  // the answers so far come before the message
      std::fprintf(err, "kintally: line %ld: %s\n", number, why.c_str());
      status = 1;
      continue;
    }
    std::string line = Answer(marks, first, second, req, via);
    std::fwrite(line.data(), 1, line.size(), out);
  }
  std::free(buf);
  return status;
}

}  // namespace relationship
