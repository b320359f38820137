// Record ID map: which words are record IDs, the map's name beside the NAME
// file, the texts a map may come as (kinbuild's own, quoted fields, other
// line ends and column orders, a stamp line or column), and the refusals.
#include "database/record_ids.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "database/name_file.h"
#include "database/writers/writers.h"
#include "shell/shared_block.h"
#include "tests/support/kintest.h"

namespace {

const uint8_t kStamp[6] = {'K', 'F', '2', '6', '1', '2'};  // the writers' default NAME stamp

TEST(RecordIds, WordsThatAreRecordIds) {
  struct Case {
    std::string word;
    bool recordid;
  } cases[] = {
      {"@I0044@", true}, {"I0044", true}, {"@44@", true},  // digits between @s are a record ID
      {"44", false},                                        // digits alone are an ID
      {"x", true},       {"F1_2", true},  {"i-3", true},   {"8x", true},
      {"-8", false},     {"_1", false},                     // a bare one begins with a letter or digit
      {"@@", false},     {"@I1", false},  {"I1@", false},  {"@I@1@", false},
      {"", false},       {"I 1", false},  {"I\x82", false},  // blanks and 8-bit bytes
  };
  for (const Case& c : cases) EXPECT_EQ(database::IsRecordId(c.word), c.recordid) << c.word;
}

TEST(RecordIds, MapNameBesideTheNameFile) {
  struct Case {
    std::string namefile, map;
  } cases[] = {
      {"KINFOLIO.NAM", "KINFOLIO.CSV"},
      {"KINFOLIO.NAM   ", "KINFOLIO.CSV"},
      {"data/tree.nam", "data/tree.CSV"},
      {"data.d/TREE", "data.d/TREE.CSV"},
      {"TREE", "TREE.CSV"},
  };
  for (const Case& c : cases) EXPECT_EQ(database::RecordIdMapName(c.namefile), c.map) << c.namefile;
}

TEST(RecordIds, TheTextsAMapComesAs) {
  const std::string written =
      writers::IdMapText(kStamp, {{.xref = "@I1@", .surname = "Ashgrove", .given = "Josiah"},
                                  {.xref = "@I2@", .surname = "Calder, n\xC3\xA9" "e Bell", .given = "Martha \"Pat\""},
                                  {.xref = "", .surname = "Nobody", .given = ""},
                                  {.xref = "@P7@", .surname = "=1+1", .given = "@home"}});
  const uint8_t other[6] = {'G', 'A', 'B', 'C', '1', '2'};
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, int>> ids;  // every record ID the map holds
    std::string why;                                 // "" usable; else part of the refusal
  } cases[] = {
      {"as kinbuild writes it", written, {{"I1", 1}, {"I2", 2}, {"P7", 4}}, ""},
      {"without its stamp line", written.substr(written.find('\n') + 1), {{"I1", 1}, {"I2", 2}, {"P7", 4}}, ""},
      {"written for another database", writers::IdMapText(other, {{.xref = "@I1@", .surname = "", .given = ""}}), {},
       "belongs to another database (its setstamp GABC12, the NAME file's KF2612)"},
      {"an empty stamp", "setstamp,\nid,xref\n1,@I1@\n", {}, "belongs to another database"},
      {"CR LF, a byte-order mark, blank lines, blanks around fields",
       "\xEF\xBB\xBFid , xref,surname\r\n\r\n 1 , @I1@ ,A\r\n2,@I2@,B\r\n",
       {{"I1", 1}, {"I2", 2}},
       ""},
      {"other column order, more columns, names in capitals", "XREF,Given,ID,note\n@I9@,Ann,9,x\n", {{"I9", 9}}, ""},
      {"a quoted field holding a line end", "id,xref,given\n1,@I1@,\"Ann\nMary\"\n2,@I2@,Bo\n",
       {{"I1", 1}, {"I2", 2}}, ""},
      {"lone CR line ends", "id,xref\r5,@I5@\r6,@I6@", {{"I5", 5}, {"I6", 6}}, ""},
      {"unusable rows passed over", "id,xref\nx,@I1@\n0,@I2@\n32768,@I3@\n-4,@I4@\n5\n6,@I6@\n7,@@\n",
       {{"I6", 6}},
       ""},
      {"of two rows with one record ID the first counts", "id,xref\n3,@I1@\n4,@I1@\n", {{"I1", 3}}, ""},
      {"xrefs without @s", "id,xref\n3,I3\n", {{"I3", 3}}, ""},
      {"the same stamp in a line before the header", "setstamp,KF2612\nid,xref\n1,@I1@\n", {{"I1", 1}}, ""},
      {"the same stamp as a comment", "# setstamp: KF2612\nid,xref\n1,@I1@\n", {{"I1", 1}}, ""},
      {"the same stamp in a column", "id,xref,setstamp\n1,@I1@,KF2612\n2,@I2@,KF2612\n", {{"I1", 1}, {"I2", 2}}, ""},
      {"the same stamp in a comment after the header", "id,xref\n1,@I1@\n#setstamp=KF2612\n", {{"I1", 1}}, ""},
      {"no stamp: a line before the header that only looks like one", "Stampley,1\nid,xref\n1,@I1@\n", {{"I1", 1}}, ""},
      {"another stamp in a comment after the header", "id,xref\n1,@I1@\n# stamp GABC12\n", {}, "belongs to another database"},
      {"another stamp in a stamp column", "stamp,id,xref\nGABC12,1,@I1@\n", {}, "belongs to another database"},
      {"another stamp in a line", "setstamp,GABC12\nid,xref\n1,@I1@\n", {}, "belongs to another database (its setstamp GABC12, the NAME file's KF2612)"},
      {"another stamp in a column", "id,xref,setstamp\n1,@I1@,GABC12\n", {}, "belongs to another database"},
      {"no header", "1,@I1@\n2,@I2@\n", {}, "has no header line naming the id and xref columns"},
      {"empty", "", {}, "has no header line"},
  };
  for (const auto& c : cases) {
    database::RecordIds map;
    map.name = "KINFOLIO.CSV";
    const bool usable = database::ParseRecordIds(c.text, kStamp, map);
    EXPECT_EQ(usable, c.why.empty()) << c.what;
    EXPECT_EQ(map.usable, usable) << c.what;
    std::vector<std::pair<std::string, int>> ids(map.ids.begin(), map.ids.end());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.ids) << c.what;
    if (!c.why.empty()) {
      EXPECT_NE(map.why.find("KINFOLIO.CSV " + c.why), std::string::npos) << c.what << ": " << map.why;
    }
  }
}

TEST(RecordIds, AStampOnlyQuotingCarriesMatches) {
  // Blanks, a comma, a quote, a line end and a NUL: the stamp comes back
  // whole from inside its quotes.
  const uint8_t odd[6] = {' ', ',', '"', '\n', '\0', 'x'};
  database::RecordIds map;
  map.name = "KINFOLIO.CSV";
  EXPECT_TRUE(database::ParseRecordIds(writers::IdMapText(odd, {{.xref = "@I1@", .surname = "", .given = ""}}), odd, map))
      << map.why;
  EXPECT_EQ(map.ids.size(), 1u);
}

class RecordIdFile : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    kintest::StartUpHeadless();
    writers::NameFile f;
    f.persons.resize(3, {.given = "X", .surname = "Y"});
    kintest::WriteNameFile(f);
    database::OpenNameFile();
    ASSERT_TRUE(database::db.fileok);
  }
  // The record ID looked up in a fresh map: the ID, or the message.
  std::string Find(const std::string& word) {
    database::RecordIds map;
    int id = 0;
    std::string why;
    return database::FindRecordId(map, word, id, why) ? std::to_string(id) : why;
  }
};

TEST_F(RecordIdFile, LookUpsAndRefusals) {
  EXPECT_EQ(Find("@I1@"), "record ID @I1@: no map file KINFOLIO.CSV beside the NAME file (kinbuild import writes it)");
  ASSERT_TRUE(writers::WriteText("KINFOLIO.CSV", writers::IdMapText(kStamp, {{.xref = "@I5@", .surname = "", .given = ""},
                                                                           {.xref = "@I1@", .surname = "", .given = ""},
                                                                           {.xref = "@I0044@", .surname = "", .given = ""},
                                                                           {.xref = "@I9@", .surname = "", .given = ""}})));
  struct Case {
    std::string word, found;
  } cases[] = {
      {"@I1@", "2"},
      {"I1", "2"},
      {"I0044", "3"},
      {"i0044", "record ID i0044 is not in KINFOLIO.CSV"},  // as the map spells it
      {"I44", "record ID I44 is not in KINFOLIO.CSV"},
      {"I9", "record ID I9 is ID 4 in KINFOLIO.CSV, not in 1..3"},  // a map newer than the NAME file
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.word), c.found) << c.word;
  // A map found under other letter case, as the other files are.
  ASSERT_EQ(std::rename("KINFOLIO.CSV", "kinfolio.csv"), 0);
  EXPECT_EQ(Find("I1"), "2");
  // One that cannot be read.
  ASSERT_EQ(std::rename("kinfolio.csv", "elsewhere"), 0);
  ASSERT_EQ(mkdir("KINFOLIO.CSV", 0755), 0);
  EXPECT_EQ(Find("I1"), "record ID I1: cannot read KINFOLIO.CSV");
}

}  // namespace
