// Selection work file: any bytes are loaded (or refused with a message) into
// a selection table of exactly the NAME file's individuals, and base B built
// from it selects individuals of the file only. A file made by the writer
// from values taken out of the input loads and gives its codes back, each in
// its ID's place whatever records it skips, and base B then selects exactly
// the IDs with a code.
//
// Input: a mode byte; odd: the values of a file for the writer; even: the
// number of individuals (a byte), then the selection work file's bytes.
#include <string>
#include <vector>

#include "database/name_file.h"
#include "database/select_file.h"
#include "database/summary_base.h"
#include "database/writers/writers.h"
#include "shell/console_headless.h"
#include "shell/files.h"
#include "shell/run_state.h"
#include "tests/fuzz/support.h"
#include "tests/support/kintest.h"

namespace {

// A NAME file of n individuals, opened, and an empty MISC file beside it.
void OpenPersons(int n) {
  kintest::StartUpHeadless();
  shell::headless.endkeys = 64;
  writers::NameFile f;
  for (int i = 0; i < n; i++) f.persons.push_back(fuzz::Person("Ida", "BIRCH", 'F', 0, 0));
  fuzz::Put("KINFOLIO.NAM", fuzz::Text(writers::NameFileBytes(f)));
  static const std::string misc = fuzz::Text(writers::MiscFileBytes({}));
  fuzz::Put("KINFOLIO.MSC", misc);
  database::OpenNameFile();
  fuzz::Require(database::db.fileok != 0, "the NAME file opens");
}

// Loads KINFOLIO.SEL as F3's base B does; true when it loaded.
bool Load() {
  const int n = database::db.npersons;
  database::OpenSelectWorkFile();
  if (!database::db.fileok) return false;
  database::LoadSelectWorkFile();
  shell::CloseAllFiles();
  if (!database::db.fileok) return false;
  fuzz::Require(database::db.seltab.size() == static_cast<size_t>(n) + 2 && shell::run.filecnt == n,
                "a loaded selection covers the NAME file's individuals");
  return true;
}

// Base B over the loaded table: the IDs selected.
int BaseB() {
  shell::run.sbase = 2;
  database::InitSelectionTable();
  fuzz::Require(database::db.fileok != 0, "base B is built from a loaded selection");
  int selected = 0;
  for (int id = 1; id <= database::db.npersons; id++) {
    int16_t s = database::db.seltab[id];
    fuzz::Require(s == 0 || s == 1, "base B marks an ID selected or not");
    selected += s;
  }
  fuzz::Require(selected == shell::run.slctcnt, "base B counts what it selects");
  return selected;
}

void Written(fuzz::Taker& in) {
  const int n = in.Int(1, 350);
  writers::SelectWorkFile f;
  f.skiprecs = in.Byte();
  int coded = 0;
  for (int i = 0; i < n; i++) {
    uint8_t c = in.Byte() % 4 == 0 ? in.Byte() : 0;
    f.codes.push_back(c);
    coded += c != 0;
  }
  if (in.Byte() & 1) f.selnum = in.Int16();
  const bool mismatch = in.Byte() % 8 == 1;
  if (mismatch) f.selcount = n + 1;
  OpenPersons(n);
  fuzz::Put("KINFOLIO.SEL", fuzz::Text(writers::SelectWorkFileBytes(f)));
  const bool loaded = Load();
  fuzz::Require(loaded == !mismatch, "a written selection loads unless it covers other IDs");
  if (!loaded) return;
  for (int id = 1; id <= n; id++)
    fuzz::Require(database::db.seltab[id] == f.codes[id - 1], "each code comes back in its ID's place");
  fuzz::Require(shell::run.slctcnt == (f.selnum < 0 ? coded : f.selnum), "the header's count comes back");
  fuzz::Require(BaseB() == coded, "base B selects the IDs with a code");
}

std::string Values(int n, uint8_t skip, const std::vector<uint8_t>& codes) {
  std::string s = {static_cast<char>(1), static_cast<char>((n - 1) & 0xFF), static_cast<char>((n - 1) >> 8),
                   static_cast<char>(skip)};
  for (uint8_t c : codes) s += c ? std::string{'\0', static_cast<char>(c)} : std::string{'\1'};
  return s + std::string(2, '\0');
}

void Raw(fuzz::Taker& in) {
  OpenPersons(in.Byte());
  fuzz::Put("KINFOLIO.SEL", in.rest);
  if (Load()) BaseB();
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  std::vector<uint8_t> codes(250, 0);  // three records of codes
  codes[0] = codes[99] = codes[100] = codes[249] = 7;
  std::vector<std::string> seeds = {Values(8, 0, {0, 2, 0, 7, 0, 0, 0, 0}), Values(250, 3, codes)};
  writers::SelectWorkFile f = kintest::FamilySelection();
  seeds.push_back(std::string{0, 8} + fuzz::Text(writers::SelectWorkFileBytes(f)));
  f.skiprecs = 200;  // skips past the end of the file
  seeds.push_back(std::string{0, 8} + fuzz::Text(writers::SelectWorkFileBytes(f)));
  f.skiprecs = 0;
  f.selnum = -5;
  seeds.push_back(std::string{0, 8} + fuzz::Text(writers::SelectWorkFileBytes(f)));
  seeds.push_back(std::string{0, 8} + fuzz::Text(writers::SelectWorkFileBytes(f)).substr(0, 107));
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ByMode(data, size, Written, Raw);
  return 0;
}
