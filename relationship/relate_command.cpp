// Command-line relationships.
//
// Each pair is answered as the calculator answers it, by the walks made for
// many pairs (PairWalks: the same visiting order, no keyboard), and the fields
// are the panel's texts without their padding. A list is taken in windows of
// up to kWindow lines: the pairs of a window are answered grouped by their
// first individual, so that each first individual's ancestry is marked once
// per window, and the answers and messages are then written in the order of
// the lines. A window is answered early when the input pauses, so a list
// typed or piped line by line is answered as it comes.
//
// Lines are read through a buffer of fixed size, and of a line only what can
// still make it a pair is kept, so a line of any length costs no more memory
// than a short one.
#include "relationship/relate_command.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "database/name_file.h"
#include "database/record_ids.h"
#include "relationship/computation.h"
#include "relationship/descent_path.h"
#include "relationship/display.h"
#include "relationship/names.h"
#include "relationship/pair_result.h"
#include "relationship/relate_all.h"
#include "shell/cp437.h"
#include "shell/shared_block.h"
#include "shell/standard_output.h"

namespace relationship {

namespace {

using database::db;

constexpr size_t kWindow = size_t{1} << 17;     // lines answered together at most
constexpr size_t kMessageBytes = size_t{1} << 22;  // refusals kept for a window at most
constexpr size_t kPathIds = size_t{1} << 22;    // IDs of the window's lines of descent kept at most
constexpr size_t kOutBytes = size_t{1} << 16;   // answers collected before they are written
constexpr size_t kChunk = size_t{1} << 16;      // bytes read at a time
constexpr size_t kShownBytes = 80;              // of a refused line, shown in its message
constexpr size_t kPairBytes = 256;              // of a line's squeezed text, kept for parsing

// A panel text without its surrounding blanks, as UTF-8 (ASCII as it is).
std::string Field(std::string_view text) {
  size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  text = text.substr(a, text.find_last_not_of(' ') - a + 1);
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(text);
  return shell::Cp437ToUtf8(text);
}

bool InRange(int id) { return id >= 1 && id <= db.npersons; }

std::string RangeText() { return "is not in 1.." + std::to_string(db.npersons); }

void AppendNumber(std::string& out, int v) {
  char digits[12];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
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

// What a list word names: 1 an ID (then in id), 2 a record ID, 0 neither.
int IdWord(std::string_view word, int& id) {
  if (ParseId(word, id)) return 1;
  return database::IsRecordId(word) ? 2 : 0;
}

// The ID a word of that kind names; false with why for a record ID the map lacks.
bool TakeId(int kind, std::string_view word, database::RecordIds& map, int& id, std::string& why) {
  return kind == 1 || database::FindRecordId(map, word, id, why);
}

// One line of the list as far as it is kept.
struct ListLine {
  char shown[kShownBytes + 1];  // its first bytes
  size_t shownsize;
  char pair[kPairBytes + 1];    // the line with each run of blanks and tabs as one blank
  size_t pairsize;              // kPairBytes + 1: longer than any pair
  size_t length;                // its bytes, without the line end
  bool nonblank;                // it holds a byte other than blank, tab and carriage return
  bool started;                 // some of it was read
};

struct ListReader {
  std::FILE* file;        // the list
  int fd;                 // its descriptor, read directly; -1 for a stream without one
  std::vector<char> buf;  // kChunk bytes
  size_t at, end;         // the bytes of buf not yet taken
  bool eof;               // the list has ended
  ListLine line;          // the line being read
  int error;              // the system's error when a read failed, which ends the list; 0 when none did
};

// Appends bytes of the line being read.
void TakeBytes(ListLine& line, const char* p, size_t n) {
  line.started = true;
  line.length += n;
  const size_t shown = std::min(n, sizeof line.shown - line.shownsize);
  std::memcpy(line.shown + line.shownsize, p, shown);
  line.shownsize += shown;
  size_t i = 0;
  for (; i < n && line.pairsize <= kPairBytes; i++) {
    char c = p[i];
    if (c != ' ' && c != '\t' && c != '\r') line.nonblank = true;
    if (c == ' ' || c == '\t') {
      if (line.pairsize > 0 && line.pair[line.pairsize - 1] == ' ') continue;
      c = ' ';
    }
    line.pair[line.pairsize++] = c;
  }
  // Past the kept text only the blank test still needs the bytes.
  for (; i < n && !line.nonblank; i++) line.nonblank = p[i] != ' ' && p[i] != '\t' && p[i] != '\r';
}

enum class Got { line, later, end };

// Reads into the buffer: false at the end of the list. With later, returns
// false without waiting (eof unset) when no input is ready yet.
bool Refill(ListReader& r, bool later, bool& paused) {
  paused = false;
  if (r.fd >= 0) {
    pollfd ready{r.fd, POLLIN, 0};
    if (later && poll(&ready, 1, 0) == 0) {
      paused = true;
      return false;
    }
    ssize_t n;
    do n = read(r.fd, r.buf.data(), r.buf.size());
    while (n < 0 && errno == EINTR);
    r.at = 0;
    r.end = n > 0 ? static_cast<size_t>(n) : 0;
    if (n < 0) r.error = errno;
  } else {
    r.at = 0;
    r.end = std::fread(r.buf.data(), 1, r.buf.size(), r.file);
    if (r.end == 0 && std::ferror(r.file)) r.error = errno ? errno : EIO;
  }
  r.eof = r.end == 0;
  return !r.eof;
}

// The next line into r.line (reset by the caller once used). With later set,
// Got::later instead of waiting for input that is not there yet.
Got NextLine(ListReader& r, bool later) {
  for (;;) {
    if (r.at == r.end) {
      bool paused = false;
      if (!r.eof && !Refill(r, later, paused) && paused) return Got::later;
      if (r.eof) return r.line.started ? Got::line : Got::end;
    }
    const char* p = r.buf.data() + r.at;
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', r.end - r.at));
    const size_t n = nl ? static_cast<size_t>(nl - p) : r.end - r.at;
    TakeBytes(r.line, p, n);
    r.line.started = true;
    r.at += n + (nl ? 1 : 0);
    if (nl) return Got::line;
  }
}

// A line of the window: a pair to answer, or a refusal.
struct Pending {
  long number;      // line number
  int16_t first;    // 0 for a refused line
  int16_t second;
  PairKind kind;
  int16_t AGL;
  int16_t SavedD2;
  int16_t ancestor;
  uint32_t at;      // refusal: its message in Window::messages; pair: its path in Window::paths
  uint32_t count;   // the message's bytes, or the path's IDs (kLaterPath: made when written)
};

constexpr uint32_t kLaterPath = UINT32_MAX;

// A pair of the window to walk: its IDs and where its line is.
struct Job {
  int16_t first;
  int16_t second;
  uint32_t line;
};

struct Window {
  std::vector<Pending> lines;
  std::string messages;         // the refusals' texts, one after the other
  std::vector<int16_t> paths;   // the lines of descent, one after the other
  std::vector<Job> order;       // the pairs by first individual
  std::vector<uint32_t> count;  // by ID: lines with that first individual, then where they start
  std::string out;              // answers not yet written
  std::vector<int16_t> via;     // DescentPath's scratch, for a path made when written
  AnswerTexts texts;            // the fields made so far
};

PairResult ResultOf(const Pending& p) {
  if (p.kind == PairKind::same) return PairResult{PairKind::same, 0, 0, 0, 0, "Same Person    "};
  if (p.kind == PairKind::unrelated) return PairResult{PairKind::unrelated, 0, 0, 0, 0, "No Relation    "};
  return PairResult{PairKind::found, p.AGL, 0, p.SavedD2, p.ancestor, {}};
}

// The walks for every pair of the window, grouped by first individual.
void WalkWindow(PairWalks& w, Window& win) {
  std::fill(win.count.begin(), win.count.end(), 0);
  for (const Pending& p : win.lines) win.count[p.first]++;
  uint32_t start = 0;
  for (uint32_t& c : win.count) start += std::exchange(c, start);
  win.order.resize(win.lines.size());
  for (uint32_t i = 0; i < win.lines.size(); i++)
    win.order[win.count[win.lines[i].first]++] = Job{win.lines[i].first, win.lines[i].second, i};
  for (const Job& job : win.order) {
    if (job.first == 0) continue;
    Pending& p = win.lines[job.line];
    MarkPairFirst(w, job.first);
    const PairResult r = FindPairAncestor(w, job.second);
    p.kind = r.kind;
    p.AGL = r.AGL;
    p.SavedD2 = r.SavedD2;
    p.ancestor = r.ancestor;
    if (!w.paths) continue;
    const size_t at = win.paths.size();
    DescentPathFrom(w, job.second, r, win.paths);
    p.at = static_cast<uint32_t>(at);
    p.count = static_cast<uint32_t>(win.paths.size() - at);
    if (win.paths.size() > kPathIds) {  // no room: the path is made again when it is written
      win.paths.resize(at);
      p.count = kLaterPath;
    }
  }
}

// Writes what is collected; true while out takes it.
bool WriteOut(std::string& text, std::FILE* out) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), out);
  text.clear();
  return !std::ferror(out);
}

// The window's answers and messages in the order of their lines; false when
// out could not take them.
bool WriteWindow(const RelateRequest& req, Window& win, std::FILE* out, std::FILE* err) {
  std::vector<int16_t> path;
  for (const Pending& p : win.lines) {
    if (p.first == 0) {
      if (!WriteOut(win.out, out) || std::fflush(out) != 0) return false;  // the answers so far come first
      std::fprintf(err, "kintally: line %ld: %.*s\n", p.number, static_cast<int>(p.count), win.messages.data() + p.at);
      continue;
    }
    const PairResult r = ResultOf(p);
    const std::vector<int16_t>* ids = nullptr;
    if (req.path) {
      if (p.count == kLaterPath) {
        if (win.via.empty()) win.via.assign(static_cast<size_t>(db.npersons) + 2, 0);
        path.clear();
        for (int id : DescentPath(p.first, p.second, r, win.via)) path.push_back(static_cast<int16_t>(id));
      } else {
        path.assign(win.paths.begin() + p.at, win.paths.begin() + p.at + p.count);
      }
      ids = &path;
    }
    AppendAnswer(win.out, p.first, p.second, r, req.civilrules, ids, &win.texts);
    if (win.out.size() >= kOutBytes && !WriteOut(win.out, out)) return false;
  }
  win.lines.clear();
  win.messages.clear();
  win.paths.clear();
  return WriteOut(win.out, out);
}

// The list line just read into the window, or its refusal.
void TakeLine(ListLine& line, long number, Window& win, database::RecordIds& map) {
  int first = 0, second = 0;
  std::string why;
  std::string_view a, b;
  int kinda = 0, kindb = 0;
  if (line.pairsize <= kPairBytes && SplitPair(std::string_view(line.pair, line.pairsize), a, b)) {
    kinda = IdWord(a, first);
    kindb = IdWord(b, second);
  }
  if (kinda == 0 || kindb == 0) {
    why = "not a pair of IDs: \"" + shell::ShownText(std::string_view(line.shown, std::min(line.shownsize, kShownBytes))) + "\"";
    if (line.length > kShownBytes) why += " (" + std::to_string(line.length) + " bytes, cut to 80)";
  } else if (!TakeId(kinda, a, map, first, why) || !TakeId(kindb, b, map, second, why)) {
    // why names the record ID and the map
  } else if (!InRange(first)) {
    why = "ID " + std::to_string(first) + " " + RangeText();
  } else if (!InRange(second)) {
    why = "ID " + std::to_string(second) + " " + RangeText();
  }
  Pending p{number, static_cast<int16_t>(first), static_cast<int16_t>(second), PairKind::unrelated, 0, 0, 0, 0, 0};
  if (!why.empty()) {
    p.first = p.second = 0;
    p.at = static_cast<uint32_t>(win.messages.size());
    p.count = static_cast<uint32_t>(why.size());
    win.messages += why;
  }
  win.lines.push_back(p);
}

// The list: each line answered, or refused on err. Returns the exit status.
}  // namespace

int ListNotRead(std::FILE* err, int error) {
  std::fprintf(err, "kintally: the list of pairs could not be read to its end: %s\n", std::strerror(error));
  return 1;
}

namespace {

int RelateList(const RelateRequest& req, PairWalks& w, database::RecordIds& map, std::FILE* list, std::FILE* out,
               std::FILE* err) {
  ListReader r{list, fileno(list), std::vector<char>(kChunk), 0, 0, false, {}, 0};
  Window win;
  win.lines.reserve(8192);  // grown as a long list needs, so that a short one costs little
  win.out.reserve(kOutBytes + 4096);
  win.count.assign(static_cast<size_t>(db.npersons) + 2, 0);
  win.texts.ancestors.resize(static_cast<size_t>(db.npersons) + 2);
  win.texts.codes.resize(2 * kCodeLevels * kCodeLevels);
  int status = 0;
  long number = 0;
  bool written = true;
  for (;;) {
    const Got got = NextLine(r, !win.lines.empty());
    if (got == Got::later) {  // the input pauses: answer what came so far
      WalkWindow(w, win);
      written = WriteWindow(req, win, out, err) && std::fflush(out) == 0;
      if (!written) break;
      continue;
    }
    if (got == Got::end) break;
    number++;
    if (r.line.nonblank) {
      TakeLine(r.line, number, win, map);
      if (win.lines.back().first == 0) status = 1;
    }
    r.line.shownsize = r.line.pairsize = r.line.length = 0;
    r.line.nonblank = r.line.started = false;
    if (win.lines.size() >= kWindow || win.messages.size() >= kMessageBytes) {
      WalkWindow(w, win);
      written = WriteWindow(req, win, out, err);
      if (!written) break;
    }
  }
  if (written) {
    WalkWindow(w, win);
    written = WriteWindow(req, win, out, err);
  }
  if (std::fflush(out) != 0 || !written) {
    shell::SayNotWritten(err, "kintally", "the answers could not be written", errno, fileno(out) == 1);
    return 1;
  }
  if (r.error != 0) return ListNotRead(err, r.error);
  return status;
}

// --relate - --all: every relationship of each pair, the list read as
// RelateList reads it; the answers are written when the input pauses, when
// they fill kOutBytes, before a refusal and at the end, so that a line fed
// alone is answered at once and a long list costs no write a line.
int RelateAllList(const RelateRequest& req, PairWalks& w, database::RecordIds& map, std::FILE* list,
                  std::FILE* out, std::FILE* err) {
  ListReader r{list, fileno(list), std::vector<char>(kChunk), 0, 0, false, {}, 0};
  AllWalks walks;
  PrepareAllWalks(walks);
  AnswerTexts texts;
  texts.ancestors.resize(static_cast<size_t>(db.npersons) + 2);
  texts.codes.resize(2 * kCodeLevels * kCodeLevels);
  std::string answers;
  answers.reserve(kOutBytes + 4096);
  Window win;  // one line's parse at a time
  int status = 0;
  long number = 0;
  auto written = [&]() {
    const bool ok = std::fwrite(answers.data(), 1, answers.size(), out) == answers.size() && std::fflush(out) == 0;
    answers.clear();
    return ok;
  };
  bool ok = true;
  for (;;) {
    const Got got = NextLine(r, !answers.empty());
    if (got == Got::later) {  // the input pauses: answer what came so far
      if (!(ok = written())) break;
      continue;
    }
    if (got == Got::end) break;
    number++;
    if (r.line.nonblank) {
      win.lines.clear();
      win.messages.clear();
      TakeLine(r.line, number, win, map);
      const Pending& p = win.lines.back();
      if (p.first == 0) {
        if (!(ok = written())) break;  // the answers before it come first
        std::fprintf(err, "kintally: line %ld: %s\n", number, win.messages.c_str());
        status = 1;
      } else {
        AppendAllAnswers(answers, w, walks, p.first, p.second, req, &texts);
        if (answers.size() >= kOutBytes && !(ok = written())) break;
      }
    }
    r.line.shownsize = r.line.pairsize = r.line.length = 0;
    r.line.nonblank = r.line.started = false;
  }
  if (!ok || !written()) {
    shell::SayNotWritten(err, "kintally", "the answers could not be written", errno, fileno(out) == 1);
    return 1;
  }
  if (r.error != 0) return ListNotRead(err, r.error);
  return status;
}

}  // namespace

bool PairOfLine(std::string_view text, size_t length, database::RecordIds& map, int& first, int& second,
                std::string& why) {
  ListLine line{};
  TakeBytes(line, text.data(), text.size());
  line.length = length;
  Window win;
  TakeLine(line, 0, win, map);
  first = win.lines.back().first;
  second = win.lines.back().second;
  why = win.messages;
  return why.empty();
}

bool ParseId(std::string_view text, int& id) {
  if (text.empty() || text.size() > 6) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  id = v;
  return true;
}

bool FindIndividual(std::string_view word, database::RecordIds& map, int& id, std::string& why) {
  if (!ParseId(word, id) && !database::FindRecordId(map, word, id, why)) return false;
  if (InRange(id)) return true;
  why = "ID " + std::to_string(id) + " " + RangeText();
  return false;
}

void AppendAnswer(std::string& out, int first, int second, PairResult r, int civilrules,
                  const std::vector<int16_t>* path, AnswerTexts* texts) {
  char numbers[64];  // the short fields, collected before they are appended
  char* end = numbers;
  auto number = [&end](int v) { end = std::to_chars(end, end + 11, v).ptr; };  // 11: "-2147483648"
  number(first);
  *end++ = '\t';
  number(second);
  *end++ = '\t';
  out.append(numbers, static_cast<size_t>(end - numbers));
  end = numbers;
  if (r.kind == PairKind::found) {
    const char sex = database::ReadIndividual(second).sex;
    // The code once per level pair and sex, for levels a list meets.
    const bool kept = texts && r.AGL > -kCodeLevels && r.AGL <= 0 && r.SavedD2 >= 0 && r.SavedD2 < kCodeLevels;
    std::string made;
    std::string& code =
        kept ? texts->codes[(static_cast<size_t>(sex == 'M') * kCodeLevels + static_cast<size_t>(-r.AGL)) * kCodeLevels +
                            static_cast<size_t>(r.SavedD2)]
             : made;
    if (code.empty()) {
      NamePair(r, sex, civilrules);
      code = Field(std::string_view(r.RelText).substr(0, 12)) + '\t';
    }
    out += code;
    number(r.SavedD2 + r.AGL);
    *end++ = '\t';
    number(r.AGL);
    *end++ = '\t';
    number(r.ancestor);
    out.append(numbers, static_cast<size_t>(end - numbers));
    std::string single;
    std::string& fields = texts ? texts->ancestors[r.ancestor] : single;
    if (fields.empty()) {  // the name and dates once per ancestor
      const database::NameRecord a = database::ReadIndividual(r.ancestor);
      fields = '\t' + Field(FormatNameGivenFirst(a).substr(0, 26)) + '\t' + Field(FormatDateDMY(a.birthyr, a.birthmd)) +
               '\t' + Field(FormatDateDMY(a.deathyr, a.deathmd));
    }
    out += fields;
  } else {
    out += Field(std::string_view(r.RelText).substr(0, 12));
    out += "\t0\t\t\t\t\t";
  }
  if (path) {
    out += '\t';
    for (size_t i = 0; i < path->size(); i++) {
      if (i) out += ' ';
      AppendNumber(out, (*path)[i]);
    }
  }
  out += '\n';
}

int RelateCommand(const RelateRequest& req, std::FILE* list, std::FILE* out, std::FILE* err) {
  database::OpenNameFile();
  if (!db.fileok) return 1;
  if (db.npersons == 0) {
    std::fprintf(err, "kintally: No Individuals in Family File ...\n");
    return 1;
  }
  PairWalks w{};
  PreparePairWalks(w, req.path);
  database::RecordIds map;  // read at the first record ID only
  if (req.fromlist && req.all) return RelateAllList(req, w, map, list, out, err);
  if (req.fromlist) return RelateList(req, w, map, list, out, err);
  int first = req.id1, second = req.id2;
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
  std::string line;
  if (req.all) {
    AllWalks walks;
    PrepareAllWalks(walks);
    AppendAllAnswers(line, w, walks, first, second, req);
  } else {
    MarkPairFirst(w, first);
    const PairResult r = FindPairAncestor(w, second);
    std::vector<int16_t> path;
    if (req.path) DescentPathFrom(w, second, r, path);
    AppendAnswer(line, first, second, r, req.civilrules, req.path ? &path : nullptr, nullptr);
  }
  if (!WriteOut(line, out) || std::fflush(out) != 0) {
    shell::SayNotWritten(err, "kintally", "the answers could not be written", errno, fileno(out) == 1);
    return 1;
  }
  return 0;
}

}  // namespace relationship
