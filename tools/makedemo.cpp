// makedemo FOLDER: writes the bundled demo database into FOLDER.
//
// The Ashgrove family is fictional. It spans seven generations from Josiah
// Ashgrove and Martha Bellweather and holds what a user wants to try the
// calculator on: first and second cousins, half-siblings (Samuel's two
// marriages), uncles and great-grandparents, and two pedigree collapses
// (second cousins who married: Charles x Mabel, Ernest x Ada). Pat Ashgrove's
// sex is not recorded, Robert Calder's death year is the "recorded but not
// known" marker 9999, and Eliza Ashgrove's birth date carries month 13.
//
// Beside the NAME file: a MISC file with birth and death places and one
// marriage per couple that had children (Samuel's second marriage chained
// after his first; Reginald Rowe and Edith Jarvis without a recorded year),
// an INDEX file sorted on surname and given names, the relative table of 33
// Charles Ashgrove (his ancestors up to Josiah, Martha, Edmund and Honora,
// each with all its descendants), and a selection of everyone born an
// Ashgrove. Two more relative tables for the Descendant and Ancestor
// summaries: KINDESC.REL, the descendants of 1 Josiah by every line of
// descent (the children of Charles and Mabel, and of Ernest and Ada, are
// listed once under each parent), and KINANC.REL, the ancestors of 66 David
// (Josiah and Martha twice, through both of Norman's parents).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/writers/writers.h"
#include "shell/files.h"
#include "shell/shared_block.h"
#include "shell/version.h"

namespace {

constexpr char kUsage[] =
    "usage: makedemo FOLDER\n"
    "  Writes the demo family database and a printer set-up table into FOLDER,\n"
    "  replacing the files of the same names there.\n"
    "  --help     this text;  --version  the program's version\n";

struct DemoPerson {
  int id;  // must equal its position in the table + 1
  const char* given;
  const char* surname;
  char sex;
  int father, mother;
  int birthyr, birthmd, deathyr, deathmd;
};

constexpr DemoPerson kFamily[] = {
    // Generation 1
    {1, "Josiah", "ASHGROVE", 'M', 0, 0, 1802, 315, 1871, 1102},
    {2, "Martha", "BELLWEATHER", 'F', 0, 0, 1805, 921, 1880, 117},
    {3, "Edmund", "CALDER", 'M', 0, 0, 1800, 0, 1860, 0},
    {4, "Honora", "DUNMORE", 'F', 0, 0, 1808, 704, 1875, 1225},
    // Generation 2
    {5, "William Josiah", "ASHGROVE", 'M', 1, 2, 1828, 610, 1899, 304},
    {6, "Eliza", "ASHGROVE", 'F', 1, 2, 1830, 1305, 1902, 0},
    {7, "Samuel", "ASHGROVE", 'M', 1, 2, 1833, 1111, 1905, 818},
    {8, "Catherine", "CALDER", 'F', 3, 4, 1831, 202, 1894, 0},
    {9, "Robert", "CALDER", 'M', 3, 4, 1835, 0, 9999, 0},
    {10, "Jane", "FAIRLEY", 'F', 0, 0, 1834, 0, 1864, 512},
    {11, "Agnes", "GRAYSON", 'F', 0, 0, 1840, 0, 1910, 0},
    {12, "Henry", "EVERETT", 'M', 0, 0, 1828, 0, 1890, 0},
    {13, "Mary", "HOLT", 'F', 0, 0, 1838, 0, 1911, 0},
    // Generation 3
    {14, "John", "ASHGROVE", 'M', 5, 8, 1852, 1014, 1920, 0},
    {15, "Sarah", "ASHGROVE", 'F', 5, 8, 1854, 0, 1931, 0},
    {16, "George", "ASHGROVE", 'M', 5, 8, 1857, 0, 1918, 1111},
    {17, "Alice", "EVERETT", 'F', 12, 6, 1853, 0, 1928, 0},
    {18, "Frederick", "EVERETT", 'M', 12, 6, 1856, 0, 1930, 0},
    {19, "Thomas", "ASHGROVE", 'M', 7, 10, 1858, 0, 1932, 0},
    {20, "Ellen", "ASHGROVE", 'F', 7, 10, 1860, 0, 1940, 0},
    {21, "Walter", "ASHGROVE", 'M', 7, 11, 1866, 0, 1944, 0},
    {22, "Clara", "ASHGROVE", 'F', 7, 11, 1868, 0, 1950, 0},
    {23, "James", "CALDER", 'M', 9, 13, 1860, 0, 1935, 0},
    {24, "Margaret", "CALDER", 'F', 9, 13, 1862, 0, 1939, 0},
    {25, "Louisa", "IRVING", 'F', 0, 0, 1855, 0, 1925, 0},
    {26, "Peter", "JARVIS", 'M', 0, 0, 1850, 0, 1915, 0},
    {27, "Emily", "KENDALL", 'F', 0, 0, 1860, 0, 1933, 0},
    {28, "Arthur", "LANGLEY", 'M', 0, 0, 1851, 0, 1921, 0},
    {29, "Rose", "MARLOW", 'F', 0, 0, 1859, 0, 1938, 0},
    {30, "Hannah", "NORRIS", 'F', 0, 0, 1862, 0, 1941, 0},
    {31, "Edwin", "OAKLEY", 'M', 0, 0, 1858, 0, 1929, 0},
    {32, "Beatrice", "PRICE", 'F', 0, 0, 1870, 0, 1952, 0},
    // Generation 4
    {33, "Charles", "ASHGROVE", 'M', 14, 25, 1878, 1203, 1950, 0},
    {34, "Florence", "ASHGROVE", 'F', 14, 25, 1880, 0, 1962, 0},
    {35, "Albert", "JARVIS", 'M', 26, 15, 1876, 0, 1948, 0},
    {36, "Edith", "JARVIS", 'F', 26, 15, 1879, 0, 1960, 0},
    {37, "Harold", "ASHGROVE", 'M', 16, 27, 1885, 0, 1958, 0},
    {38, "Mabel", "LANGLEY", 'F', 28, 17, 1877, 0, 1955, 0},
    {39, "Ernest", "EVERETT", 'M', 18, 29, 1882, 0, 1951, 0},
    {40, "Lillian", "ASHGROVE", 'F', 19, 30, 1884, 0, 1970, 0},
    {41, "Frank", "ASHGROVE", 'M', 19, 30, 1887, 0, 1916, 701},
    {42, "Ada", "OAKLEY", 'F', 31, 20, 1885, 0, 1966, 0},
    {43, "Leonard", "ASHGROVE", 'M', 21, 32, 1895, 0, 1975, 0},
    {44, "Violet", "CALDER", 'F', 23, 22, 1890, 0, 1971, 0},
    {45, "Stanley", "CALDER", 'M', 23, 22, 1893, 0, 1969, 0},
    {46, "Gladys", "QUINN", 'F', 0, 0, 1888, 0, 1972, 0},
    {47, "Reginald", "ROWE", 'M', 0, 0, 1880, 0, 1945, 0},
    {48, "Doris", "SUTTON", 'F', 0, 0, 1890, 0, 1980, 0},
    {49, "Cyril", "TURNER", 'M', 0, 0, 1883, 0, 1950, 0},
    // Generation 5
    {50, "Norman", "ASHGROVE", 'M', 33, 38, 1905, 0, 1988, 0},
    {51, "Irene", "ASHGROVE", 'F', 33, 38, 1908, 0, 1999, 0},
    {52, "Ronald", "JARVIS", 'M', 35, 46, 1910, 0, 1984, 0},
    {53, "Joan", "ROWE", 'F', 47, 36, 1907, 0, 1990, 0},
    {54, "Kenneth", "ASHGROVE", 'M', 37, 48, 1912, 0, 1994, 0},
    {55, "Phyllis", "TURNER", 'F', 49, 40, 1909, 0, 2001, 0},
    {56, "Dennis", "EVERETT", 'M', 39, 42, 1911, 0, 1987, 0},
    {57, "Pat", "ASHGROVE", '?', 43, 0, 1920, 0, 0, 0},
    {58, "Marjorie", "VALE", 'F', 0, 0, 1907, 0, 1996, 0},
    // Generation 6
    {59, "Brian", "ASHGROVE", 'M', 50, 58, 1932, 0, 2010, 0},
    {60, "Sheila", "ASHGROVE", 'F', 50, 58, 1935, 0, 0, 0},
    {61, "Audrey", "WEBB", 'F', 0, 0, 1915, 0, 2005, 0},
    {62, "Michael", "ASHGROVE", 'M', 54, 61, 1940, 0, 0, 0},
    {63, "Pauline", "YATES", 'F', 0, 0, 1914, 0, 2002, 0},
    {64, "Gordon", "EVERETT", 'M', 56, 63, 1938, 0, 0, 0},
    {65, "Maureen", "EVERETT", 'F', 56, 63, 1941, 0, 0, 0},
    // Generation 7
    {66, "David", "ASHGROVE", 'M', 59, 67, 1960, 0, 0, 0},
    {67, "Carol", "ZEALEY", 'F', 0, 0, 1936, 0, 0, 0},
    {68, "Susan Mary", "ASHGROVE", 'F', 59, 67, 1963, 0, 0, 0},
};

constexpr int kPersons = static_cast<int>(std::size(kFamily));
constexpr int kRelativesRoot = 33;           // Charles Ashgrove
constexpr int kDescendantsRoot = 1;          // Josiah Ashgrove
constexpr int kAncestorsRoot = 66;           // David Ashgrove
constexpr const char* kSelected = "ASHGROVE";  // the selection: everyone of this surname
constexpr int kUndatedMarriage[2] = {47, 36};  // Reginald Rowe and Edith Jarvis

const DemoPerson& Person(int id) { return kFamily[id - 1]; }

// Where the family lived, by surname; "" = no places record.
const char* BirthPlace(const DemoPerson& d) {
  struct Place {
    const char* surname;
    const char* place;
  };
  static const Place places[] = {
      {"ASHGROVE", "Ashgrove, Kent"}, {"BELLWEATHER", "Rye, Sussex"},   {"CALDER", "Calder Mill, York"},
      {"DUNMORE", "Dunmore, Antrim"}, {"EVERETT", "Maidstone, Kent"},   {"JARVIS", "Canterbury, Kent"},
      {"LANGLEY", "Hastings, Sussex"}, {"OAKLEY", "Tonbridge, Kent"},
  };
  if (d.sex == '?') return "";  // Pat: no places recorded
  for (const Place& p : places)
    if (std::strcmp(p.surname, d.surname) == 0) return p.place;
  return "London";
}

// The couples that had children, in the order of their first child, each
// with the year before that child's birth as the marriage year.
struct Couple {
  int husband, wife, year;
};
std::vector<Couple> DemoCouples() {
  std::vector<Couple> couples;
  for (const auto& d : kFamily) {
    if (d.father == 0 || d.mother == 0) continue;
    auto same = [&](const Couple& c) { return c.husband == d.father && c.wife == d.mother; };
    auto it = std::find_if(couples.begin(), couples.end(), same);
    if (it == couples.end()) {
      bool undated = d.father == kUndatedMarriage[0] && d.mother == kUndatedMarriage[1];
      couples.push_back({d.father, d.mother, undated ? 0 : d.birthyr - 1});
    }
  }
  return couples;
}

// MISC records: a places record per individual who has places, then one
// marriage record per couple, chained per partner in the order of the
// marriages. Sets miscrec and marrec in the NAME file.
writers::MiscFile DemoMiscFile(writers::NameFile& names) {
  writers::MiscFile misc;
  for (int id = 1; id <= kPersons; id++) {
    const DemoPerson& d = Person(id);
    std::string place = BirthPlace(d);
    if (place.empty()) continue;
    misc.records.push_back({.birthpl = place, .deathpl = d.deathyr != 0 ? place : ""});
    names.persons[id - 1].miscrec = static_cast<int16_t>(misc.records.size());
  }
  std::vector<int> last(kPersons + 1, 0);  // each partner's latest marriage record so far
  for (const Couple& c : DemoCouples()) {
    misc.records.push_back({.marriage = true, .spouse1 = static_cast<int16_t>(c.husband),
                            .maryr = static_cast<int16_t>(c.year), .marplace = static_cast<int16_t>(c.year != 0),
                            .spouse2 = static_cast<int16_t>(c.wife)});
    const int16_t rec = static_cast<int16_t>(misc.records.size());
    for (int id : {c.husband, c.wife}) {
      if (last[id] == 0) {
        names.persons[id - 1].marrec = rec;
      } else {
        writers::MiscRecord& prev = misc.records[last[id] - 1];
        (prev.spouse1 == id ? prev.next1 : prev.next2) = rec;
      }
      last[id] = rec;
    }
  }
  return misc;
}

writers::IndexFile DemoIndexFile() {
  writers::IndexFile index;
  for (int id = 1; id <= kPersons; id++) index.entries.push_back(static_cast<int16_t>(id));
  std::stable_sort(index.entries.begin(), index.entries.end(), [](int16_t a, int16_t b) {
    int c = std::strcmp(Person(a).surname, Person(b).surname);
    return c != 0 ? c < 0 : std::strcmp(Person(a).given, Person(b).given) < 0;
  });
  return index;
}

// The relative table of root: its ancestors in Ahnentafel order (the number
// is the ancestor's ancval), each followed generation by generation by all
// its descendants; a child is listed under the first of its parents met in
// the generation above.
// One ancestor of a root: its ID, generations above the root, and its
// Ahnentafel number (the root 1, a father 2n, a mother 2n + 1).
struct Ancestor {
  int id, generations;
  double number;
};
// The root and its ancestors in Ahnentafel order; one reached through two
// lines comes twice.
std::vector<Ancestor> AhnentafelAncestors(int root) {
  std::vector<Ancestor> ancestors{{root, 0, 1}};
  for (size_t i = 0; i < ancestors.size(); i++) {
    const DemoPerson& d = Person(ancestors[i].id);
    if (d.father) ancestors.push_back({d.father, ancestors[i].generations + 1, 2 * ancestors[i].number});
    if (d.mother) ancestors.push_back({d.mother, ancestors[i].generations + 1, 2 * ancestors[i].number + 1});
  }
  return ancestors;
}

writers::RelWorkFile DemoRelWorkFile(int root) {
  writers::RelWorkFile table;
  for (const Ancestor& a : AhnentafelAncestors(root)) {
    writers::RelAncestor anc{.ancval = a.number, .ancid = static_cast<int16_t>(a.id)};
    anc.blocks.push_back({.blklev = static_cast<int16_t>(-a.generations), .entries = {{.entid = static_cast<int16_t>(a.id)}}});
    for (;;) {
      const std::vector<writers::RelEntry>& above = anc.blocks.back().entries;
      writers::RelBlock next{.blklev = static_cast<int16_t>(anc.blocks.back().blklev + 1)};
      for (size_t up = 0; up < above.size(); up++)
        for (const auto& d : kFamily) {
          bool child = d.father == above[up].entid || d.mother == above[up].entid;
          bool listed = std::any_of(next.entries.begin(), next.entries.end(),
                                    [&](const writers::RelEntry& e) { return e.entid == d.id; });
          if (child && !listed) next.entries.push_back({.entid = static_cast<int16_t>(d.id), .up = static_cast<int>(up)});
        }
      if (next.entries.empty()) break;
      anc.blocks.push_back(next);
    }
    table.ancgens = std::max<int16_t>(table.ancgens, static_cast<int16_t>(a.generations));
    table.descgens = std::max<int16_t>(table.descgens, static_cast<int16_t>(anc.blocks.size() - 1));
    table.ancestors.push_back(anc);
  }
  return table;
}

// The descendants of root, one generation per block, each child listed once
// under each of its parents' listings: one listing per line of descent. The
// second parent's listing of a child is marked "*" (kind 1).
writers::RelWorkFile DemoDescendantsFile(int root) {
  writers::RelWorkFile table;
  writers::RelAncestor anc{.ancval = 1, .ancid = static_cast<int16_t>(root)};
  anc.blocks.push_back({.blklev = 0, .entries = {{.entid = static_cast<int16_t>(root)}}});
  for (;;) {
    const std::vector<writers::RelEntry>& above = anc.blocks.back().entries;
    writers::RelBlock next{.blklev = static_cast<int16_t>(anc.blocks.back().blklev + 1)};
    for (size_t up = 0; up < above.size(); up++)
      for (const auto& d : kFamily)
        if (d.father == above[up].entid || d.mother == above[up].entid) {
          const bool second = d.father != 0 && d.mother != 0 && d.mother == above[up].entid &&
                              std::any_of(above.begin(), above.end(), [&](const writers::RelEntry& e) { return e.entid == d.father; });
          next.entries.push_back({.entid = static_cast<int16_t>(d.id), .up = static_cast<int>(up),
                                  .entkind = static_cast<uint8_t>(second ? 1 : 0)});
        }
    if (next.entries.empty()) break;
    anc.blocks.push_back(next);
  }
  table.descgens = static_cast<int16_t>(anc.blocks.size() - 1);
  table.ancestors.push_back(anc);
  return table;
}

// The ancestors of root in Ahnentafel order, each record holding only the
// ancestor itself; an ancestor reached through two lines is listed twice.
writers::RelWorkFile DemoAncestorsFile(int root) {
  writers::RelWorkFile table;
  for (const Ancestor& a : AhnentafelAncestors(root)) {
    table.ancestors.push_back({.ancval = a.number, .ancid = static_cast<int16_t>(a.id),
                               .blocks = {{.blklev = static_cast<int16_t>(-a.generations),
                                           .entries = {{.entid = static_cast<int16_t>(a.id)}}}}});
    table.ancgens = std::max<int16_t>(table.ancgens, static_cast<int16_t>(a.generations));
  }
  return table;
}

writers::SelectWorkFile DemoSelectWorkFile() {
  writers::SelectWorkFile select;
  for (const auto& d : kFamily) select.codes.push_back(std::strcmp(d.surname, kSelected) == 0 ? 1 : 0);
  return select;
}

writers::NameFile DemoNameFile() {
  writers::NameFile file;
  for (const auto& d : kFamily) {
    writers::Person p;
    p.given = d.given;
    p.surname = d.surname;
    p.sex = d.sex;
    p.father = static_cast<int16_t>(d.father);
    p.mother = static_cast<int16_t>(d.mother);
    p.birthyr = static_cast<int16_t>(d.birthyr);
    p.birthmd = static_cast<int16_t>(d.birthmd);
    p.deathyr = static_cast<int16_t>(d.deathyr);
    p.deathmd = static_cast<int16_t>(d.deathmd);
    file.persons.push_back(p);
  }
  return file;
}

// Set-up 1: a plain 80-column printer; 2: the same printer compressed to 132
// columns; 3: an entry the suite never initialised.
std::vector<writers::PrinterSetup> DemoPrinterSetups() {
  writers::PrinterSetup plain;
  plain.width = 80;
  plain.length = 66;
  plain.strings[0] = "\x1b@";
  plain.strings[3] = "\x0c";
  writers::PrinterSetup wide = plain;
  wide.width = 132;
  wide.strings[0] = "\x1b@\x0f";
  writers::PrinterSetup blank;
  blank.initialised = false;
  return {plain, wide, blank};
}

}  // namespace

int main(int argc, char** argv) {
  shell::OpenClosedStandardStreams();
  if (int answered = shell::AnswerHelpOrVersion(argc, argv, "makedemo", kUsage); answered >= 0) return answered;
  if (argc < 2) return shell::ShowUsageError("makedemo", "which FOLDER?");
  if (argv[1][0] == '-' && argv[1][1] != '\0')
    return shell::ShowUsageError("makedemo", "unknown option " + shell::ShownText(argv[1]));
  if (argc > 2) return shell::ShowUsageError("makedemo", "one FOLDER only");
  for (size_t i = 0; i < std::size(kFamily); i++)
    if (kFamily[i].id != static_cast<int>(i) + 1) {
      std::fprintf(stderr, "makedemo: person %d is out of place\n", kFamily[i].id);
      return 1;
    }
  std::string dir = argv[1];
  writers::NameFile names = DemoNameFile();
  const writers::MiscFile misc = DemoMiscFile(names);
  bool ok = writers::WriteBytes(dir + "/KINFOLIO.NAM", writers::NameFileBytes(names)) &&
            writers::WriteBytes(dir + "/KINFOLIO.MSC", writers::MiscFileBytes(misc)) &&
            writers::WriteBytes(dir + "/KINFOLIO.IDX", writers::IndexFileBytes(DemoIndexFile())) &&
            writers::WriteBytes(dir + "/KINFOLIO.REL", writers::RelWorkFileBytes(DemoRelWorkFile(kRelativesRoot))) &&
            writers::WriteBytes(dir + "/KINFOLIO.SEL", writers::SelectWorkFileBytes(DemoSelectWorkFile())) &&
            writers::WriteBytes(dir + "/KINDESC.REL", writers::RelWorkFileBytes(DemoDescendantsFile(kDescendantsRoot))) &&
            writers::WriteBytes(dir + "/KINANC.REL", writers::RelWorkFileBytes(DemoAncestorsFile(kAncestorsRoot))) &&
            writers::WriteBytes(dir + "/KINPRINT.TBL", writers::PrinterSetupBytes(DemoPrinterSetups()));
  if (!ok) {
    std::fprintf(stderr, "makedemo: cannot write the demo database into %s: %s\n", shell::ShownText(dir).c_str(),
                 shell::SystemReason().c_str());
    return 1;
  }
  return 0;
}
