// MISC file: any bytes are opened (or refused with a message), every record
// read, and a marriage chain walked from any link: it stays inside the file
// and meets no record twice. A file made by the writer from values taken out
// of the input opens and gives those values back, record by record.
//
// Input: a mode byte; odd: the values of a file for the writer; even: an
// individual's ID, the first link of its chain, then the MISC file's bytes.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "database/misc_file.h"
#include "database/name_file.h"
#include "database/writers/writers.h"
#include "shell/console_headless.h"
#include "tests/fuzz/support.h"
#include "tests/support/kintest.h"

namespace {

// A place as the file holds it: blank-padded to its width.
std::string Padded(std::string s) {
  s.resize(database::kMiscPlaceWidth, ' ');
  return s;
}

void CheckChain(int x, int first) {
  const std::vector<int16_t> chain = database::MarriageChain(x, first);
  const int count = database::MiscRecordCount();
  std::set<int16_t> seen;
  for (int16_t m : chain) {
    fuzz::Require(m >= 1 && m <= count, "a marriage chain stays inside the file");
    fuzz::Require(seen.insert(m).second, "a marriage chain meets no record twice");
  }
}

void Raw(fuzz::Taker& in) {
  const int x = in.Byte();
  const int first = in.Int16();
  fuzz::OpenFamily();
  fuzz::Put("KINFOLIO.MSC", in.rest);
  database::OpenMiscFile();
  if (!database::db.fileok) return;
  const int count = database::MiscRecordCount();
  for (int k = -1; k <= std::min(count, 2000) + 2; k++) database::ReadMiscRecord(k);
  CheckChain(x, first);
  for (int id = 1; id <= database::db.npersons; id++) CheckChain(id, database::ReadIndividual(id).marrec);
}

void Written(fuzz::Taker& in) {
  writers::MiscFile f;
  const int n = in.Int(0, 80);
  for (int i = 0; i < n; i++) {
    writers::MiscRecord r;
    r.marriage = in.Byte() & 1;
    if (r.marriage) {
      r.spouse1 = in.Int16();
      r.next1 = in.Int16();
      r.maryr = in.Int16();
      r.marplace = in.Int16();
      r.spouse2 = in.Int16();
      r.next2 = in.Int16();
    } else {
      r.birthpl = in.Text(database::kMiscPlaceWidth);
      r.deathpl = in.Text(database::kMiscPlaceWidth);
    }
    f.records.push_back(r);
  }
  fuzz::OpenFamily();
  fuzz::Put("KINFOLIO.MSC", fuzz::Text(writers::MiscFileBytes(f)));
  database::OpenMiscFile();
  fuzz::Require(database::db.fileok != 0, "a written MISC file opens");
  fuzz::Require(database::MiscRecordCount() == n, "a written MISC file holds its records");
  for (int k = 1; k <= n; k++) {
    const writers::MiscRecord& w = f.records[k - 1];
    const database::MiscRecord r = database::ReadMiscRecord(k);
    if (w.marriage) {
      fuzz::Require(r.spouse1 == w.spouse1 && r.next1 == w.next1 && r.maryr == w.maryr &&
                        r.marplace == w.marplace && r.spouse2 == w.spouse2 && r.next2 == w.next2,
                    "a marriage record gives back the written values");
      CheckChain(w.spouse1, k);
      CheckChain(w.spouse2, k);
    } else {
      fuzz::Require(std::string(r.birthpl, database::kMiscPlaceWidth) == Padded(w.birthpl) &&
                        std::string(r.deathpl, database::kMiscPlaceWidth) == Padded(w.deathpl),
                    "a places record gives back the written places");
    }
  }
}

// A file's values as Written takes them: the count, then each record.
std::string Values(const writers::MiscFile& f) {
  std::string s = {static_cast<char>(1)};
  auto int16 = [&s](int16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  auto text = [&s](const std::string& t) { s += static_cast<char>(t.size()) + t; };
  int16(static_cast<int16_t>(f.records.size()));
  for (const writers::MiscRecord& r : f.records) {
    s += static_cast<char>(r.marriage ? 1 : 0);
    if (r.marriage) {
      for (int16_t v : {r.spouse1, r.next1, r.maryr, r.marplace, r.spouse2, r.next2}) int16(v);
    } else {
      text(r.birthpl);
      text(r.deathpl);
    }
  }
  return s;
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  // Father (2) married Mother (7) and then Stranger (8); Root's places.
  writers::MiscFile f;
  f.records = {{.birthpl = "Boston", .deathpl = "Salem"},
               {.marriage = true, .spouse1 = 2, .next1 = 3, .maryr = 1840, .marplace = 1, .spouse2 = 7},
               {.marriage = true, .spouse1 = 2, .maryr = 1860, .spouse2 = 8}};
  writers::MiscFile loop = f;  // each partner's chain comes back to its start
  loop.records[2].next1 = 2;
  loop.records[1].next2 = 2;
  writers::MiscFile past = f;  // links beyond the file and below it
  past.records[1].next1 = 999;
  past.records[2].next1 = -3;
  std::vector<std::string> seeds;
  for (const writers::MiscFile* m : {&f, &loop, &past}) {
    seeds.push_back(Values(*m));
    seeds.push_back(std::string{0, 2, 2, 0} + fuzz::Text(writers::MiscFileBytes(*m)));
  }
  writers::MiscFile other = f;
  other.ftype = 'X';
  seeds.push_back(std::string{0, 7, 2, 0} + fuzz::Text(writers::MiscFileBytes(other)));
  seeds.push_back(std::string{0, 2, 2, 0} + fuzz::Text(writers::MiscFileBytes(f)).substr(0, 75));
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ByMode(data, size, Written, Raw);
  return 0;
}
