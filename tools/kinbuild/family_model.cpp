// GEDCOM records to the family model.
//
// Parents come from the birth family: the first FAMC of the individual whose
// PEDI is birth or missing (adopted, foster and sealing families are not
// blood links, nor is the family an ADOP event names), then the families that
// list the individual as CHIL without a FAMC back. Links that would make an
// individual an ancestor of itself are cut where the walk finds them.
#include "tools/kinbuild/family_model.h"

#include <unordered_map>

#include "tools/kinbuild/cp437_text.h"
#include "tools/kinbuild/gedcom_dates.h"
#include "tools/kinbuild/gedcom_names.h"

namespace kinbuild {

namespace {

struct FamLink {
  int fam;    // index into the families
  bool blood; // PEDI birth or none
  int line;   // line of the FAMC (or CHIL) link
};

struct FamRecord {
  int line = 0;
  std::string xref;
  int16_t husb = 0, wife = 0;
  std::vector<int16_t> children;
  int16_t maryr = 0;
  std::string marplace;
};

// Cross-reference maps looked up by a view of the line's text.
struct ViewHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using XrefMap = std::unordered_map<std::string, int, ViewHash, std::equal_to<>>;

struct Builder {
  const GedFile& f;
  Messages& msgs;
  XrefMap indi;                               // xref -> ID
  XrefMap fam;                                // xref -> family index
  std::vector<FamRecord> fams;
  std::vector<std::vector<FamLink>> famc;     // by ID - 1
  std::vector<std::vector<int>> famsof;       // by ID - 1
  std::vector<int> parentline;                // by ID - 1: the link that gave the parents
};

std::string_view Stripped(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Cut(std::string s, size_t width) {
  if (s.size() > width) s.resize(width);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void ReportMissing(Builder& b, const GedLine& l, const char* kind) {
  Report(b.msgs, l.line,
         std::string(l.tag) + " " + CollapsedBlanks(l.value) + " names no " + kind + " of this file; link left out");
}

// The ID a pointer names, or 0 (reported) when no INDI record has that xref.
int16_t PersonOf(Builder& b, const GedLine& l) {
  auto it = b.indi.find(Stripped(l.value));
  if (it != b.indi.end()) return static_cast<int16_t>(it->second);
  ReportMissing(b, l, "individual");
  return 0;
}

// The family index a pointer names, or -1 (reported).
int FamilyOf(Builder& b, const GedLine& l) {
  auto it = b.fam.find(Stripped(l.value));
  if (it != b.fam.end()) return it->second;
  ReportMissing(b, l, "family");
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
  return false;
}

std::string EventPlace(Builder& b, int e) {
  int pl = FindChild(b.f, e, "PLAC");
  if (pl < 0) return "";
  return FitPlace(FieldText(b.f.lines[pl].value, b.f.lines[pl].line, b.msgs), kPlaceWidth);
}

void ReadName(Builder& b, int n, Individual& p) {
  const GedLine& l = b.f.lines[n];
  std::string given, surname;
  SplitGedcomName(l.value, given, surname);
  int gl = FindChild(b.f, n, "GIVN"), sl = FindChild(b.f, n, "SURN");
  if (gl >= 0) given = CollapsedBlanks(b.f.lines[gl].value);
  if (sl >= 0) surname = CollapsedBlanks(b.f.lines[sl].value);
  p.givenutf8 = given;
  p.surnameutf8 = surname;
  p.given = NameField(given, kGivenWidth, l.line, b.msgs);
  p.surname = NameField(surname, kSurnameWidth, l.line, b.msgs);
}

void ReadIndividual(Builder& b, int r, int id, Individual& p) {
  const GedFile& f = b.f;
  bool named = false, born = false, bornat = false, died = false, diedat = false, diedwhen = false;
  std::vector<int> adopted;  // families named by ADOP events
  for (int c = r + 1; c < f.lines[r].next; c = f.lines[c].next) {
    const GedLine& l = f.lines[c];
    if (l.tag == "NAME" && !named) {
      ReadName(b, c, p);
      named = true;
    } else if (l.tag == "SEX") {
      std::string s = CollapsedBlanks(l.value);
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
      int pe = FindChild(f, c, "PEDI");
      std::string pedi = pe >= 0 ? CollapsedBlanks(f.lines[pe].value) : "";
      for (char& ch : pedi) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
      // The standard's non-blood kinds, and "step" that some programs write;
      // any other value (birth, or words such as "natural") is a blood link.
      bool blood = pedi != "ADOPTED" && pedi != "FOSTER" && pedi != "SEALING" && pedi != "STEP";
      b.famc[id - 1].push_back(FamLink{.fam = fi, .blood = blood, .line = l.line});
    } else if (l.tag == "FAMS") {
      int fi = FamilyOf(b, l);
      if (fi >= 0) b.famsof[id - 1].push_back(fi);
    } else if (l.tag == "ADOP") {
      int fc = FindChild(f, c, "FAMC");
      if (fc >= 0) {
        auto it = b.fam.find(Stripped(f.lines[fc].value));
        if (it != b.fam.end()) adopted.push_back(it->second);
      }
    }
  }
  for (FamLink& k : b.famc[id - 1])
    for (int a : adopted)
      if (k.fam == a) k.blood = false;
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
      if (id != 0) fr.children.push_back(id);
    } else if (l.tag == "MARR") {
      YearMonthDay d;
      if (fr.maryr == 0 && EventDate(b, c, "marriage", d)) fr.maryr = d.year;
      if (fr.marplace.empty()) fr.marplace = EventPlace(b, c);
    }
  }
}

// Sets each individual's parents from the first blood family.
void LinkParents(Builder& b, FamilyModel& m) {
  const int n = static_cast<int>(m.persons.size());
  // Families that list a child without the child's FAMC back count as birth families.
  for (size_t fi = 0; fi < b.fams.size(); fi++)
    for (int16_t c : b.fams[fi].children) {
      bool listed = false;
      for (const FamLink& k : b.famc[c - 1]) listed = listed || k.fam == static_cast<int>(fi);
      if (!listed) b.famc[c - 1].push_back(FamLink{.fam = static_cast<int>(fi), .blood = true, .line = b.fams[fi].line});
    }
  b.parentline.assign(static_cast<size_t>(n), 0);
  for (int id = 1; id <= n; id++)
    for (const FamLink& k : b.famc[id - 1]) {
      if (!k.blood) continue;
      Individual& p = m.persons[id - 1];
      p.father = b.fams[k.fam].husb == id ? 0 : b.fams[k.fam].husb;
      p.mother = b.fams[k.fam].wife == id ? 0 : b.fams[k.fam].wife;
      b.parentline[id - 1] = k.line;
      break;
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
        Report(b.msgs, b.parentline[s.id - 1],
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

// Marriages from the families with two partners, chained in FAMS order, then
// in file order for families an individual's FAMS lines leave out.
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
  for (size_t i = 0; i < m.persons.size(); i++) {
    std::vector<int>& chain = m.persons[i].marriages;
    auto add = [&](int mi) {
      for (int x : chain)
        if (x == mi) return;
      chain.push_back(mi);
    };
    for (int fi : b.famsof[i]) {
      int mi = marriageof[fi];
      if (mi < 0) continue;
      const Marriage& g = m.marriages[mi];
      if (g.husband == static_cast<int16_t>(i + 1) || g.wife == static_cast<int16_t>(i + 1)) add(mi);
    }
    for (int mi : partnerin[i]) add(mi);
  }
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

bool BuildFamilyModel(const GedFile& file, FamilyModel& out, Messages& msgs, std::string& error) {
  out = FamilyModel{};
  Builder b{.f = file, .msgs = msgs, .indi = {}, .fam = {}, .fams = {}, .famc = {}, .famsof = {}, .parentline = {}};
  XrefMap seen;  // xref -> line of its record
  std::vector<int> indirec, famrec;
  int nindi = 0, nfam = 0;
  for (size_t r = 0; r < file.lines.size(); r = static_cast<size_t>(file.lines[r].next)) {
    const GedLine& l = file.lines[r];
    nindi += l.tag == "INDI";
    nfam += l.tag == "FAM";
  }
  if (nindi > kMaxPersons) {
    error = "the file holds " + std::to_string(nindi) + " individuals; a family database holds at most " +
            std::to_string(kMaxPersons) + "; nothing written";
    return false;
  }
  seen.reserve(static_cast<size_t>(nindi + nfam));
  b.indi.reserve(static_cast<size_t>(nindi));
  b.fam.reserve(static_cast<size_t>(nfam));
  for (size_t r = 0; r < file.lines.size(); r = static_cast<size_t>(file.lines[r].next)) {
    const GedLine& l = file.lines[r];
    if (l.tag != "INDI" && l.tag != "FAM") continue;
    if (!l.xref.empty()) {
      auto [it, fresh] = seen.emplace(std::string(l.xref), l.line);
      if (!fresh) {
        Report(msgs, l.line,
               "record " + std::string(l.xref) + " has the cross-reference of the record at line " +
                   std::to_string(it->second) + "; record left out");
        continue;
      }
    }
    if (l.tag == "INDI") {
      indirec.push_back(static_cast<int>(r));
      if (!l.xref.empty()) b.indi.emplace(std::string(l.xref), static_cast<int>(indirec.size()));
    } else {
      if (!l.xref.empty()) b.fam.emplace(std::string(l.xref), static_cast<int>(famrec.size()));
      famrec.push_back(static_cast<int>(r));
    }
  }
  const size_t n = indirec.size();
  out.persons.resize(n);
  b.famc.resize(n);
  b.famsof.resize(n);
  b.fams.resize(famrec.size());
  for (size_t i = 0; i < n; i++) {
    out.persons[i].xref = std::string(file.lines[indirec[i]].xref);
    ReadIndividual(b, indirec[i], static_cast<int>(i + 1), out.persons[i]);
  }
  for (size_t i = 0; i < famrec.size(); i++) {
    b.fams[i].line = file.lines[famrec[i]].line;
    b.fams[i].xref = std::string(file.lines[famrec[i]].xref);
    ReadFamily(b, famrec[i], b.fams[i]);
  }
  out.families = static_cast<int>(famrec.size());
  LinkParents(b, out);
  CutLoops(b, out);
  LinkMarriages(b, out);
  return true;
}

}  // namespace kinbuild
