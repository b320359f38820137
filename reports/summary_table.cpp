// The Surname, Descendant and Ancestor summaries: their heading, group lines,
// head-of-family lines and Total line.
//
// A group is a run of visited individuals with one key (a surname, or an
// RGL); its label goes into linebuf when it starts and is printed with the
// group's statistics, or on a line of its own before its first head line.
//
// The heading's column groups and their widths:
//   "   Surname      SNDX " or "GENLEVEL "  then spare
//   "  NOP"                                 countheads
//   "   #M   #F  TOT# "                     then gap
//   "   BP"                                 showplaces
//   " BY>0 LOBY HIBY "                      then gap
//   "  MAR #MAR"                            marstats
//   "   MP"                                 marstats and showplaces
//   " MY>0 LOMY HIMY "                      marstats, then gap
//   " DY>0"
//   "   DP"                                 showplaces
//   " DY<9 LODY HIDY"
// Their lengths add up to the table's fixed width (74 or 62, +5 with
// countheads, +10 with showplaces, +26 with marstats, +5 with both).
//
// Every value of a group line is right-aligned in 4 columns and ends under the
// last character of its heading word. A column whose widest value (its total)
// has more digits is that much wider, the blanks going in before its heading
// word, so every number is whole; the plan measures the totals first, only
// when one could reach 10,000, and only those (MeasureSummary). A count of 0
// (and the years of an empty count) stays blank, except TOT#; "*" after TOT#
// marks a group with individuals of neither sex.
#include "reports/summary_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "database/bytes.h"
#include "database/index_file.h"
#include "database/misc_file.h"
#include "options/option_string.h"
#include "pages/page_engine.h"
#include "relationship/display.h"
#include "relationship/relationship_state.h"
#include "relationship/relative_index.h"
#include "reports/report_render.h"
#include "reports/report_values.h"
#include "shell/run_state.h"
#include "shell/soundex.h"

namespace reports {

using pages::PutLineNumber;
using pages::PutLineText;

SummaryState summary;

void ResetSummaryTable() { summary = SummaryState{}; }

using Shown = bool (*)(const options::OptionState&);
constexpr Shown kAlways = [](const options::OptionState&) { return true; };

// A value under a heading word: right-aligned in 4 columns ending under the
// word's last character, shown when the count named by when is above 0
// (always when there is none).
struct HeadingWord {
  const char* word;
  int32_t SummaryCounts::*value;
  int32_t SummaryCounts::*when;
};

struct HeadingPart {
  const char* text;        // column heading text
  Shown shown;             // whether the options in force show it
  bool gapafter;           // gap columns follow it
  HeadingWord words[3];    // the values under its words, in order
};
using C = SummaryCounts;
constexpr HeadingPart kHeadingParts[] = {
    {.text = "  NOP",
     .shown = [](const options::OptionState& o) { return o.countheads != 0; },
     .gapafter = false,
     .words = {{"NOP", &C::nop, &C::nop}}},
    {.text = "   #M   #F  TOT# ",
     .shown = kAlways,
     .gapafter = true,
     .words = {{"#M", &C::nm, &C::nm}, {"#F", &C::nf, &C::nf}, {"TOT#", &C::tot, nullptr}}},
    {.text = "   BP",
     .shown = [](const options::OptionState& o) { return o.showplaces != 0; },
     .gapafter = false,
     .words = {{"BP", &C::bp, &C::bp}}},
    {.text = " BY>0 LOBY HIBY ",
     .shown = kAlways,
     .gapafter = true,
     .words = {{"BY>0", &C::by, &C::by}, {"LOBY", &C::loby, &C::by}, {"HIBY", &C::hiby, &C::by}}},
    {.text = "  MAR #MAR",
     .shown = [](const options::OptionState& o) { return o.marstats != 0; },
     .gapafter = false,
     .words = {{"MAR", &C::mar, &C::mar}, {"#MAR", &C::nmar, &C::mar}}},
    {.text = "   MP",
     .shown = [](const options::OptionState& o) { return o.marstats && o.showplaces; },
     .gapafter = false,
     .words = {{"MP", &C::mp, &C::mp}}},
    {.text = " MY>0 LOMY HIMY ",
     .shown = [](const options::OptionState& o) { return o.marstats != 0; },
     .gapafter = true,
     .words = {{"MY>0", &C::my, &C::my}, {"LOMY", &C::lomy, &C::my}, {"HIMY", &C::himy, &C::my}}},
    {.text = " DY>0",
     .shown = kAlways,
     .gapafter = false,
     .words = {{"DY>0", &C::dy, &C::dy}}},
    {.text = "   DP",
     .shown = [](const options::OptionState& o) { return o.showplaces != 0; },
     .gapafter = false,
     .words = {{"DP", &C::dp, &C::dp}}},
    {.text = " DY<9 LODY HIDY",
     .shown = kAlways,
     .gapafter = false,
     .words = {{"DY<9", &C::dy9, &C::dy9}, {"LODY", &C::lody, &C::dy9}, {"HIDY", &C::hidy, &C::dy9}}},
};

constexpr int kNoLowYear = 9999;  // lowest years start here, highest at 0

static bool SurnameReport() { return pages::page.reportkind == "Surname"; }

static const char* FirstColumn() { return SurnameReport() ? "   Surname      SNDX " : "GENLEVEL "; }

constexpr int kValueWidth = 4;  // the columns of a value under its heading word

// The columns of the values under w: 4, or the digits of the measured total.
static int ValueWidth(const HeadingWord& w, const SummaryCounts& widest) {
  if (!w.value) return kValueWidth;
  return std::max(kValueWidth, static_cast<int>(shell::NumText(widest.*w.value).size()));
}

// A heading part's text with the blanks its widened values need, each before
// the blanks that lead to its word.
static std::string WidenedText(const HeadingPart& h, const SummaryCounts& widest) {
  std::string text(h.text);
  size_t from = 0;
  for (const HeadingWord& w : h.words) {
    if (!w.word) break;
    text.insert(from, static_cast<size_t>(ValueWidth(w, widest) - kValueWidth), ' ');
    from = text.find(w.word, from) + std::string_view(w.word).size();
  }
  return text;
}

int SummaryFixedWidth(const SummaryCounts& widest) {
  int width = static_cast<int>(std::string_view(FirstColumn()).size());
  for (const HeadingPart& h : kHeadingParts)
    if (h.shown(options::opt)) width += static_cast<int>(WidenedText(h, widest).size());
  return width;
}

void BuildSummaryHeading(const SummaryCounts& widest) {
  const options::OptionState& o = options::opt;
  int spare = o.pagewidth - o.inmargin - o.outmargin - pages::page.bodywidth;
  int g = o.marstats ? 4 : 3;
  int gap = spare / g;
  spare -= (g - 1) * gap;
  // A page narrower than the table gives no extra columns; a small shortfall
  // truncates gap to 0 but leaves spare negative, which would shift every
  // column to the left.
  if (gap < 0 || spare < 0) gap = spare = 0;
  summary.spare = static_cast<int16_t>(spare);
  summary.gap = static_cast<int16_t>(gap);
  summary.places.clear();
  summary.words.clear();
  std::string& line = pages::page.headline;
  line.assign(pages::kLineLength, ' ');
  int c = 1;
  auto put = [&](std::string_view text, int extra) {
    pages::PutText(line, c, text);
    c += static_cast<int>(text.size()) + extra;
  };
  put(FirstColumn(), spare);
  for (const HeadingPart& h : kHeadingParts) {
    if (!h.shown(o)) continue;
    // Each value ends under the last character of its word.
    const std::string widened = WidenedText(h, widest);
    const std::string_view text(widened);
    const size_t first = summary.places.size();
    size_t from = 0;
    for (const HeadingWord& w : h.words) {
      if (!w.word) break;
      const size_t at = text.find(w.word, from);
      from = at + std::string_view(w.word).size();
      int16_t when = -1;
      for (size_t k = 0; w.when && k < std::size(h.words); k++)
        if (h.words[k].value == w.when) when = static_cast<int16_t>(first + k);
      summary.places.push_back({static_cast<int16_t>(c + from - 1), when, std::string_view(w.word) == "TOT#",
                                static_cast<int16_t>(ValueWidth(w, widest))});
      summary.words.push_back(&w);
    }
    put(text, h.gapafter ? gap : 0);
  }
}

static SummaryCounts EmptyCounts() {
  SummaryCounts c{};
  c.loby = c.lomy = c.lody = kNoLowYear;
  return c;
}

void StartSummary() {
  summary.walked.assign(static_cast<size_t>(database::MiscRecordCount()) + 1, 0);
  summary.walk = 0;
  summary.groups = 0;
  summary.group = EmptyCounts();
  summary.total = EmptyCounts();
  summary.headerpending = 0;
}

// A year into a count and its range.
static void CountYear(int year, int32_t& count, int32_t& lo, int32_t& hi) {
  count++;
  if (year < lo) lo = year;
  if (year > hi) hi = year;
}

static bool Selected(int id) {
  const std::vector<int16_t>& seltab = database::db.seltab;
  return id > 0 && id < static_cast<int>(seltab.size()) && seltab[id] != 0;
}

// The surname an individual is grouped under: a married woman's first
// husband's when the INDEX file was built on married surnames. Leaves the
// individual's own record current.
static std::string GroupSurname(int id, const database::NameRecord& me) {
  std::string name(me.surname, database::kNameSurnameWidth);
  if (me.sex != 'F' || (me.nflags & 0x80) || !database::indexfile.marflag) return name;
  const int partner = database::NextMarriage(id, me.marrec).partner;
  if (partner < 1 || partner > database::db.npersons) return name;
  const database::NameRecord husband = database::ReadIndividual(partner);
  name.assign(husband.surname, database::kNameSurnameWidth);
  database::ReadIndividual(id);
  return name;
}

int SummaryLabelWidth() { return static_cast<int>(std::string_view(FirstColumn()).size()); }

// True when a strip ending after column c would cut the row label or a value
// column (its heading word and its number, and the "*" after TOT#).
static bool CutsColumn(int c) {
  if (c < SummaryLabelWidth()) return true;
  for (const ValuePlace& at : summary.places) {
    const int last = at.endcol + (at.mark ? 1 : 0);
    if (at.endcol - at.width + 1 <= c && c < last) return true;
  }
  return false;
}

int SummaryStripEnd(int start) {
  const options::OptionState& o = options::opt;
  const int margin = o.inmargin > o.outmargin ? o.inmargin : o.outmargin;
  const int avail = shell::run.fwidth - margin - (start > 0 ? pages::page.labelcols : 0);
  if (avail <= 0) return start;
  int end = start + avail;
  while (end > start && CutsColumn(end)) end--;
  // No column boundary within reach (forms narrower than a column): the
  // forms width cuts.
  return end > start ? end : start + avail;
}

// A new group: its key, zero counts, and its label in linebuf.
static void StartGroup(const std::string& name, int rgl) {
  summary.headerpending = -1;
  summary.groupname = name;
  summary.groupsndx = SurnameReport() ? shell::SurnameCode(name, kSndxLen) : std::string();
  summary.grouprgl = static_cast<int16_t>(rgl);
  summary.group = EmptyCounts();
  if (SurnameReport()) {
    PutLineText(1, name.substr(0, 15));
    PutLineText(17, summary.groupsndx);
  } else {
    PutLineNumber(4, 3, rgl);
  }
}

void AddToSummary(int id) {
  const options::OptionState& o = options::opt;
  if (id < 1 || id > database::db.npersons) return;
  const database::NameRecord me = database::ReadIndividual(id);
  const bool surname = SurnameReport();
  std::string name;
  int rgl = 0;
  if (surname)
    name = GroupSurname(id, me);
  else
    rgl = relationship::UnpackRelativeMark(id).rgl;
  SummaryCounts& g = summary.group;
  const bool differs = surname ? name != summary.groupname : rgl != summary.grouprgl;
  if (g.tot > 0 && differs) PrintGroupLine();
  if (g.tot == 0 || differs) StartGroup(name, rgl);
  if (me.miscrec > 0 && me.miscrec <= database::MiscRecordCount()) {
    const database::MiscRecord places = database::ReadMiscRecord(me.miscrec);
    if (places.birthpl[0] != ' ') g.bp++;
    if (places.deathpl[0] != ' ') g.dp++;
  }
  if (me.birthyr != 0) CountYear(me.birthyr, g.by, g.loby, g.hiby);
  if (me.deathyr != 0) {
    g.dy++;
    if (me.deathyr < kNoLowYear) CountYear(me.deathyr, g.dy9, g.lody, g.hidy);
  }
  if (me.marrec != 0 && o.marstats) {
    g.mar++;
    // The chain ends at a link outside the file or at a marriage this walk
    // has met already, so a damaged chain cannot loop.
    const int count = static_cast<int>(summary.walked.size()) - 1;
    const int32_t walk = ++summary.walk;
    for (int m = me.marrec; m > 0 && m <= count && summary.walked[m] != walk;) {
      summary.walked[m] = walk;
      m = database::NextMarriage(id, m).next;  // the marriage is now the current MISC record
      const database::MiscRecord& marriage = database::miscfile.misc;
      g.nmar++;
      if (marriage.maryr != 0) CountYear(marriage.maryr, g.my, g.lomy, g.himy);
      if (marriage.marplace != 0) g.mp++;
    }
  }
  if (o.countheads) {
    bool head = !(me.father > 0 && Selected(me.father));
    if (!o.surnheads && me.mother > 0 && Selected(me.mother)) head = false;
    if (head) {
      g.nop++;
      if (o.headnames && (!o.onlykids || me.child != 0) && (!o.surnheads || me.sex == 'M')) PrintHeadLine(id, me);
    }
  }
  g.tot++;
  if (me.sex == 'M')
    g.nm++;
  else if (me.sex == 'F')
    g.nf++;
}

void PrintHeadLine(int id, const database::NameRecord& person) {
  if (summary.headerpending) {
    pages::EmitLine();
    summary.headerpending = 0;
  }
  PutLineNumber(17, 4, id);
  int p;
  if (SurnameReport()) {
    PutLineText(22, std::string_view(person.given, database::kNameGivenWidth));
    p = 55;
  } else {
    relationship::rel.SurnameInUse.assign(person.surname, database::kNameSurnameWidth);
    relationship::rel.DisplayName = relationship::FormatNameSurnameFirst(person, relationship::rel.SurnameInUse);
    PutLineText(22, relationship::rel.DisplayName.substr(0, 45));
    p = 68;
  }
  if (person.birthyr > 0) PutLineNumber(p, 4, person.birthyr);
  PutLineText(p + 4, "-");
  if (person.deathyr > 0) PutLineNumber(p + 5, 4, person.deathyr);
  if (options::opt.showlabels) {
    // The Surname summary names the marks of the relative index built last,
    // and none when the calculator or another relative work file has
    // replaced them since.
    if (!SurnameReport() || relationship::rel.relindexok)
      relationship::DecodeRelativeMark(id, report.civilrules);
    else
      relationship::rel.RelText.assign(15, ' ');
    PutLineText(p + 11, relationship::rel.RelText.substr(0, 12));
  }
  pages::page.linelen = static_cast<int16_t>(p + 23);
  pages::EmitLine();
}

// The row values of the group in g: its key and the shown columns.
static SummaryRowValues GroupValues(const SummaryCounts& g) {
  SummaryRowValues row;
  row.total = summary.totalline != 0;
  if (!row.total && SurnameReport()) {
    size_t end = summary.groupname.find_last_not_of(' ');
    row.surname = summary.groupname.substr(0, end == std::string::npos ? 0 : end + 1);
    row.sndx = summary.groupsndx;
  }
  row.rgl = row.total ? 0 : summary.grouprgl;
  row.names = row.total && SurnameReport() ? summary.groups : 0;
  row.unsexed = g.nm + g.nf != g.tot;
  row.columns.reserve(summary.words.size());
  for (const HeadingWord* w : summary.words) row.columns.push_back({w->word, g.*w->value});
  return row;
}

// The row's values into linebuf, each under its heading word.
static void PutSummaryValues(const SummaryRowValues& row) {
  const size_t n = std::min(row.columns.size(), summary.places.size());
  for (size_t i = 0; i < n; i++) {
    const ValuePlace& at = summary.places[i];
    if (at.when >= 0 && row.columns[at.when].value <= 0) continue;
    PutLineNumber(at.endcol - at.width + 1, at.width, row.columns[i].value);
    if (row.unsexed && at.mark) PutLineText(at.endcol + 1, "*");
  }
}

void PrintGroupLine() {
  SummaryCounts& g = summary.group;
  SummaryCounts& t = summary.total;
  if (g.loby == kNoLowYear) g.loby = 0;
  if (g.lomy == kNoLowYear) g.lomy = 0;
  if (g.lody == kNoLowYear) g.lody = 0;
  SummaryRowValues row = GroupValues(g);
  PutSummaryValues(row);
  TakeSummaryRow(std::move(row));
  pages::page.tableline = -1;
  pages::EmitLine();
  summary.headerpending = 0;
  auto lower = [](int32_t group, int32_t& all) {
    if (group > 0 && group < all) all = group;
  };
  auto higher = [](int32_t group, int32_t& all) {
    if (group > all) all = group;
  };
  lower(g.loby, t.loby);
  higher(g.hiby, t.hiby);
  lower(g.lomy, t.lomy);
  higher(g.himy, t.himy);
  lower(g.lody, t.lody);
  higher(g.hidy, t.hidy);
  summary.groups++;
  for (auto field : {&SummaryCounts::nop, &SummaryCounts::nm, &SummaryCounts::nf, &SummaryCounts::tot,
                     &SummaryCounts::bp, &SummaryCounts::by, &SummaryCounts::mar, &SummaryCounts::nmar,
                     &SummaryCounts::mp, &SummaryCounts::my, &SummaryCounts::dy, &SummaryCounts::dp,
                     &SummaryCounts::dy9})
    t.*field += g.*field;
}

// The columns a total needs: 4, or its digits.
static int TotalWidth(long v) {
  int digits = 4;
  for (long at = 10000; v >= at; at *= 10) digits++;
  return digits;
}

// Records 0 to last of a file held in memory, len bytes each, in one block
// that holds them whole: the file's own bytes, or where the file ends sooner
// a copy completed with zeros, as reading them would.
static const uint8_t* WholeRecords(const database::RecordBytes& file, int last, int len, std::vector<uint8_t>& copy) {
  const size_t need = static_cast<size_t>(last + 1) * static_cast<size_t>(len);
  if (file.size >= need) return file.bytes;
  copy.assign(need, 0);
  if (file.size > 0) std::memcpy(copy.data(), file.bytes, file.size);
  return copy.data();
}

// The totals of a pass that may pass 4 digits, read straight from the
// records: the counts and years AddToSummary adds, without groups, labels or
// lines (a total does not depend on how the visits are grouped), with the
// visits (IDs in order selected, as a pass takes them) and, where
// countmost, the most visits of one individual. A count bounded by the visits
// stops being counted once the entries left cannot change its width, so it
// may fall short of its total but never of its total's width. The lowest
// years and the highest death year below 9999 stay 0: they have at most 4
// digits.
struct Walked {
  SummaryCounts totals{};
  int visits = 0, most = 0;
};
static Walked WalkTotals(const std::vector<int16_t>& order, int last, bool countmost) {
  const options::OptionState& o = options::opt;
  bool names = true, places = o.showplaces != 0, heads = o.countheads != 0;
  const bool surnheads = o.surnheads != 0, marstats = o.marstats != 0;
  const std::vector<int16_t>& seltab = database::db.seltab;
  const int16_t* sel = seltab.data();
  const unsigned selmax = seltab.empty() ? 0 : static_cast<unsigned>(seltab.size() - 1);
  // Selected, in one comparison: IDs 1 to selmax.
  auto selected = [sel, selmax](int id) { return static_cast<unsigned>(id - 1) < selmax && sel[id] != 0; };
  const int npersons = database::db.npersons;
  const int misc = database::MiscRecordCount();
  std::vector<uint8_t> namecopy, misccopy;
  const uint8_t* people = WholeRecords(database::NameRecordBytes(), npersons, database::kNameRecordLength, namecopy);
  const uint8_t* records = WholeRecords(database::MiscRecordBytes(), misc, database::kMiscRecordLength, misccopy);
  auto record = [records](int k) { return records + static_cast<size_t>(k) * database::kMiscRecordLength; };
  std::vector<int32_t> walked(marstats ? static_cast<size_t>(misc) + 1 : 0, 0);
  int32_t walk = 0;
  // The counts in locals, which the stores into the tables above cannot alias.
  int32_t visits = 0, tot = 0, nm = 0, nf = 0, by = 0, hiby = 0, dy = 0, dy9 = 0, bp = 0, dp = 0;
  int32_t nop = 0, mar = 0, nmar = 0, my = 0, himy = 0, mp = 0;
  auto marriage = [&](const uint8_t* r, int id) {
    nmar++;
    const int16_t maryr = database::GetInt16LE(r + database::kMiscOffMaryr);
    my += maryr != 0;
    himy = std::max<int32_t>(himy, maryr);
    mp += database::GetInt16LE(r + database::kMiscOffMarplace) != 0;
    const bool first = database::GetInt16LE(r + database::kMiscOffSpouse1) == id;
    return database::GetInt16LE(r + (first ? database::kMiscOffNext1 : database::kMiscOffNext2));
  };
  constexpr int kBlock = 1024;  // entries between looks at which counts are settled
  for (int from = 1; from <= last; from += kBlock) {
    const long more = last - from + 1;  // the most visits the entries left can add
    auto settled = [more](int32_t c) { return TotalWidth(c) == TotalWidth(c + more); };
    names = names && !(settled(nm) && settled(nf) && settled(by) && settled(dy) && settled(dy9));
    places = places && !(settled(bp) && settled(dp));
    heads = heads && !settled(nop);
    for (int i = from, to = std::min(last, from + kBlock - 1); i <= to; i++) {
      const int id = order[i];
      if (!selected(id)) continue;
      visits++;
      if (id > npersons) continue;  // a pass passes over it
      tot++;
      const uint8_t* r = people + static_cast<size_t>(id) * database::kNameRecordLength;
      const int16_t birthyr = database::GetInt16LE(r + database::kNameOffBirthyr);
      hiby = std::max<int32_t>(hiby, birthyr);
      if (names) {
        const char sex = static_cast<char>(r[database::kNameOffSex]);
        const int16_t deathyr = database::GetInt16LE(r + database::kNameOffDeathyr);
        nm += sex == 'M';
        nf += sex == 'F';
        by += birthyr != 0;
        dy += deathyr != 0;
        dy9 += deathyr != 0 && deathyr < kNoLowYear;
      }
      if (places) {
        const int16_t miscrec = database::GetInt16LE(r + database::kNameOffMiscrec);
        if (miscrec > 0 && miscrec <= misc) {
          const uint8_t* p = record(miscrec);
          bp += p[database::kMiscOffBirthpl] != ' ';
          dp += p[database::kMiscOffDeathpl] != ' ';
        }
      }
      if (heads) {
        const int16_t father = database::GetInt16LE(r + database::kNameOffFather);
        const int16_t mother = database::GetInt16LE(r + database::kNameOffMother);
        nop += !selected(father) && (surnheads || !selected(mother));
      }
      if (!marstats) continue;
      const int16_t marrec = database::GetInt16LE(r + database::kNameOffMarrec);
      mar += marrec != 0;
      // The chain as AddToSummary walks it, stopping where it does; a chain
      // of one marriage needs no stamp.
      if (static_cast<unsigned>(marrec - 1) >= static_cast<unsigned>(misc)) continue;
      const int next = marriage(record(marrec), id);
      if (next <= 0 || next > misc) continue;
      walked[marrec] = ++walk;
      for (int m = next; m > 0 && m <= misc && walked[m] != walk;) {
        walked[m] = walk;
        m = marriage(record(m), id);
      }
    }
  }
  Walked w;
  w.visits = visits;
  if (countmost) {
    std::vector<int> times(seltab.size(), 0);
    for (int i = 1; i <= last; i++)
      if (const int id = order[i]; selected(id)) w.most = std::max(w.most, ++times[id]);
  }
  SummaryCounts& t = w.totals;
  t.tot = tot, t.nm = nm, t.nf = nf, t.by = by, t.hiby = hiby, t.dy = dy, t.dy9 = dy9, t.bp = bp, t.dp = dp;
  t.nop = nop, t.mar = mar, t.nmar = nmar, t.my = my, t.himy = himy, t.mp = mp;
  return w;
}

SummaryCounts MeasureSummary(const std::vector<int16_t>& order, int count) {
  const int last = std::min<int>(count, static_cast<int>(order.size()) - 1);
  // Every count but #MAR is at most the visits; #MAR at most the visits of
  // one individual times the marriages of all chains, two to a record. The
  // entries of order bound both, and when those say no count can reach
  // 10,000 nothing is walked.
  constexpr long kWhole = 10000;  // the first count 4 columns cannot hold
  const long records = database::MiscRecordCount();
  const bool marstats = options::opt.marstats != 0;
  if (last < kWhole && !(marstats && 2L * last * records >= kWhole)) return SummaryCounts{};
  // Where the MISC file alone reaches the bound, one visit is enough.
  const Walked w = WalkTotals(order, last, marstats && 2L * records < kWhole);
  const int most = w.visits > 0 && 2L * records >= kWhole ? 1 : w.most;
  if (w.visits < kWhole && !(marstats && 2L * most * records >= kWhole)) return SummaryCounts{};
  return w.totals;
}

// The names count after "#Names=": its decimal text with the sign position,
// in the four columns 14-17; a count of four digits or more drops the sign
// position (and a fifth digit runs on into column 18) rather than lose digits.
static std::string NamesCount(int n) {
  std::string digits = shell::NumText(n);
  if (n < 0) return ("-" + digits).substr(0, 4);
  return digits.size() >= 4 ? digits : " " + digits;
}

void FinishSummary() {
  if (summary.group.tot > 0) PrintGroupLine();
  pages::page.linelen = 0;
  pages::EmitLine();
  PutLineText(1, "Total");
  if (SurnameReport()) {
    PutLineText(7, "#Names=");
    PutLineText(14, NamesCount(summary.groups));
  }
  summary.group = summary.total;
  summary.totalline = -1;
  PrintGroupLine();
  summary.totalline = 0;
}

}  // namespace reports
