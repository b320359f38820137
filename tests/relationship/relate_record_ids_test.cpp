// Record IDs on the command line: --relate and --relate - take the record
// IDs of KINFOLIO.CSV wherever they take an ID, answer with KINTALLY's
// numbers, and refuse record IDs the map lacks, or all of them without a map.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database/writers/writers.h"
#include "relationship/relate_command.h"
#include "shell/shared_block.h"
#include "tests/relationship/stone_family.h"
#include "tests/support/kintest.h"

namespace {

// The record ID of ID n in the map below: other digits than the ID's own, so
// a record ID read as a number would show.
std::string Xref(int n) { return "@F" + std::to_string(100 + n) + "@"; }

class RelateRecordIds : public stonefamily::PanelTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    Prepare();
    kintest::WriteBlock(shell::DefaultSharedBlock());
  }
  // The stone family's map as kinbuild writes it for a database of stamp
  // ("" the NAME file's own; "-" none: the stamp line left out).
  void WriteMap(const std::string& stamp = "") {
    std::vector<writers::IdMapEntry> rows;
    for (size_t n = 1; n <= stonefamily::kFamily.size(); n++)
      rows.push_back({.xref = Xref(static_cast<int>(n)), .surname = stonefamily::kFamily[n - 1].surname, .given = ""});
    const writers::NameFile f;
    uint8_t bytes[6];
    for (int i = 0; i < 6; i++) bytes[i] = static_cast<uint8_t>(stamp.size() == 6 ? stamp[i] : f.setstamp[i]);
    std::string text = writers::IdMapText(bytes, rows);
    if (stamp == "-") text.erase(0, text.find('\n') + 1);
    ASSERT_TRUE(writers::WriteText("KINFOLIO.CSV", text));
  }
  kintest::Ran Relate(const std::vector<std::string>& ids) {
    std::vector<std::string> args{"--relate"};
    args.insert(args.end(), ids.begin(), ids.end());
    return kintest::RunCommand(args);
  }
};

TEST_F(RelateRecordIds, OnePairByRecordIds) {
  const std::string want = Relate({"8", "12"}).out;
  ASSERT_EQ(want.substr(0, 5), "8\t12\t");
  WriteMap();
  struct Case {
    std::string first, second;
  } cases[] = {{"@F108@", "@F112@"}, {"F108", "F112"}, {"8", "F112"}, {"@F108@", "12"}};
  for (const Case& c : cases) {
    kintest::Ran ran = Relate({c.first, c.second});
    EXPECT_EQ(ran.status, 0) << c.first << " " << c.second << ran.err;
    EXPECT_EQ(ran.out, want) << c.first << " " << c.second;
  }
}

TEST_F(RelateRecordIds, RefusedRecordIds) {
  struct Case {
    const char* what;
    std::string map;  // "none": no map file; else the stamp it is written for (see WriteMap)
    std::vector<std::string> ids;
    int status;
    std::string err;
  } cases[] = {
      {"no map", "none", {"F108", "12"}, 1,
       "kintally: record ID F108: no map file KINFOLIO.CSV beside the NAME file (kinbuild import writes it)\n"},
      {"numbers need no map", "none", {"8", "12"}, 0, ""},
      {"unknown", "", {"8", "@F999@"}, 1, "kintally: record ID @F999@ is not in KINFOLIO.CSV\n"},
      {"another database's map", "GZZZZZ", {"F108", "F112"}, 1,
       "kintally: record ID F108: KINFOLIO.CSV belongs to another database (its setstamp GZZZZZ, the NAME file's "
       "KF2612)\n"},
      {"this database's map", "", {"F108", "F112"}, 0, ""},
      {"a map without a stamp", "-", {"F108", "F112"}, 0, ""},
  };
  for (const auto& c : cases) {
    std::remove("KINFOLIO.CSV");
    if (c.map != "none") WriteMap(c.map);
    kintest::Ran ran = Relate(c.ids);
    EXPECT_EQ(ran.status, c.status) << c.what;
    EXPECT_EQ(ran.err, c.err) << c.what;
    EXPECT_EQ(ran.out.empty(), c.status != 0) << c.what;
  }
  // Neither a number nor a record ID: a usage error, map or not.
  kintest::Ran ran = Relate({"8", "@x"});
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("--relate wants two IDs (whole numbers or record IDs), not 8 @x"), std::string::npos)
      << ran.err;
}

TEST_F(RelateRecordIds, ListLinesTakeRecordIds) {
  std::string want;
  for (auto [a, b] : std::vector<std::pair<int, int>>{{8, 12}, {8, 10}, {15, 6}})
    want += Relate({std::to_string(a), std::to_string(b)}).out;
  const std::string list =
      "F108 F112\n"
      "@F108@,10\n"
      "8 F999\n"
      "F115\t@F106@\n"
      "F108 -x\n";
  auto run = [&list](std::string& err) {
    std::FILE* in = fmemopen(const_cast<char*>(list.data()), list.size(), "r");
    char *outtext = nullptr, *errtext = nullptr;
    size_t outsize = 0, errsize = 0;
    std::FILE* out = open_memstream(&outtext, &outsize);
    std::FILE* errf = open_memstream(&errtext, &errsize);
    relationship::RelateRequest req{true, 0, 0, 0, false};
    int status = relationship::RelateCommand(req, in, out, errf);
    std::fclose(in);
    std::fclose(out);
    std::fclose(errf);
    std::string got(outtext, outsize);
    err.assign(errtext, errsize);
    std::free(outtext);
    std::free(errtext);
    return std::make_pair(status, got);
  };
  std::string err;
  WriteMap();
  auto [status, got] = run(err);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(got, want);
  EXPECT_EQ(err,
            "kintally: line 3: record ID F999 is not in KINFOLIO.CSV\n"
            "kintally: line 5: not a pair of IDs: \"F108 -x\"\n");
  // Without the map each line with a record ID is refused with the reason.
  std::remove("KINFOLIO.CSV");
  auto [status2, got2] = run(err);
  EXPECT_EQ(status2, 1);
  EXPECT_EQ(got2, "");
  const std::string nomap = ": no map file KINFOLIO.CSV beside the NAME file (kinbuild import writes it)\n";
  EXPECT_EQ(err, "kintally: line 1: record ID F108" + nomap + "kintally: line 2: record ID @F108@" + nomap +
                     "kintally: line 3: record ID F999" + nomap + "kintally: line 4: record ID F115" + nomap +
                     "kintally: line 5: not a pair of IDs: \"F108 -x\"\n");
}

}  // namespace
