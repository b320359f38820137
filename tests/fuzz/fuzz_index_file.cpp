// INDEX file: any bytes are loaded (or refused with a message) into a table
// of exactly the entries the header counts, however short the file or odd
// its header length. An INDEX file made by the writer from values taken out
// of the input loads and gives those values back: count, flags, sort key and
// every entry in order (zeros past the end of a short file).
//
// Input: a mode byte; odd: the values of a file for the writer; even: the
// INDEX file's bytes.
#include <string>
#include <vector>

#include "database/index_file.h"
#include "database/name_file.h"
#include "database/writers/writers.h"
#include "shell/console_headless.h"
#include "tests/fuzz/support.h"
#include "tests/support/kintest.h"

namespace {

void Load(const std::string& bytes) {
  database::LoadIndexBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  const database::IndexFileState& x = database::indexfile;
  if (!database::db.fileok) return;
  fuzz::Require(x.nindex >= 0 && x.idxtab.size() == static_cast<size_t>(x.nindex) + 2,
                "a loaded index holds the entries its header counts");
}

// The shortest header whose entries leave its fields whole (no sort-key
// words); a shorter one puts the first entries over the stamp and the count.
constexpr int kShortestHeader = 13;

void Written(fuzz::Taker& in) {
  writers::IndexFile f;
  f.hdrlen = in.Int(kShortestHeader, 127);
  f.marflag = in.Byte() & 1;
  const int k = database::IndexSortWords(f.hdrlen);
  f.sortkeys.clear();
  for (int w = 0; w < k; w++) f.sortkeys.push_back(in.Int16());
  const int n = in.Int(0, 400);
  for (int i = 0; i < n; i++) f.entries.push_back(in.Int16());
  if (in.Byte() & 1) f.nindex = in.Int(-2, 500);
  const int count = f.nindex < 0 ? n : f.nindex;
  fuzz::OpenFamily();
  shell::FeedKeys({"Y"});  // a count below the NAME file's asks whether to go on
  Load(fuzz::Text(writers::IndexFileBytes(f)));
  const database::IndexFileState& x = database::indexfile;
  if (count < 0) {
    fuzz::Require(!database::db.fileok, "a negative count is refused");
    return;
  }
  fuzz::Require(database::db.fileok != 0, "a written INDEX file loads");
  fuzz::Require(x.nindex == count, "the count comes back");
  fuzz::Require(x.marflag == (f.marflag ? -1 : 0), "the married-surname flag comes back");
  if (k >= 1) fuzz::Require(x.sortkey == f.sortkeys[0] / 256, "the sort key comes back");
  for (int i = 1; i <= count; i++)
    fuzz::Require(x.idxtab[i] == (i <= n ? f.entries[i - 1] : 0), "each entry comes back in its place");
}

std::string Values(const writers::IndexFile& f) {
  std::string s = {static_cast<char>(1), static_cast<char>(f.hdrlen - kShortestHeader), static_cast<char>(0),
                   static_cast<char>(f.marflag)};
  auto int16 = [&s](int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  for (int w = 0; w < database::IndexSortWords(f.hdrlen); w++)
    int16(w < static_cast<int>(f.sortkeys.size()) ? f.sortkeys[w] : 0);
  int16(static_cast<int>(f.entries.size()));
  for (int16_t e : f.entries) int16(e);
  s += static_cast<char>(0);
  return s;
}

void Raw(fuzz::Taker& in) {
  fuzz::OpenFamily();
  Load(std::string(in.rest));
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  writers::IndexFile f;  // surname order: ASH, ELM, OAK
  f.entries = {8, 7, 1, 2, 3, 4, 5, 6};
  writers::IndexFile married = f;
  married.marflag = true;
  married.hdrlen = 31;  // an odd length: the sort-key words round to the even neighbour
  married.sortkeys = {256, 512, 768, 0, 0, 0, 0, 0, 0};
  writers::IndexFile shortfile = f;  // counts more than it holds
  shortfile.nindex = 40;
  writers::IndexFile incomplete = f;  // fewer entries than individuals
  incomplete.entries.resize(5);
  writers::IndexFile tiny = f;  // a header too short for its own fields
  tiny.hdrlen = 3;
  std::vector<std::string> seeds;
  for (const writers::IndexFile* x : {&f, &married, &shortfile, &incomplete}) seeds.push_back(Values(*x));
  for (const writers::IndexFile* x : {&f, &married, &shortfile, &incomplete, &tiny})
    seeds.push_back(std::string(1, '\0') + fuzz::Text(writers::IndexFileBytes(*x)));
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ByMode(data, size, Written, Raw);
  return 0;
}
