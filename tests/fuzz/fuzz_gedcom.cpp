// GEDCOM importer: any bytes are imported (or refused with a message), and
// what it makes is a database KINTALLY's own readers take: the NAME, MISC and
// INDEX files open, the index lists every individual once, and a relative
// table and a selection built over the imported individuals open and load.
//
// Input: a flags byte (bit 0: married surnames in the index; the rest picks
// the relative table's root), then the GEDCOM file's bytes.
#include <string>
#include <vector>

#include "database/index_file.h"
#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/relwork_file.h"
#include "database/select_file.h"
#include "database/writers/relatives.h"
#include "database/writers/writers.h"
#include "relationship/relative_index.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "tests/fuzz/support.h"
#include "tests/support/kintest.h"
#include "tools/kinbuild/import.h"
#include "tools/kinbuild/selection.h"

namespace {

// The UTF-16 little-endian form, with its byte-order mark, of ASCII text.
std::string Utf16(const std::string& ascii) {
  std::string s = "\xFF\xFE";
  for (char c : ascii) s += std::string{c, '\0'};
  return s;
}

// The imported database read back through the program's readers.
void ReadBack(const kinbuild::ImportResult& r, int pick) {
  kintest::StartUpHeadless();
  shell::headless.endkeys = 64;
  fuzz::Put("KINFOLIO.NAM", fuzz::Text(writers::NameFileBytes(r.files.name)));
  fuzz::Put("KINFOLIO.MSC", fuzz::Text(writers::MiscFileBytes(r.files.misc)));
  fuzz::Put("KINFOLIO.IDX", fuzz::Text(writers::IndexFileBytes(r.files.index)));
  database::OpenNameFile();
  fuzz::Require(database::db.fileok != 0, "an imported NAME file opens");
  const int n = database::db.npersons;
  fuzz::Require(n == static_cast<int>(r.model.persons.size()), "the NAME file holds every imported individual");
  database::OpenMiscFile();
  fuzz::Require(database::db.fileok != 0, "an imported MISC file opens");
  database::LoadIndexFile();
  fuzz::Require(database::db.fileok != 0 && database::indexfile.nindex == n, "an imported INDEX file loads whole");
  std::vector<bool> listed(static_cast<size_t>(n) + 1, false);
  for (int i = 1; i <= n; i++) {
    int id = database::indexfile.idxtab[i];
    fuzz::Require(id >= 1 && id <= n && !listed[id], "the index lists every individual once");
    listed[id] = true;
  }
  if (n == 0) return;
  std::vector<database::NameRecord> persons;
  for (int id = 1; id <= n; id++) persons.push_back(database::ReadIndividual(id));
  writers::RelWorkFile table;
  writers::RelativeSummary sum;
  std::string error;
  if (writers::MakeRelativeTable(persons, 1 + pick % n, writers::RelativeKind::both, 0, table, sum, error)) {
    table.ftype = 'W';
    std::copy(r.files.name.setstamp, r.files.name.setstamp + 6, table.setstamp);
    fuzz::Put("KINFOLIO.REL", fuzz::Text(writers::RelWorkFileBytes(table)));
    database::ReadNameHeader();
    database::OpenRelWorkFile();
    fuzz::Require(database::db.fileok != 0, "a relative table of the import opens");
    relationship::BuildRelativeIndex();
    fuzz::Require(database::db.fileok != 0, "its relative index is built");
  }
  writers::SelectWorkFile sel;
  std::copy(r.files.name.setstamp, r.files.name.setstamp + 6, sel.setstamp);
  sel.codes = kinbuild::SelectPersons(persons, kinbuild::Criteria{});
  fuzz::Put("KINFOLIO.SEL", fuzz::Text(writers::SelectWorkFileBytes(sel)));
  database::OpenSelectWorkFile();
  fuzz::Require(database::db.fileok != 0, "a selection of the import opens");
  database::LoadSelectWorkFile();
  fuzz::Require(database::db.fileok != 0, "a selection of the import loads");
  shell::CloseAllFiles();
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  const std::string family =
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1@ INDI\n1 NAME John /Smith/ Jr\n1 SEX M\n1 BIRT\n2 DATE 12 MAR 1850\n2 PLAC Boston, Suffolk, MA\n"
      "1 DEAT\n2 DATE BET 1901 AND 1903\n1 FAMS @F1@\n"
      "0 @I2@ INDI\n1 NAME Mary /Jones/\n2 GIVN Mary Ann\n1 SEX F\n1 BIRT\n2 DATE ABT 1852\n1 FAMS @F1@\n"
      "0 @I3@ INDI\n1 NAME Émile /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1720/21\n1 FAMC @F1@\n"
      "0 @I4@ INDI\n1 NAME Rose /Smith/\n1 SEX F\n1 FAMC @F1@\n1 FAMS @F2@\n"
      "0 @I5@ INDI\n1 NAME Tom /Hill/\n1 SEX M\n1 FAMS @F2@\n"
      "0 @I6@ INDI\n1 NAME Kit /Hill/\n1 FAMC @F2@\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n1 MARR\n2 DATE 1 JUN 1849\n2 PLAC Salem\n"
      "0 @F2@ FAM\n1 HUSB @I5@\n1 WIFE @I4@\n1 CHIL @I6@\n"
      "0 TRLR\n";
  return {
      std::string(1, '\0') + family,
      std::string(1, '\3') + family,  // married surnames, another root
      std::string(1, '\0') + "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Ren\xE2" "e /Dupr\xE2" "e/\n"
                             "1 NOTE a long\n2 CONC  note\n2 CONT on two lines\n0 TRLR\n",
      std::string(1, '\0') + Utf16("0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME Ann /Ray/\r\n0 TRLR\r\n"),
      // a loop of parents, a pointer to a missing record, no trailer
      std::string(1, '\0') + "0 HEAD\n0 @I1@ INDI\n1 NAME A /Loop/\n1 FAMC @F1@\n1 FAMS @F2@\n"
                             "0 @I2@ INDI\n1 NAME B /Loop/\n1 FAMC @F2@\n1 FAMS @F1@\n"
                             "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n0 @F2@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n1 CHIL @I9@\n",
      std::string(1, '\0') + "0 HEAD\n1 CHAR IBMPC\n0 @I1@ INDI\n1 NAME \x82mile /\x9A" "ber/\n1 BIRT\n2 DATE @#DHEBREW@ 1 TSH 5600\n"
                             "1 DEAT\n2 DATE @#DFRENCH R@ 1 VEND 10\n0 TRLR\n",
      std::string(1, '\0') + "not a GEDCOM file\n",
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  kinbuild::ImportResult r;
  kinbuild::Messages msgs;
  std::string error;
  if (!kinbuild::ImportGedcom(bytes, data[0] & 1, r, msgs, error)) {
    fuzz::Require(!error.empty(), "a refused import says why");
    return 0;
  }
  kinbuild::SummaryLine(r);
  ReadBack(r, data[0] >> 1);
  return 0;
}
