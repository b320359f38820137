// The report benchmarks' family: generation by generation from 1,200 founding
// couples, each child of a couple of the generation above (a couple has up to
// one marriage each way more, so some have children by two partners), with
// birth and death years, places for two in five, and 1,500 surnames passed on
// from the fathers. The relative table is that of the youngest individual's
// grandfather: his ancestors in Ahnentafel order, each followed generation by
// generation by its descendants, a child under each of its parents, until
// 32,767 entries are written; the same individuals come under several
// ancestors and several lines, as relatives through two lines do.
#include "bench/report_family.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_rng.h"
#include "database/writers/writers.h"
#include "options/option_string.h"
#include "shell/shared_block.h"

namespace bench {

namespace {

constexpr int kSurnames = 1500;
constexpr int kFounders = 2400;  // 1,200 couples
// Record numbers are stored in int16_t fields, so 32,767 is the highest number a marriage or place
// record can have.
constexpr int kMiscLimit = 32767;

// The number splits into 20 beginnings, 25 endings and three suffix groups of 500, which makes
// 1,500 combinations. For 523: 523 % 20 is 3 (Dun), 523 / 20 % 25 is 1 (weather), and 500 to 999
// adds an s, giving DUNWEATHERS.
std::string Surname(int n) {
  static const char* first[] = {"Ash", "Bell", "Cal", "Dun", "Ever", "Fair", "Gray", "Holt", "Irv", "Jar",
                                "Ken", "Lang", "Mar", "Nor", "Oak", "Pri", "Quin", "Row", "Sut", "Turn"};
  static const char* second[] = {"grove", "weather", "der", "more", "ett", "ley", "son", "by", "ing", "vis",
                                 "dall", "low", "ris", "wood", "ton", "ce", "er", "land", "field", "stead",
                                 "wick", "brook", "ham", "worth", "mont"};
  std::string s = std::string(first[n % 20]) + second[(n / 20) % 25];
  if (n >= 500) s += n >= 1000 ? "e" : "s";
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return s;
}

// IDs start at 1, so person id is persons[id - 1], while children is indexed by the ID itself and
// its slot 0 stays empty.
struct Generated {
  writers::NameFile names;
  writers::MiscFile misc;
  std::vector<std::vector<int>> children;  // by ID
};

Generated Family() {
  Rng rng{2026};
  Generated g;
  std::vector<writers::Person>& p = g.names.persons;
  g.children.assign(kReportPersons + 1, {});
  static const char* given[] = {"John", "Mary", "William", "Ann", "James", "Sarah", "George", "Eliza",
                                "Thomas", "Jane", "Henry", "Emily", "Charles", "Alice", "Edward", "Clara"};
  std::map<std::pair<int, int>, int> couples;  // (husband, wife) -> marriage record
  // The newest marriage record of each ID, 0 for none, so that a further marriage can be linked
  // without walking the chain.
  std::vector<int> lastmarriage(kReportPersons + 1, 0);
  auto marry = [&](int husband, int wife, int year) {
    auto it = couples.find({husband, wife});
    // At the record limit the couple gets no marriage record, but the caller still gives them
    // children.
    if (it != couples.end() || static_cast<int>(g.misc.records.size()) >= kMiscLimit) return;
    g.misc.records.push_back({.marriage = true, .spouse1 = static_cast<int16_t>(husband),
                              .maryr = static_cast<int16_t>(rng.Below(10) == 0 ? 0 : year),
                              .marplace = static_cast<int16_t>(rng.Below(2)), .spouse2 = static_cast<int16_t>(wife)});
    // Taken after the push, so record numbers start at 1 and 0 can mean no record.
    const int rec = static_cast<int>(g.misc.records.size());
    couples[{husband, wife}] = rec;
    for (int id : {husband, wife}) {
      // The first marriage goes into the person; a later one is linked from the previous record,
      // on the side where this person stands. A wife with records 5 and 9 has marrec 5, and next2
      // of record 5 is 9.
      if (lastmarriage[id] == 0) {
        p[id - 1].marrec = static_cast<int16_t>(rec);
      } else {
        writers::MiscRecord& prev = g.misc.records[lastmarriage[id] - 1];
        (prev.spouse1 == id ? prev.next1 : prev.next2) = static_cast<int16_t>(rec);
      }
      lastmarriage[id] = rec;
    }
  };
  auto person = [&](char sex, int16_t by, int father, int mother) {
    writers::Person q;
    // One in 200 is recorded with sex '?'. Callers sort people by the sex they asked for, so such
    // a person can still marry and have children.
    q.sex = rng.Below(200) == 0 ? '?' : sex;
    q.given = given[rng.Below(16)];
    q.surname = father ? p[father - 1].surname : Surname(rng.Below(kSurnames));
    q.father = static_cast<int16_t>(father);
    q.mother = static_cast<int16_t>(mother);
    q.birthyr = by;
    const int dies = rng.Below(10);
    // Six in ten get a death year 40 to 89 years after birth, one in ten gets 9999 and three in
    // ten get 0.
    q.deathyr = static_cast<int16_t>(dies < 6 ? by + 40 + rng.Below(50) : dies == 6 ? 9999 : 0);
    p.push_back(q);
    const int id = static_cast<int>(p.size());
    if (father) g.children[father].push_back(id);
    if (mother) g.children[mother].push_back(id);
    return id;
  };
  std::vector<int> men, women;  // of the generation above
  for (int i = 0; i < kFounders; i++) {
    int id = person(i % 2 ? 'F' : 'M', static_cast<int16_t>(1700 + rng.Below(20)), 0, 0);
    (i % 2 ? women : men).push_back(id);
  }
  for (int year = 1725; static_cast<int>(p.size()) < kReportPersons; year += 25) {
    std::vector<int> sons, daughters;
    // Couples are paired by position, so men beyond the number of women have no wife and no
    // children.
    for (size_t c = 0; c < std::min(men.size(), women.size()) && static_cast<int>(p.size()) < kReportPersons; c++) {
      const int husband = men[c];
      // One husband in eight draws a wife from the whole generation, which is how a woman can come
      // to have two husbands and a chain of marriages.
      const int wife = women[rng.Below(8) == 0 ? rng.Below(static_cast<int>(women.size())) : static_cast<int>(c)];
      marry(husband, wife, year - 1);
      // One to four children, 2.25 on average, so generations tend to grow slowly. The count is
      // tested before each child and the last family may be cut short.
      for (int k = 1 + rng.Below(3) + (rng.Below(4) == 0); k > 0 && static_cast<int>(p.size()) < kReportPersons; k--) {
        const char sex = rng.Below(2) ? 'F' : 'M';
        const int id = person(sex, static_cast<int16_t>(year + rng.Below(15)), husband, wife);
        (sex == 'F' ? daughters : sons).push_back(id);
      }
    }
    men = sons;
    women = daughters;
    // Without at least one of each sex the next pass would pair nobody, add nobody and never end.
    // The newcomers have no parents and draw new surnames.
    for (int i = 0; men.empty() || women.empty(); i++) {  // never a generation without couples
      int id = person(i % 2 ? 'F' : 'M', static_cast<int16_t>(year), 0, 0);
      (i % 2 ? women : men).push_back(id);
    }
  }
  // Place records follow all the marriages and use only the numbers left, lowest IDs first.
  for (int id = 1; id <= kReportPersons && static_cast<int>(g.misc.records.size()) < kMiscLimit; id++) {
    if (rng.Below(5) >= 2) continue;
    g.misc.records.push_back({.birthpl = "Maidstone, Kent", .deathpl = p[id - 1].deathyr ? "London" : ""});
    p[id - 1].miscrec = static_cast<int16_t>(g.misc.records.size());
  }
  return g;
}

// The INDEX order: married surname (a wife's first husband's), then given
// names, then ID.
writers::IndexFile Index(const Generated& g) {
  const std::vector<writers::Person>& p = g.names.persons;
  std::vector<std::string> key(kReportPersons + 1);
  for (int id = 1; id <= kReportPersons; id++) {
    const writers::Person& q = p[id - 1];
    std::string surname = q.surname;
    // This tests the recorded sex, so a wife recorded as '?' is filed under her own surname.
    if (q.sex == 'F' && q.marrec > 0) {
      const writers::MiscRecord& m = g.misc.records[q.marrec - 1];
      surname = p[(m.spouse1 == id ? m.spouse2 : m.spouse1) - 1].surname;
    }
    // The slash sorts before the letters, so everyone named ASHBY comes before anyone named
    // ASHBYS.
    key[id] = surname + "/" + q.given;
  }
  writers::IndexFile index;
  index.marflag = true;
  for (int id = 1; id <= kReportPersons; id++) index.entries.push_back(static_cast<int16_t>(id));
  // Entries start in ID order and the sort is stable, which keeps equal keys in ID order.
  std::stable_sort(index.entries.begin(), index.entries.end(), [&](int16_t a, int16_t b) { return key[a] < key[b]; });
  return index;
}

writers::RelWorkFile Relatives(const Generated& g) {
  const std::vector<writers::Person>& p = g.names.persons;
  struct Ancestor {
    int id, generations;
    double number;
  };
  // The root: the youngest individual's grandfather, with descendants below
  // him as well as ancestors above.
  const int root = p[p[kReportPersons - 1].father - 1].father;
  std::vector<Ancestor> ancestors{{root, 0, 1}};
  // The list is its own queue: parents are appended while it is read, so generations never
  // decrease and the loop can stop at the first ancestor of generation 12. Someone reached through
  // two lines is listed twice, under different numbers.
  for (size_t i = 0; i < ancestors.size() && ancestors[i].generations < 12; i++) {
    const writers::Person& q = p[ancestors[i].id - 1];
    if (q.father) ancestors.push_back({q.father, ancestors[i].generations + 1, 2 * ancestors[i].number});
    if (q.mother) ancestors.push_back({q.mother, ancestors[i].generations + 1, 2 * ancestors[i].number + 1});
  }
  writers::RelWorkFile table;
  int entries = 0;
  for (const Ancestor& a : ancestors) {
    if (entries >= kReportEntries) break;
    writers::RelAncestor anc{.ancval = a.number, .ancid = static_cast<int16_t>(a.id)};
    // Levels count from the root's generation as 0. A grandparent of the root opens at -2, and the
    // blocks below are -1, 0, 1 and so on.
    anc.blocks.push_back({.blklev = static_cast<int16_t>(-a.generations), .entries = {{.entid = static_cast<int16_t>(a.id)}}});
    entries++;
    while (entries < kReportEntries) {
      // This reference points into anc.blocks and is invalid after the push_back below, so the
      // next block is completed first and the reference is taken again on each pass.
      const std::vector<writers::RelEntry>& above = anc.blocks.back().entries;
      writers::RelBlock next{.blklev = static_cast<int16_t>(anc.blocks.back().blklev + 1)};
      for (size_t up = 0; up < above.size() && entries < kReportEntries; up++)
        for (int child : g.children[above[up].entid]) {
          if (entries >= kReportEntries) break;
          // up is the parent's position in the block above, from 0, not an ID.
          next.entries.push_back({.entid = static_cast<int16_t>(child), .up = static_cast<int>(up)});
          entries++;
        }
      // A generation without children ends this ancestor; one cut short by the entry limit is
      // still kept.
      if (next.entries.empty()) break;
      anc.blocks.push_back(next);
    }
    table.ancgens = std::max<int16_t>(table.ancgens, static_cast<int16_t>(a.generations));
    table.descgens = std::max<int16_t>(table.descgens, static_cast<int16_t>(anc.blocks.size() - 1));
    table.ancestors.push_back(anc);
  }
  return table;
}

}  // namespace

bool WriteReportFamily(const std::string& folder) {
  const Generated g = Family();
  shell::SharedBlock b = shell::DefaultSharedBlock();
  b.prtstr[0][2] = static_cast<char>(255);  // forms width: every report in one strip
  b.prtstr[3] = "\r\n";
  b.prtstr[4] = "\f";
  std::string options(options::kDefaultOptions);
  options[options::kPosCH] = 'Y';  // heads of family counted and listed
  // A page of 160 columns: the Surname summary's counts of five digits widen
  // their columns past the 132 of the default page.
  options[options::kPosPW] = static_cast<char>(160);
  options[options::kPosPW + 1] = 0;
  b.optstr[options::kOptionSlot] = options;
  return writers::WriteBytes(folder + "/KINFOLIO.NAM", writers::NameFileBytes(g.names)) &&
         writers::WriteBytes(folder + "/KINFOLIO.MSC", writers::MiscFileBytes(g.misc)) &&
         writers::WriteBytes(folder + "/KINFOLIO.IDX", writers::IndexFileBytes(Index(g))) &&
         writers::WriteBytes(folder + "/KINFOLIO.REL", writers::RelWorkFileBytes(Relatives(g))) &&
         writers::WriteText(folder + "/KINFOLIO.BLK", shell::FormatSharedBlock(b));
}

}  // namespace bench
