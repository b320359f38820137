// Damaged family databases run through the whole program: the calculator
// (F6) and the reports (F5: the Surname summary on base B, the relationship
// summary of the relative work file on base C, to a file). Whatever the
// damage, each run finishes and leaves by F9, shows the reader's message
// where a file cannot be used, and writes nothing but the report.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "database/name_file.h"
#include "database/relwork_file.h"
#include "options/option_string.h"
#include "shell/console_headless.h"
#include "shell/handover.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

using shell::FKey;
using Keys = std::vector<std::string>;

// The files of a family database as their writers take them; a damage
// changes the values, or the bytes once written (raw, by file name).
struct Family {
  writers::NameFile names = kintest::FamilyNames();
  writers::MiscFile misc;
  writers::IndexFile index;
  writers::RelWorkFile relatives;
  writers::SelectWorkFile selection = kintest::FamilySelection();
  std::map<std::string, std::string> raw;  // file name -> bytes written instead
};

// Root's descendants only: Son, then Grandson listed twice.
writers::RelWorkFile Descendants() {
  writers::RelWorkFile f;
  f.descgens = 2;
  f.ancestors = {{.ancval = 1, .ancid = 1,
                  .blocks = {{.blklev = 0, .entries = {{.entid = 1}}},
                             {.blklev = 1, .entries = {{.entid = 3, .up = 0}}},
                             {.blklev = 2, .entries = {{.entid = 4, .up = 0}, {.entid = 4, .up = 0}}}}}};
  return f;
}

// Grandson's ancestors only: Son, then Root reached by two lines.
writers::RelWorkFile Ancestors() {
  writers::RelWorkFile f;
  f.ancgens = 2;
  f.ancestors = {{.ancval = 1, .ancid = 4, .blocks = {{.blklev = 0, .entries = {{.entid = 4}}}}},
                 {.ancval = 2, .ancid = 3, .blocks = {{.blklev = -1, .entries = {{.entid = 3}}}}},
                 {.ancval = 4, .ancid = 1, .blocks = {{.blklev = -2, .entries = {{.entid = 1}}}}},
                 {.ancval = 5, .ancid = 1, .blocks = {{.blklev = -2, .entries = {{.entid = 1}}}}}};
  return f;
}

// The sound family: places for Root, Father's two marriages (Mother, then
// Stranger), an INDEX in surname order and the relative table given.
Family Sound(const writers::RelWorkFile& relatives = kintest::FamilyRelatives()) {
  Family f;
  f.names.persons[0].miscrec = 1;
  f.names.persons[1].marrec = 2;
  f.names.persons[6].marrec = 2;
  f.names.persons[7].marrec = 3;
  f.misc.records = {{.birthpl = "Boston", .deathpl = "Salem"},
                    {.marriage = true, .spouse1 = 2, .next1 = 3, .maryr = 1840, .spouse2 = 7},
                    {.marriage = true, .spouse1 = 2, .maryr = 1860, .spouse2 = 8}};
  f.index.entries = {8, 7, 1, 2, 3, 4, 5, 6};
  f.relatives = relatives;
  return f;
}

std::string Text(const writers::Bytes& b) { return std::string(b.begin(), b.end()); }

// The bytes of a relative table with the int16 at field offset of record n set to v.
std::string Patched(const writers::RelWorkFile& f, std::vector<std::tuple<int, int, int16_t>> patches) {
  std::string s = Text(writers::RelWorkFileBytes(f));
  for (auto [n, offset, v] : patches) {
    size_t at = writers::RelWorkByte(n, offset);
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  return s;
}

void WriteFamily(const Family& f) {
  shell::SharedBlock b = shell::DefaultSharedBlock();
  std::string& options = b.optstr[options::kOptionSlot];
  if (options.size() != options::kOptionLength) options = options::kDefaultOptions;
  options[options::kPosCH] = 'Y';  // heads of families counted and named: their labels too
  kintest::WriteBlock(b);
  std::map<std::string, std::string> files = {
      {"KINFOLIO.NAM", Text(writers::NameFileBytes(f.names))},
      {"KINFOLIO.MSC", Text(writers::MiscFileBytes(f.misc))},
      {"KINFOLIO.IDX", Text(writers::IndexFileBytes(f.index))},
      {"KINFOLIO.REL", Text(writers::RelWorkFileBytes(f.relatives))},
      {"KINFOLIO.SEL", Text(writers::SelectWorkFileBytes(f.selection))},
  };
  for (const auto& [name, bytes] : f.raw) files[name] = bytes;
  for (const auto& [name, bytes] : files) writers::WriteText(name, bytes);
}

// Every file of the folder but the block (the hand-over writes it) by name.
std::map<std::string, std::string> Contents() {
  std::map<std::string, std::string> m;
  for (const std::string& name : kintest::FolderNames())
    if (name != "KINFOLIO.BLK") m[name] = kintest::ReadFile(name);
  return m;
}

// Names of the files made, removed or changed between before and after.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : after)
    if (!before.count(name) || before.at(name) != bytes) names.push_back(name);
  for (const auto& [name, bytes] : before)
    if (!after.count(name)) names.push_back(name);
  return names;
}

const Keys kEnd = {FKey(9)};
// F6: three pairs of IDs, then out.
const Keys kCalculator = kintest::Keys({{FKey(6)}, shell::TypeText("4"), {"\r"}, shell::TypeText("2"), {"\r"},
                                        shell::TypeText("6"), {"\r"}, shell::TypeText("7"), {"\r"}, {"\x1b", "\x1b"}});
// Base B, the Surname summary to KINTALLY.RPT, every strip.
const Keys kSurname = {FKey(3), "b", FKey(5), "1", "3", "\r", "a", "y", " "};
// Base C, the relationship summary (with duplicates when asked) to KINTALLY.RPT, every strip.
const Keys kRelationship = {FKey(3), "c", FKey(5), "2", "y", "3", "\r", "a", "y", " "};

const std::string kReportEnd = "END of REPORT...";

struct ProgramRun {
  const char* what;
  Keys keys;
  bool report;  // the run prints a report file
};
const ProgramRun kRuns[] = {
    {"calculator", kCalculator, false}, {"Surname summary", kSurname, true}, {"relationship summary", kRelationship, true}};

struct Case {
  const char* what;
  Family (*family)();
  // What the message line shows at some point of each run (calculator,
  // Surname, relationship); "END of REPORT..." for a report that prints.
  std::string expect[3];
  bool listing = false;  // the relationship summary ends with the listing of multiple relationships
};

class Hostile : public kintest::FolderTest {};

TEST_F(Hostile, DamagedFamiliesFinishAndWriteOnlyTheReport) {
  const std::string kNoName = "Invalid NAME File...";
  const Case cases[] = {
      {"sound: relatives on both sides", [] { return Sound(); }, {"", kReportEnd, kReportEnd}},
      {"sound: descendants, one listed twice", [] { return Sound(Descendants()); }, {"", kReportEnd, kReportEnd}, true},
      {"sound: ancestors, one reached twice", [] { return Sound(Ancestors()); }, {"", kReportEnd, kReportEnd}, true},
      {"parent links out of range",
       [] {
         Family f = Sound(Descendants());
         f.names.persons[0].father = 300;
         f.names.persons[0].mother = -4;
         f.names.persons[3].father = 32767;
         f.names.persons[5].child = 999;
         return f;
       },
       {"", kReportEnd, kReportEnd}, true},
      {"parent loops",
       [] {
         Family f = Sound();
         f.names.persons[1].father = 1;  // Father is his grandson's son
         f.names.persons[3].father = 4;  // Grandson is his own father
         f.names.persons[6].mother = 5;
         return f;
       },
       {"", kReportEnd, kReportEnd}},
      {"MISC links out of range",
       [] {
         Family f = Sound(Descendants());
         f.names.persons[0].miscrec = 500;
         f.names.persons[2].marrec = -3;
         f.names.persons[3].marrec = 32000;
         f.misc.records[1].next1 = 999;
         f.misc.records[2].spouse1 = 300;  // Stranger's husband is past the NAME file
         f.index.marflag = true;
         return f;
       },
       {"", kReportEnd, kReportEnd}, true},
      {"marriage chain loops",
       [] {
         Family f = Sound(Ancestors());
         f.misc.records[2].next1 = 2;  // Father's chain comes back to its start
         f.misc.records[1].next2 = 2;  // Mother's marriage is its own next
         f.names.persons[0].marrec = 1;  // a places record read as a marriage
         f.index.marflag = true;         // wives grouped under their first husband's surname
         return f;
       },
       {"", kReportEnd, kReportEnd}, true},
      {"INDEX entries out of range, count beyond the file",
       [] {
         Family f = Sound();
         f.index.entries = {0, 300, -1, 8, 8, 7};
         f.index.nindex = 30000;
         return f;
       },
       {"", kReportEnd, kReportEnd}},
      {"relative table: IDs and entry links out of range",
       [] {
         Family f = Sound(Descendants());
         const int e = writers::RelWorkEntryRecord(f.relatives, 0, 2, 0);
         f.raw["KINFOLIO.REL"] = Patched(f.relatives, {{e, database::kRelOffEntid, 200},
                                                       {e, database::kRelOffEntup, 30000},
                                                       {e + 1, database::kRelOffEntnext, -7},
                                                       {3, database::kRelOffAncid, 999}});
         return f;
       },
       {"", kReportEnd, kReportEnd}},
      {"relative table: block chains loop",
       [] {
         Family f = Sound();
         const int b = writers::RelWorkBlockRecord(f.relatives, 1, 2);
         const int first = writers::RelWorkBlockRecord(f.relatives, 2, 0);
         f.raw["KINFOLIO.REL"] = Patched(f.relatives, {{b, database::kRelOffNextblk, static_cast<int16_t>(b)},
                                                       {first + 4, database::kRelOffNextblk, static_cast<int16_t>(first)}});
         return f;
       },
       {"", kReportEnd, kReportEnd}},
      {"relative table: entry loops",
       [] {
         Family f = Sound(Descendants());
         const int a = writers::RelWorkEntryRecord(f.relatives, 0, 2, 0);
         const int b = writers::RelWorkEntryRecord(f.relatives, 0, 2, 1);
         const int son = writers::RelWorkEntryRecord(f.relatives, 0, 1, 0);
         f.raw["KINFOLIO.REL"] = Patched(f.relatives, {{a, database::kRelOffEntup, static_cast<int16_t>(b)},
                                                       {b, database::kRelOffEntup, static_cast<int16_t>(a)},
                                                       {a, database::kRelOffEntnext, static_cast<int16_t>(b)},
                                                       {b, database::kRelOffEntnext, static_cast<int16_t>(a)},
                                                       {son, database::kRelOffEntup, static_cast<int16_t>(son)}});
         return f;
       },
       {"", kReportEnd, kReportEnd}, true},
      {"lineage chain longer than the file allows",
       [] {
         // Six generations under Root while the totals give one: every
         // lineage is longer than the steps it may hold.
         writers::RelWorkFile r;
         r.descgens = 1;
         r.ancestors = {{.ancval = 1, .ancid = 1, .blocks = {{.blklev = 0, .entries = {{.entid = 1}}}}}};
         for (int level = 1; level <= 6; level++)
           r.ancestors[0].blocks.push_back(
               {.blklev = static_cast<int16_t>(level), .entries = {{.entid = static_cast<int16_t>(2 + level % 3), .up = 0},
                                                                   {.entid = 4, .up = 0}}});
         return Sound(r);
       },
       {"", kReportEnd, kReportEnd}, true},
      {"relative table: generation levels far beyond the table's width",
       [] {
         Family f = Sound();
         f.relatives.ancestors[1].blocks[0].blklev = -30000;
         f.relatives.ancestors[2].blocks[0].blklev = 30000;
         return f;
       },
       {"", kReportEnd, kReportEnd}},
      {"relative table: levels past what a mark holds",
       [] {
         Family f = Sound();
         f.relatives.ancestors[1].blocks[0].blklev = -200;
         f.relatives.ancestors[2].blocks[0].blklev = -255;
         return f;
       },
       {"", kReportEnd, kReportEnd}},
      {"relative table: counts beyond the file",
       [] {
         Family f = Sound(Descendants());
         const int b = writers::RelWorkBlockRecord(f.relatives, 0, 2);
         f.raw["KINFOLIO.REL"] = Patched(f.relatives, {{2, database::kRelOffLastanc, 30000},
                                                       {2, database::kRelOffLastent, 30000},
                                                       {2, database::kRelOffDescgens, 32767},
                                                       {b, database::kRelOffBlkcnt, 32000}});
         return f;
       },
       {"", kReportEnd, kReportEnd}, true},
      {"selection: count beyond the file",
       [] {
         Family f = Sound();
         f.selection.selcount = 30000;
         f.selection.selnum = 30000;
         return f;
       },
       {"", "Unmatched NAME & Select Work Files...", kReportEnd}},
      {"NAME: count beyond the file",
       [] {
         Family f = Sound();
         f.names.npersons = 200;
         return f;
       },
       {kNoName, kNoName, kNoName}},
      {"NAME: zero-length file",
       [] {
         Family f = Sound();
         f.raw["KINFOLIO.NAM"] = "";
         return f;
       },
       {kNoName, kNoName, kNoName}},
      {"MISC: zero-length file",
       [] {
         Family f = Sound();
         f.raw["KINFOLIO.MSC"] = "";
         return f;
       },
       {"", "Invalid MISC File...", "Invalid MISC File..."}},
      {"INDEX: zero-length file",
       [] {
         Family f = Sound(Descendants());
         f.raw["KINFOLIO.IDX"] = "";
         return f;
       },
       {"", "Invalid INDEX File...", kReportEnd}, true},
      {"relative work file: zero-length file",
       [] {
         Family f = Sound();
         f.raw["KINFOLIO.REL"] = "";
         return f;
       },
       {"", kReportEnd, "Invalid Work File..."}},
      {"selection work file: zero-length file",
       [] {
         Family f = Sound();
         f.raw["KINFOLIO.SEL"] = "";
         return f;
       },
       {"", "Invalid SELECT Work File...", kReportEnd}},
  };
  for (const Case& c : cases) {
    for (int r = 0; r < 3; r++) {
      const ProgramRun& run = kRuns[r];
      SCOPED_TRACE(std::string(c.what) + ", " + run.what);
      for (const std::string& name : kintest::FolderNames()) std::remove(name.c_str());
      kintest::ResetAll();
      WriteFamily(c.family());
      const std::map<std::string, std::string> before = Contents();
      kintest::RecordGrids();
      shell::headless.endkeys = 40;  // a run that meets other questions finds its way out
      kintest::RunProgram(kintest::Keys({run.keys, kEnd}));
      EXPECT_EQ(shell::handover.program, "kinhome");
      bool shown = c.expect[r].empty();
      for (const kintest::Grid& g : kintest::grids) shown = shown || g.Row(25).find(c.expect[r]) != std::string::npos;
      EXPECT_TRUE(shown) << "never shown: " << c.expect[r];
      std::map<std::string, std::string> after = Contents();
      const bool printed = run.report && c.expect[r] == kReportEnd;
      if (printed) {
        EXPECT_FALSE(after["KINTALLY.RPT"].empty());
      }
      if (r == 2) {
        EXPECT_EQ(after["KINTALLY.RPT"].find("Multiple Relationships:") != std::string::npos, c.listing);
      }
      // Only a report that prints (or one abandoned once its file was open: empty) is written.
      if (printed || (after.count("KINTALLY.RPT") && after["KINTALLY.RPT"].empty())) after.erase("KINTALLY.RPT");
      EXPECT_EQ(Changed(before, after), std::vector<std::string>{});
    }
  }
}

}  // namespace
