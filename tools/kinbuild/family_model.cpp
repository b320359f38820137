// GEDCOM records to the family model.
//
// Parents come from the birth family, each parent on its own: the father from
// the first family with a HUSB whose link is a blood link on the father's
// side, the mother likewise (a family that gives the child only, as some
// programs write for an unknown birth family, uses up neither parent). A link
// is the individual's FAMC (in FAMC order) or a family that lists the
// individual as CHIL without a FAMC back. PEDI adopted, foster, sealing, step,
// guardian or related cuts both sides; _FREL and _MREL under the family's CHIL
// line cut one side each; an ADOP event's FAMC cuts the side its ADOP line
// names (HUSB or WIFE), or both. Links that would make an individual an
// ancestor of itself are cut where the walk finds them.
//
// A one-word value (a pointer, SEX, PEDI, _FREL, _MREL, ADOP) is its first
// line: CONT lines under it are text some program put in the wrong place,
// reported and passed over. The null pointer @VOID@ is no link, on purpose.
#include "tools/kinbuild/family_model.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include "tools/kinbuild/cp437_text.h"
#include "tools/kinbuild/gedcom_dates.h"
#include "tools/kinbuild/gedcom_names.h"

namespace kinbuild {

namespace {

struct FamLink {
  int fam;          // index into the families
  bool father;      // a blood link to the family's HUSB
  bool mother;      // a blood link to the family's WIFE
  int line;         // line of the FAMC (or CHIL) link
};

struct ChildLink {
  int16_t id;
  bool father, mother;  // _FREL and _MREL: birth or none
};

// A family named by an ADOP event, and the adopting side: 1 HUSB, 2 WIFE, 3 both.
struct Adoption {
  int fam;
  int sides;
};

struct FamRecord {
  int line = 0;
  int16_t husb = 0, wife = 0;
  int16_t maryr = 0;
  std::string marplace;
};

// The records' cross-references: open addressing over views of the file's
// own text, so a record costs no allocation and a look-up one probe or two.
// A value above 0 is an individual's ID, below 0 a family's index - 1.
struct XrefTable {
  struct Slot {
    std::string_view key;  // empty: a free slot
    uint32_t hash;         // compared before the key's bytes
    int value;
  };
  std::vector<Slot> slots;
  size_t mask = 0;
};

void ReserveXrefs(XrefTable& t, size_t n) {
  size_t cap = 16;
  while (cap < 2 * n) cap <<= 1;
  t.slots.assign(cap, XrefTable::Slot{.key = {}, .hash = 0, .value = 0});
  t.mask = cap - 1;
}

uint32_t XrefHash(std::string_view key) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a, folded: xrefs are short
  for (char c : key) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// The index of key's slot: its own, or the free one where it belongs.
size_t XrefIndex(const XrefTable& t, std::string_view key) {
  const uint32_t h = XrefHash(key);
  size_t i = h & t.mask;
  while (!t.slots[i].key.empty() && (t.slots[i].hash != h || t.slots[i].key != key)) i = (i + 1) & t.mask;
  return i;
}

// The value of key, or 0 when no record has it.
int FindXref(const XrefTable& t, std::string_view key) {
  if (key.empty() || t.slots.empty()) return 0;
  return t.slots[XrefIndex(t, key)].value;
}

struct Builder {
  const GedFile& f;
  Messages& msgs;
  int unreaddates = 0;
  XrefTable xrefs;                            // xref -> ID, or -(family index + 1)
  std::vector<FamRecord> fams;
  std::vector<ChildLink> children;            // the CHIL links of every family
  std::vector<int> famchild;                  // by family: its first in children (and one past the last)
  std::vector<std::vector<FamLink>> famc;     // by ID - 1
  std::vector<std::vector<int>> famsof;       // by ID - 1
  std::vector<std::vector<Adoption>> adopted; // by ID - 1
  std::vector<int> fatherline, motherline;    // by ID - 1: the link that gave each parent
};

std::string_view Stripped(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The first line of a value, stripped: all of a one-word value there is.
std::string_view FirstLine(std::string_view v) { return Stripped(v.substr(0, v.find('\n'))); }

// The one-word value of line l; CONT lines under it reported as ignored.
std::string_view WordOf(Builder& b, const GedLine& l) {
  if (l.value.find('\n') != std::string_view::npos)
    Report(b.msgs, l.line, std::string(l.tag) + " " + std::string(FirstLine(l.value)) +
                               " goes on in CONT lines; only its first line is read");
  return FirstLine(l.value);
}

// A pointer that names no record on purpose (the standard's null pointer).
bool IsVoid(std::string_view pointer) { return pointer == "@VOID@"; }

std::string Cut(std::string s, size_t width) {
  if (s.size() > width) s.resize(width);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
  return s;
}

// The standard's non-blood kinds of PEDI, and "step", "guardian" and
// "related" that other programs write; any other value (birth, or words such
// as "natural", "private" or "unknown") is a blood link.
bool BloodKind(const std::string& upper) {
  static constexpr std::string_view kNotBlood[] = {"ADOPTED", "FOSTER", "SEALING", "STEP", "GUARDIAN", "RELATED"};
  for (std::string_view w : kNotBlood)
    if (upper == w) return false;
  return true;
}

// The blood side of the value of line i's subordinate tag: true when there is
// none or it names a blood kind.
bool BloodChild(Builder& b, int i, std::string_view tag) {
  int c = FindChild(b.f, i, tag);
  return c < 0 || BloodKind(Upper(CollapsedBlanks(WordOf(b, b.f.lines[c]))));
}

void ReportMissing(Builder& b, const GedLine& l, const char* kind) {
  Report(b.msgs, l.line,
         std::string(l.tag) + " " + std::string(FirstLine(l.value)) + " names no " + kind + " of this file; link left out");
}

// The ID a pointer names, or 0 (reported) when no INDI record has that xref.
int16_t PersonOf(Builder& b, const GedLine& l) {
  const std::string_view pointer = WordOf(b, l);
  if (int v = FindXref(b.xrefs, pointer); v > 0) return static_cast<int16_t>(v);
  if (!IsVoid(pointer)) ReportMissing(b, l, "individual");
  return 0;
}

// The family index a pointer names, or -1 (reported).
int FamilyOf(Builder& b, const GedLine& l) {
  const std::string_view pointer = WordOf(b, l);
  if (int v = FindXref(b.xrefs, pointer); v < 0) return -v - 1;
  if (!IsVoid(pointer)) ReportMissing(b, l, "family");
  return -1;
}

// Year and month-day of the DATE under event line e; false when it has none or
// an unusable one (reported as what).
bool EventDate(Builder& b, int e, const char* what, YearMonthDay& d) {
  int dl = FindChild(b.f, e, "DATE");
  if (dl < 0) return false;
  std::string why;
  if (ParseGedcomDate(b.f.lines[dl].value, d, why)) {
    if (!why.empty()) Report(b.msgs, b.f.lines[dl].line, std::string(what) + " date: " + why);
    return true;
  }
  Report(b.msgs, b.f.lines[dl].line, std::string(what) + " date: " + why + "; not recorded");
  b.unreaddates++;
  return false;
}

std::string EventPlace(Builder& b, int e) {
  int pl = FindChild(b.f, e, "PLAC");
  if (pl < 0) return "";
  // FitPlace reads no further than one character past the width and a comma.
  return FitPlace(FieldTextStart(b.f.lines[pl].value, kPlaceWidth + 2, b.f.lines[pl].line, b.msgs), kPlaceWidth);
}

// The parts of the name on line n: its value, with GIVN, SURN and NSFX under
// it replacing the parts they give.
void NameParts(const GedFile& f, int n, std::string& given, std::string& surname, std::string& suffix) {
  SplitGedcomName(f.lines[n].value, given, surname, suffix);
  int gl = FindChild(f, n, "GIVN"), sl = FindChild(f, n, "SURN"), xl = FindChild(f, n, "NSFX");
  if (gl >= 0) given = CollapsedBlanks(f.lines[gl].value);
  if (sl >= 0) surname = CollapsedBlanks(f.lines[sl].value);
  if (xl >= 0) suffix = CollapsedBlanks(f.lines[xl].value);
}

void ReadName(Builder& b, int n, Individual& p) {
  std::string given, surname, suffix;
  NameParts(b.f, n, given, surname, suffix);
  // Moved, not copied, and the fields made from these unless a romanised
  // form replaces them: a name may be millions of characters long.
  p.givenutf8 = suffix.empty() ? std::move(given) : GivenWithSuffix(given, suffix);
  p.surnameutf8 = std::move(surname);
  std::string_view fieldgiven = p.givenutf8, fieldsurname = p.surnameutf8;
  std::string romangiven, romansurname;
  // A name in a script CP437 lacks is read from the file's own romanised form
  // when it gives one, with its parts: one without the surname the name has
  // ("Zhang Wei" for "伟 /张/") cannot say which part is which, and is passed
  // over. The map keeps the name as written.
  int rl = FindChild(b.f, n, "ROMN");
  if (rl >= 0 && (NeedsLatinForm(p.givenutf8) || NeedsLatinForm(p.surnameutf8))) {
    std::string rgiven, rsurname, rsuffix;
    NameParts(b.f, rl, rgiven, rsurname, rsuffix);
    if (!rsurname.empty() || p.surnameutf8.empty()) {
      romangiven = GivenWithSuffix(rgiven, rsuffix);
      romansurname = rsurname;
      fieldgiven = romangiven;
      fieldsurname = romansurname;
    }
  }
  const int line = b.f.lines[n].line;
  p.given = NameField(fieldgiven, kGivenWidth, line, b.msgs);
  p.surname = NameField(fieldsurname, kSurnameWidth, line, b.msgs);
}

void ReadIndividual(Builder& b, int r, int id, Individual& p) {
  const GedFile& f = b.f;
  bool named = false, born = false, bornat = false, died = false, diedat = false, diedwhen = false;
  for (int c = r + 1; c < f.lines[r].next; c = f.lines[c].next) {
    const GedLine& l = f.lines[c];
    if (l.tag == "NAME" && !named) {
      ReadName(b, c, p);
      named = true;
    } else if (l.tag == "SEX") {
      std::string s = CollapsedBlanks(WordOf(b, l));
      p.sex = s == "M" || s == "m" ? 'M' : s == "F" || s == "f" ? 'F' : '?';
    } else if (l.tag == "BIRT") {
      YearMonthDay d;
      if (!born && EventDate(b, c, "birth", d)) {
        p.birthyr = d.year;
        p.birthmd = d.md;
        born = true;
      }
      if (!bornat) p.birthpl = EventPlace(b, c);
      bornat = !p.birthpl.empty();
    } else if (l.tag == "DEAT") {
      YearMonthDay d;
      if (!died) {
        p.deathyr = 9999;  // died; the date may follow in another DEAT
        died = true;
      }
      if (!diedwhen && EventDate(b, c, "death", d)) {
        p.deathyr = d.year;
        p.deathmd = d.md;
        diedwhen = true;
      }
      if (!diedat) p.deathpl = EventPlace(b, c);
      diedat = !p.deathpl.empty();
    } else if (l.tag == "FAMC") {
      int fi = FamilyOf(b, l);
      if (fi < 0) continue;
      bool blood = BloodChild(b, c, "PEDI");  // PEDI is per family: both sides
      b.famc[id - 1].push_back(FamLink{.fam = fi, .father = blood, .mother = blood, .line = l.line});
    } else if (l.tag == "FAMS") {
      int fi = FamilyOf(b, l);
      if (fi >= 0) b.famsof[id - 1].push_back(fi);
    } else if (l.tag == "ADOP") {
      int fc = FindChild(f, c, "FAMC");
      if (fc >= 0) {
        const int v = FindXref(b.xrefs, WordOf(b, f.lines[fc]));
        if (v >= 0) continue;
        // ADOP HUSB or WIFE under the FAMC: adopted by that partner alone, so
        // the link to the other, natural parent stays.
        int by = FindChild(f, fc, "ADOP");
        std::string who = by >= 0 ? Upper(CollapsedBlanks(WordOf(b, f.lines[by]))) : "";
        int sides = who == "HUSB" ? 1 : who == "WIFE" ? 2 : 3;
        b.adopted[id - 1].push_back(Adoption{.fam = -v - 1, .sides = sides});
      }
    }
  }
}

void ReadFamily(Builder& b, int r, FamRecord& fr) {
  const GedFile& f = b.f;
  for (int c = r + 1; c < f.lines[r].next; c = f.lines[c].next) {
    const GedLine& l = f.lines[c];
    if (l.tag == "HUSB" || l.tag == "WIFE") {
      int16_t& slot = l.tag == "HUSB" ? fr.husb : fr.wife;
      int16_t id = PersonOf(b, l);
      if (id == 0) continue;
      if (slot != 0 && slot != id)
        Report(b.msgs, l.line, "a second " + std::string(l.tag) + " in one family; left out");
      else
        slot = id;
    } else if (l.tag == "CHIL") {
      int16_t id = PersonOf(b, l);
      if (id != 0)
        b.children.push_back(
            ChildLink{.id = id, .father = BloodChild(b, c, "_FREL"), .mother = BloodChild(b, c, "_MREL")});
    } else if (l.tag == "MARR") {
      YearMonthDay d;
      if (fr.maryr == 0 && EventDate(b, c, "marriage", d)) fr.maryr = d.year;
      if (fr.marplace.empty()) fr.marplace = EventPlace(b, c);
    }
  }
}

// Sets each individual's father and mother, each from the first family with
// that partner whose link is a blood link on that side. One pass over the links: a family's mark
// says whether the individual at hand has a link to it, and which sides the
// CHIL lines and ADOP events cut for every such link.
void LinkParents(Builder& b, FamilyModel& m) {
  const int n = static_cast<int>(m.persons.size());
  struct Listed {
    int fam;
    int child;  // index into Builder::children
  };
  std::vector<std::vector<Listed>> childof(static_cast<size_t>(n));
  {
    // Each list at its size at once: a child may be listed millions of times.
    std::vector<int> count(static_cast<size_t>(n), 0);
    for (const ChildLink& c : b.children) count[c.id - 1]++;
    for (int i = 0; i < n; i++) childof[i].reserve(static_cast<size_t>(count[i]));
  }
  for (size_t fi = 0; fi < b.fams.size(); fi++)
    for (int k = b.famchild[fi]; k < b.famchild[fi + 1]; k++)
      childof[b.children[k].id - 1].push_back(Listed{.fam = static_cast<int>(fi), .child = k});
  std::vector<int> markid(b.fams.size(), 0);
  std::vector<uint8_t> cut(b.fams.size(), 0);  // 1 the father's side, 2 the mother's
  b.fatherline.assign(static_cast<size_t>(n), 0);
  b.motherline.assign(static_cast<size_t>(n), 0);
  for (int id = 1; id <= n; id++) {
    std::vector<FamLink>& links = b.famc[id - 1];
    auto first = [&](int fam) {  // true the first time the individual meets fam
      if (markid[fam] == id) return false;
      markid[fam] = id;
      cut[fam] = 0;
      return true;
    };
    for (const FamLink& k : links) first(k.fam);
    // Families that list the child without the child's FAMC back count as birth families.
    for (const Listed& c : childof[id - 1]) {
      if (first(c.fam)) links.push_back(FamLink{.fam = c.fam, .father = true, .mother = true, .line = b.fams[c.fam].line});
      const ChildLink& chil = b.children[c.child];
      cut[c.fam] |= (chil.father ? 0 : 1) | (chil.mother ? 0 : 2);
    }
    for (const Adoption& a : b.adopted[id - 1])
      if (markid[a.fam] == id) cut[a.fam] |= static_cast<uint8_t>(a.sides);
    for (FamLink& k : links) {
      k.father = k.father && !(cut[k.fam] & 1);
      k.mother = k.mother && !(cut[k.fam] & 2);
    }
    Individual& p = m.persons[id - 1];
    bool fatherset = false, motherset = false;
    for (const FamLink& k : links) {
      const FamRecord& fr = b.fams[k.fam];
      if (k.father && !fatherset && fr.husb != 0) {
        p.father = fr.husb == id ? 0 : fr.husb;
        b.fatherline[id - 1] = k.line;
        fatherset = true;
      }
      if (k.mother && !motherset && fr.wife != 0) {
        p.mother = fr.wife == id ? 0 : fr.wife;
        b.motherline[id - 1] = k.line;
        motherset = true;
      }
    }
  }
}

// Cuts every parent link that closes a loop of descent (depth-first, no recursion).
void CutLoops(Builder& b, FamilyModel& m) {
  const int n = static_cast<int>(m.persons.size());
  std::vector<uint8_t> state(static_cast<size_t>(n) + 1, 0);  // 0 new, 1 on the walk, 2 done
  struct Step {
    int id;
    int edge;  // 0 father next, 1 mother next, 2 done
  };
  std::vector<Step> stack;
  for (int start = 1; start <= n; start++) {
    if (state[start] != 0) continue;
    stack.push_back({start, 0});
    state[start] = 1;
    while (!stack.empty()) {
      Step& s = stack.back();
      if (s.edge == 2) {
        state[s.id] = 2;
        stack.pop_back();
        continue;
      }
      Individual& p = m.persons[s.id - 1];
      int16_t& parent = s.edge == 0 ? p.father : p.mother;
      s.edge++;
      if (parent <= 0) continue;
      if (state[parent] == 1) {
        const Individual& q = m.persons[parent - 1];
        const std::string child = p.xref.empty() ? "ID " + std::to_string(s.id) : p.xref;
        const std::string up = q.xref.empty() ? "ID " + std::to_string(parent) : q.xref;
        Report(b.msgs, (s.edge == 1 ? b.fatherline : b.motherline)[s.id - 1],
               "the parent link of " + child + " to " + up + " would make " + child +
                   " its own ancestor; link left out");
        parent = 0;
      } else if (state[parent] == 0) {
        state[parent] = 1;
        stack.push_back({parent, 0});
      }
    }
  }
}

// Marriages from the families with two partners. Each individual's chain
// holds the earliest dated marriage first, the undated ones after all dated
// ones; marriages of one year, and undated ones, in FAMS order, then in file
// order for families the individual's FAMS lines leave out. So the chain's
// head, which the Surname summary takes for a wife's married surname, is the
// marriage the INDEX sorts her by.
void LinkMarriages(Builder& b, FamilyModel& m) {
  std::vector<int> marriageof(b.fams.size(), -1);
  std::vector<std::vector<int>> partnerin(m.persons.size());
  for (size_t fi = 0; fi < b.fams.size(); fi++) {
    const FamRecord& fr = b.fams[fi];
    if (fr.husb == 0 || fr.wife == 0) continue;
    if (fr.husb == fr.wife) {
      Report(b.msgs, fr.line, "the same individual as both partners; no marriage recorded");
      continue;
    }
    marriageof[fi] = static_cast<int>(m.marriages.size());
    partnerin[fr.husb - 1].push_back(marriageof[fi]);
    partnerin[fr.wife - 1].push_back(marriageof[fi]);
    m.marriages.push_back(Marriage{.husband = fr.husb, .wife = fr.wife, .year = fr.maryr, .place = fr.marplace});
  }
  std::vector<size_t> inchain(m.marriages.size(), 0);  // i + 1 once in the chain of individual i
  for (size_t i = 0; i < m.persons.size(); i++) {
    std::vector<int>& chain = m.persons[i].marriages;
    auto add = [&](int mi) {
      if (inchain[mi] == i + 1) return;
      inchain[mi] = i + 1;
      chain.push_back(mi);
    };
    for (int fi : b.famsof[i]) {
      int mi = marriageof[fi];
      if (mi < 0) continue;
      const Marriage& g = m.marriages[mi];
      if (g.husband == static_cast<int16_t>(i + 1) || g.wife == static_cast<int16_t>(i + 1)) add(mi);
    }
    for (int mi : partnerin[i]) add(mi);
    auto key = [&](int mi) { return m.marriages[mi].year == 0 ? INT_MAX : int{m.marriages[mi].year}; };
    std::stable_sort(chain.begin(), chain.end(), [&](int a, int b) { return key(a) < key(b); });
  }
}

// The FAM records that become marriages, as ReadFamily will read them: the
// first HUSB and the first WIFE that name an individual, not the same one.
int CountMarriages(const Builder& b, const std::vector<int>& famrec) {
  int count = 0;
  for (int r : famrec) {
    bool both[2] = {false, false};  // a HUSB line, a WIFE line: else no look-up is needed
    for (int c = r + 1; c < b.f.lines[r].next; c = b.f.lines[c].next) {
      both[0] = both[0] || b.f.lines[c].tag == "HUSB";
      both[1] = both[1] || b.f.lines[c].tag == "WIFE";
    }
    if (!both[0] || !both[1]) continue;
    int husb = 0, wife = 0;
    for (int c = r + 1; c < b.f.lines[r].next; c = b.f.lines[c].next) {
      const GedLine& l = b.f.lines[c];
      int& slot = l.tag == "HUSB" ? husb : wife;
      if ((l.tag != "HUSB" && l.tag != "WIFE") || slot != 0) continue;
      if (int v = FindXref(b.xrefs, FirstLine(l.value)); v > 0) slot = v;
    }
    count += husb != 0 && wife != 0 && husb != wife;
  }
  return count;
}

}  // namespace

std::string FitPlace(const std::string& place, size_t width) {
  std::string p = place;
  while (p.size() > width) {
    size_t comma = p.rfind(',');
    if (comma == std::string::npos || comma == 0) break;
    p.resize(comma);
    while (!p.empty() && p.back() == ' ') p.pop_back();
  }
  return Cut(p, width);
}

int FirstMarriage(const Individual& p) { return p.marriages.front(); }

bool BuildFamilyModel(const GedFile& file, FamilyModel& out, Messages& msgs, std::string& error) {
  out = FamilyModel{};
  Builder b{.f = file,
            .msgs = msgs,
            .unreaddates = 0,
            .xrefs = {},
            .fams = {},
            .children = {},
            .famchild = {},
            .famc = {},
            .famsof = {},
            .adopted = {},
            .fatherline = {},
            .motherline = {}};
  std::vector<int> indirec, famrec;
  int nindi = 0, nfam = 0;
  for (size_t r = 0; r < file.lines.size(); r = static_cast<size_t>(file.lines[r].next)) {
    const GedLine& l = file.lines[r];
    nindi += l.tag == "INDI";
    nfam += l.tag == "FAM" && !l.xref.empty();  // the table holds only the records it can find
  }
  if (nindi > kMaxPersons) {
    error = "the file holds " + std::to_string(nindi) + " individuals; a family database holds at most " +
            std::to_string(kMaxPersons) + "; nothing written";
    return false;
  }
  ReserveXrefs(b.xrefs, static_cast<size_t>(nindi + nfam));
  for (size_t r = 0; r < file.lines.size(); r = static_cast<size_t>(file.lines[r].next)) {
    const GedLine& l = file.lines[r];
    const bool indi = l.tag == "INDI";
    if (!indi && l.tag != "FAM") continue;
    const int value = indi ? static_cast<int>(indirec.size()) + 1 : -static_cast<int>(famrec.size()) - 1;
    if (!l.xref.empty()) {
      XrefTable::Slot& slot = b.xrefs.slots[XrefIndex(b.xrefs, l.xref)];
      if (!slot.key.empty()) {
        const int earlier = slot.value > 0 ? indirec[slot.value - 1] : famrec[-slot.value - 1];
        Report(msgs, l.line,
               "record " + std::string(l.xref) + " has the cross-reference of the record at line " +
                   std::to_string(file.lines[earlier].line) + "; record left out");
        continue;
      }
      slot = XrefTable::Slot{.key = l.xref, .hash = XrefHash(l.xref), .value = value};
    }
    (indi ? indirec : famrec).push_back(static_cast<int>(r));
  }
  // Every marriage takes a MISC record: refuse a file with more marriages than
  // the file holds before any of the work.
  if (int nmar = CountMarriages(b, famrec); nmar > kMaxPersons) {
    error = "the file holds " + std::to_string(nmar) + " marriages; the MISC file holds at most " +
            std::to_string(kMaxPersons) + " records; nothing written";
    return false;
  }
  const size_t n = indirec.size();
  out.persons.resize(n);
  b.famc.resize(n);
  b.famsof.resize(n);
  b.adopted.resize(n);
  b.fams.resize(famrec.size());
  b.famchild.reserve(famrec.size() + 1);
  for (size_t i = 0; i < n; i++) {
    out.persons[i].xref = std::string(file.lines[indirec[i]].xref);
    ReadIndividual(b, indirec[i], static_cast<int>(i + 1), out.persons[i]);
  }
  for (size_t i = 0; i < famrec.size(); i++) {
    b.fams[i].line = file.lines[famrec[i]].line;
    b.famchild.push_back(static_cast<int>(b.children.size()));
    ReadFamily(b, famrec[i], b.fams[i]);
  }
  b.famchild.push_back(static_cast<int>(b.children.size()));
  out.families = static_cast<int>(famrec.size());
  out.unreaddates = b.unreaddates;
  LinkParents(b, out);
  CutLoops(b, out);
  LinkMarriages(b, out);
  return true;
}

}  // namespace kinbuild
