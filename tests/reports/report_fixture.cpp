// The report tests' family database and report runner.
#include "tests/reports/report_fixture.h"

#include <string>

#include "options/option_string.h"
#include "reports/report_command.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "shell/shared_block.h"
#include "tests/support/report_text.h"

namespace reportfixture {

using writers::RelAncestor;
using writers::RelBlock;
using writers::RelEntry;

std::string OptionString(const Options& o) {
  // The string is built in the shared optwork, not in a local, because SetOptionInt16 below is
  // given only a position and a value. The defaults are put back first, so nothing from an earlier
  // call survives, and the caller gets a copy while optwork keeps the same text.
  options::opt.optwork = std::string(options::kDefaultOptions);
  std::string& s = options::opt.optwork;
  s[options::kPosSR] = o.sr;
  s[options::kPosRR] = o.rr;
  s[options::kPosMS] = o.ms;
  s[options::kPosPP] = o.pp;
  s[options::kPosPN] = o.pn;
  s[options::kPosCH] = o.ch;
  s[options::kPosOC] = o.oc;
  s[options::kPosOS] = o.os;
  s[options::kPosPN2] = o.pn2;
  s[options::kPosSR2] = o.sr2;
  s[options::kPosRR2] = o.rr2;
  options::SetOptionInt16(options::kPosPW, static_cast<int16_t>(o.pw));
  // Margins are stored as raw byte values, so 8 becomes the byte 8 and not the digit '8'. The
  // blank line counts below stay digit characters, and blanks must hold at least four of them.
  s[options::kPosIMG] = static_cast<char>(o.img);
  s[options::kPosOMG] = static_cast<char>(o.omg);
  for (int i = 0; i < 4; i++) s[options::kPosBT + i] = o.blanks[i];
  return s;
}

// A person's ID is the position in this list plus one, so father = 8 on Mary means Tom at index 7;
// inserting a person in the middle would shift every later ID, here and in Misc, Index and the
// work files. A death year of 9999 counts in DY>0 but stays out of DY<9 and HIDY, as the expected
// reports show for Mary and Carl.
writers::NameFile Names() {
  writers::NameFile f;
  f.persons = {
      {.given = "John", .surname = "ADAMS", .sex = 'M', .birthyr = 1850, .deathyr = 1910},  // 1
      {.given = "Mary", .surname = "BAKER", .sex = 'F', .father = 8, .birthyr = 1855, .deathyr = 9999},  // 2
      {.given = "Peter", .surname = "ADAMS", .sex = 'M', .father = 1, .mother = 2, .birthyr = 1877, .deathyr = 1950},  // 3
      {.given = "Ann", .surname = "CLARK", .sex = 'F', .birthyr = 1880, .deathyr = 1915},  // 4
      {.given = "Rose", .surname = "DAVIS", .sex = 'F', .father = 10, .birthyr = 1885},  // 5
      {.given = "Lee", .surname = "ADAMS", .sex = ' ', .father = 3, .mother = 4, .birthyr = 1902},  // 6
      {.given = "Carl", .surname = "ADAMS", .sex = 'M', .father = 3, .mother = 5, .birthyr = 1922, .deathyr = 9999},  // 7
      {.given = "Tom", .surname = "BAKER", .sex = 'M', .birthyr = 1830, .deathyr = 1890},  // 8
      {.given = "Eve", .surname = "CLARK", .sex = 'F'},  // 9
      {.given = "Sam", .surname = "DAVIS", .sex = 'M', .birthyr = 1860, .deathyr = 1930},  // 10
      {.given = "Zoe", .surname = "EVANS", .sex = 'F', .birthyr = 1990},  // 11
      {.given = "Ruth", .surname = "ADAMS", .sex = 'F', .father = 1, .mother = 2, .birthyr = 1879, .deathyr = 1960},  // 12
      {.given = "Ned", .surname = "ADAMS", .sex = 'M', .mother = 12, .birthyr = 1905},  // 13
      {.given = "Una", .surname = "BAKER", .sex = 'F', .father = 8, .birthyr = 1858, .deathyr = 1940},  // 14
      {.given = "Col", .surname = "BAKER", .sex = 'M', .mother = 14, .birthyr = 1880},  // 15
      {.given = "Dot", .surname = "BAKER", .sex = 'F', .father = 15, .birthyr = 1911, .deathyr = 1999},  // 16
  };
  auto& p = f.persons;
  // miscrec and marrec are record numbers counted from 1 in the order Misc() pushes them. Both
  // partners of a marriage point to the same record; Peter starts at 5 and reaches 6 through that
  // record's link.
  p[0].miscrec = 1;  // places
  p[1].miscrec = 2;
  p[2].miscrec = 3;
  p[0].marrec = 4;  // marriages
  p[1].marrec = 4;
  p[2].marrec = 5;
  p[3].marrec = 5;
  p[4].marrec = 6;
  // With the flag Ann is listed under CLARK even in an INDEX on married surnames, while Mary and
  // Rose move to ADAMS.
  p[3].nflags = 0x80;  // Ann keeps her own surname
  return f;
}

// The records are numbered by push order, three of places and then three of marriages. One
// variable is reused for each kind, so a field that is not assigned again carries over into the
// next record; this is why Mary's deathpl is emptied and next1 goes back to 0.
writers::MiscFile Misc() {
  writers::MiscFile f;
  writers::MiscRecord places;
  places.birthpl = "Boston";
  places.deathpl = "Salem";
  f.records.push_back(places);  // 1 John
  places.birthpl = "Leeds";
  places.deathpl = "";
  f.records.push_back(places);  // 2 Mary
  places.birthpl = "Boston";
  places.deathpl = "Boston";
  f.records.push_back(places);  // 3 Peter
  writers::MiscRecord m;
  m.marriage = true;
  m.spouse1 = 1, m.spouse2 = 2, m.maryr = 1875, m.marplace = 1;
  f.records.push_back(m);  // 4 John and Mary
  // next1 continues the chain of spouse1 and next2 that of spouse2, so only Peter goes on to
  // record 6. With marplace 0 this marriage counts in #MAR but not in MP.
  m.spouse1 = 3, m.spouse2 = 4, m.maryr = 1900, m.marplace = 0, m.next1 = 6;
  f.records.push_back(m);  // 5 Peter and Ann; Peter's next is 6
  m.spouse1 = 5, m.spouse2 = 3, m.maryr = 1920, m.marplace = 7, m.next1 = 0;
  f.records.push_back(m);  // 6 Rose and Peter
  return f;
}

writers::IndexFile Index(bool marflag) {
  writers::IndexFile f;
  f.marflag = marflag;
  // The order is the same for both values of marflag: ADAMS from Carl to Ruth with the wives among
  // them, then BAKER, CLARK, DAVIS and EVANS. With marflag false the wives fall back to their own
  // surnames and split ADAMS into several runs.
  f.entries = {7, 1, 6, 2, 13, 3, 5, 12, 15, 16, 8, 14, 4, 9, 10, 11};
  return f;
}

// up is the index of the parent entry in the block just before, or -1 in an ancestor's first
// block. In Descendants, E(7, 1, 1) hangs Carl under entry 1, Ruth; its kind 1 marks a repeated
// listing.
static RelEntry E(int16_t id, int up = -1, uint8_t kind = 0) { return {.entid = id, .up = up, .entkind = kind}; }

writers::RelWorkFile Descendants() {
  writers::RelWorkFile t;
  t.descgens = 2;
  t.ancestors = {RelAncestor{.ancval = 1,
                             .ancid = 1,
                             .blocks = {RelBlock{.blklev = 0, .entries = {E(1)}},
                                        RelBlock{.blklev = 1, .entries = {E(3, 0), E(12, 0)}},
                                        RelBlock{.blklev = 2, .entries = {E(6, 0), E(7, 0), E(7, 1, 1)}}}}};
  return t;
}

writers::RelWorkFile Ancestors() {
  writers::RelWorkFile t;
  t.ancgens = 2;
  // Each ancestor gets one block with one entry. The numbers follow the pedigree rule that the
  // father of n is 2n and the mother 2n + 1: Rose is 3, so her father Sam is 6, and 7 is absent
  // because she has no mother recorded.
  auto one = [](double num, int16_t id, int16_t lev) {
    return RelAncestor{.ancval = num, .ancid = id, .blocks = {RelBlock{.blklev = lev, .entries = {E(id)}}}};
  };
  t.ancestors = {one(1, 7, 0), one(2, 3, -1), one(3, 5, -1), one(4, 1, -2), one(5, 2, -2), one(6, 10, -2)};
  return t;
}

writers::RelWorkFile Relatives() {
  writers::RelWorkFile t;
  t.ancgens = 2;
  t.descgens = 1;
  // Levels count from Peter at 0, up to Tom at -2 and down again through each ancestor's
  // descendants. Tom is 6 because he is the father of Mary, who is 3. Ruth and Mary appear under
  // two ancestors, and here the repeats keep kind 0.
  t.ancestors = {
      RelAncestor{.ancval = 1,
                  .ancid = 3,
                  .blocks = {RelBlock{.blklev = 0, .entries = {E(3)}}, RelBlock{.blklev = 1, .entries = {E(6, 0), E(7, 0)}}}},
      RelAncestor{.ancval = 2,
                  .ancid = 1,
                  .blocks = {RelBlock{.blklev = -1, .entries = {E(1)}}, RelBlock{.blklev = 0, .entries = {E(12, 0)}},
                             RelBlock{.blklev = 1, .entries = {E(13, 0)}}}},
      RelAncestor{.ancval = 3,
                  .ancid = 2,
                  .blocks = {RelBlock{.blklev = -1, .entries = {E(2)}}, RelBlock{.blklev = 0, .entries = {E(12, 0)}}}},
      RelAncestor{.ancval = 6,
                  .ancid = 8,
                  .blocks = {RelBlock{.blklev = -2, .entries = {E(8)}},
                             RelBlock{.blklev = -1, .entries = {E(2, 0), E(14, 0)}},
                             RelBlock{.blklev = 0, .entries = {E(15, 1)}},
                             RelBlock{.blklev = 1, .entries = {E(16, 0)}}}},
  };
  return t;
}

void ReportTest::Write(const Options& o, const writers::RelWorkFile& rel, bool marflag, const std::vector<int>& select,
                       int fwidth, int flength) {
  kintest::WriteNameFile(Names());
  writers::WriteBytes("KINFOLIO.MSC", writers::MiscFileBytes(Misc()));
  writers::WriteBytes("KINFOLIO.IDX", writers::IndexFileBytes(Index(marflag)));
  // An empty table writes no file at all, which is how the Surname cases run without relatives.
  if (!rel.ancestors.empty()) writers::WriteBytes("KINFOLIO.REL", writers::RelWorkFileBytes(rel));
  if (!select.empty()) {
    writers::SelectWorkFile s;
    // The selection has one code for each person, 1 for selected, at index ID - 1, so the IDs must
    // lie between 1 and 16.
    s.codes.assign(Names().persons.size(), 0);
    for (int id : select) s.codes[id - 1] = 1;
    writers::WriteBytes("KINFOLIO.SEL", writers::SelectWorkFileBytes(s));
  }
  // Start-up comes after the files are written and before the settings below, so that the printer
  // strings, options and form size given here are the ones in force when the report runs.
  kintest::StartUpHeadless();
  shell::block.prtstr[1] = shell::block.prtstr[2] = "";
  shell::block.prtstr[3] = "\r\n";
  shell::block.prtstr[4] = "\f";
  shell::block.optstr[options::kOptionSlot] = OptionString(o);
  shell::run.fwidth = static_cast<int16_t>(fwidth);
  shell::run.flength = static_cast<int16_t>(flength);
}

std::string ReportTest::Run(const std::vector<std::string>& keys) {
  std::vector<std::string> all = keys;
  all.push_back(" ");  // END of REPORT...
  // The keys are queued before the command starts, because it runs to its end within this call and
  // nobody can answer a question later. Closing the files then completes the report before it is
  // read back.
  shell::FeedKeys(all);
  reports::RunSummaryReport();
  shell::CloseAllFiles();
  std::string text = kintest::Render(kintest::ReadFile("KINTALLY.RPT"));
  if (text.rfind("\n", 0) == 0) text.erase(0, 1);  // the line end the printer strings start with
  return text;
}

void ReportTest::RunCases(const ReportCase* begin, const ReportCase* end) {
  for (const ReportCase* c = begin; c != end; c++) {
    SCOPED_TRACE(c->what);
    Write(c->o, c->rel, c->marflag, c->select, c->fwidth, c->flength);
    // expected must begin with a line end, the one after the opening of the raw string, and + 1
    // steps over it. PageDiff gives an empty text when the pages agree; a mismatch does not stop
    // the later cases.
    EXPECT_EQ(kintest::PageDiff(c->expected + 1, Run(c->keys)), "");
    shell::CloseAllFiles();
  }
}

reports::ReportValues PageValues(const char* kind, const char* title) {
  reports::ReportValues v{};
  v.title = {kind, title, "", "", 'A', 16, 16, "25 Dec 2026", 0};
  return v;
}

reports::SummaryRowValues PageGroup(const std::string& key, int m, int f, int tot, int loby, int hiby, int rgl) {
  // The sixth value marks a total that includes people without a sex: 4 men and 3 women in a total
  // of 8 set it. BY>0 is all or nothing, tot when loby is given and otherwise 0.
  return {false, key, "A000", rgl, 0, tot > m + f,
          {{"#M", m}, {"#F", f}, {"TOT#", tot}, {"BY>0", loby ? tot : 0}, {"LOBY", loby}, {"HIBY", hiby}}};
}

reports::SummaryRowValues PageTotal(int names, int m, int f, int tot, int loby, int hiby) {
  // The Total line has no key or SNDX but carries the number of names, and its BY>0 is tot
  // whatever loby is.
  return {true, "", "", 0, names, tot > m + f,
          {{"#M", m}, {"#F", f}, {"TOT#", tot}, {"BY>0", tot}, {"LOBY", loby}, {"HIBY", hiby}}};
}

}  // namespace reportfixture
