// GEDCOM text: encodings (declared and actual), CP437 with transliteration,
// line layout, CONC/CONT, and the damaged files the line reader must survive.
#include <gtest/gtest.h>

#include <string>

#include "tests/kinbuild/gedcom_fixture.h"
#include "tools/kinbuild/cp437_text.h"
#include "tools/kinbuild/gedcom_encoding.h"

namespace {

using kintest::Bytes;
using kintest::FixtureBytes;
using kintest::Import;
using kintest::ImportFixture;

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  size_t p = s.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) s.replace(p, from.size(), to);
  return s;
}

std::vector<uint8_t> Utf16(const std::string& utf8, bool le, bool mark) {
  std::vector<uint8_t> out;
  auto unit = [&](char16_t u) {
    uint8_t hi = static_cast<uint8_t>(u >> 8), lo = static_cast<uint8_t>(u & 0xFF);
    out.push_back(le ? lo : hi);
    out.push_back(le ? hi : lo);
  };
  if (mark) unit(0xFEFF);
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    EXPECT_TRUE(kinbuild::NextUtf8(utf8, i, cp));
    if (cp >= 0x10000) {
      unit(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      unit(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      unit(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// The one individual of encodings.ged, Zoë Müller born in Köln, in every
// encoding a GEDCOM file comes in; CP437 has all three letters.
TEST(GedcomEncodings, EveryEncodingGivesTheSameCp437Texts) {
  const std::string utf8(reinterpret_cast<const char*>(FixtureBytes("encodings.ged").data()),
                         FixtureBytes("encodings.ged").size());
  const std::string unicode = Replace(utf8, "CHAR UTF-8", "CHAR UNICODE");
  auto eight = [&](const std::string& charset, const std::string& zoe, const std::string& muller,
                   const std::string& koln) {
    std::string s = Replace(utf8, "CHAR UTF-8", "CHAR " + charset);
    s = Replace(s, "Zoë", zoe);
    s = Replace(s, "Müller", muller);
    return Bytes(Replace(s, "Köln", koln));
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* report;  // "" = the file is read without a report
  } cases[] = {
      {"UTF-8", Bytes(utf8), ""},
      {"UTF-8 with a byte-order mark", Bytes("\xEF\xBB\xBF" + utf8), ""},
      {"UTF-16LE with a byte-order mark", Utf16(unicode, true, true), ""},
      {"UTF-16BE without one", Utf16(unicode, false, false), ""},
      {"UTF-16 under CHAR UTF-8", Utf16(utf8, true, true), "line 2: CHAR UTF-8 declared, but the file holds UTF-16LE"},
      {"ANSEL, diacritics before the letter", eight("ANSEL", "Zo\xE8" "e", "M\xE8uller", "K\xE8oln"), ""},
      {"ANSI (Windows-1252)", eight("ANSI", "Zo\xEB", "M\xFCller", "K\xF6ln"), ""},
      {"IBMPC", eight("IBMPC", "Zo\x89", "M\x81ller", "K\x94ln"), ""},
      {"UTF-8 bytes under CHAR ANSEL", Bytes(Replace(utf8, "CHAR UTF-8", "CHAR ANSEL")),
       "line 2: CHAR ANSEL declared, but the file holds UTF-8; read as UTF-8"},
      {"a UTF-8 byte-order mark under CHAR ANSEL", Bytes("\xEF\xBB\xBF" + Replace(utf8, "CHAR UTF-8", "CHAR ANSEL")),
       "line 2: CHAR ANSEL declared, but the file holds UTF-8; read as UTF-8"},
      {"8-bit bytes under CHAR ASCII", eight("ASCII", "Zo\xEB", "M\xFCller", "K\xF6ln"),
       "line 2: CHAR ASCII declared, but the file holds 8-bit characters; read as ANSI"},
      {"invalid UTF-8 under CHAR UTF-8", eight("UTF-8", "Zo\xEB", "M\xC3\xBCller", "K\xC3\xB6ln"),
       "line 4: invalid UTF-8 byte 0xEB read as Windows-1252"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kintest::Imported i = Import(c.bytes);
    ASSERT_TRUE(i.ok) << i.error;
    ASSERT_EQ(i.r.model.persons.size(), 1u);
    EXPECT_EQ(i.Person(1).given, "Zo\x89");
    EXPECT_EQ(i.Person(1).surname, "M\x81ller");
    EXPECT_EQ(i.Person(1).birthpl, "K\x94ln");
    if (c.report[0] == '\0')
      EXPECT_TRUE(i.msgs.lines.empty()) << i.AllReports();
    else
      EXPECT_TRUE(i.Reported(c.report)) << i.AllReports();
  }
}

// What CP437 has stays; other letters become Latin ones; nothing is dropped
// without a report.
TEST(GedcomEncodings, OtherScriptsBecomeLatinLetters) {
  kintest::Imported i = ImportFixture("scripts.ged");
  ASSERT_TRUE(i.ok) << i.error;
  struct Case {
    int id;
    const char* given;
    const char* surname;
  } cases[] = {
      {1, "Maria", "Ivanova"},            // Cyrillic
      {2, "Sokrates", "Pappas"},          // Greek, though CP437 has some Greek letters as signs
      {3, "Lucja", "Walesa"},             // Polish letters CP437 lacks
      {4, "Soren", "\x92ro"},             // Æ is in CP437, ø is not
      {5, "Stra\xE1" "e", "\x8Fstr\x94m"},  // ß, Å, ö kept
      {6, "Joe", "Smith"},                // an emoji has no Latin form: reported
  };
  for (const Case& c : cases) {
    EXPECT_EQ(i.Person(c.id).given, c.given) << c.id;
    EXPECT_EQ(i.Person(c.id).surname, c.surname) << c.id;
  }
  EXPECT_TRUE(i.Reported("line 14: character U+1F600 has no CP437 or Latin form; left out")) << i.AllReports();
  EXPECT_EQ(i.msgs.lines.size(), 1u) << i.AllReports();
}

// A character that cannot be shown is reported once for each line it is on,
// with how many times it is there.
TEST(GedcomEncodings, EachCharacterIsReportedOncePerLine) {
  const std::string squares = "\xBE\xBE\xBE";  // ANSEL's empty box, three times
  kintest::Imported i = kintest::Import(kintest::Bytes(
      "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Ann " + squares + " /Lee" + squares + "/\n1 BIRT\n2 PLAC \xBE\n"
      "0 TRLR\n"));
  ASSERT_TRUE(i.ok) << i.error;
  EXPECT_EQ(i.Person(1).surname, "Lee");
  EXPECT_EQ(i.AllReports(),
            "line 4: character U+25A1 has no CP437 or Latin form; left out (6 times)\n"
            "line 6: character U+25A1 has no CP437 or Latin form; left out\n");
}

// Han characters come from the table made at build time, a syllable each
// with a blank between as ICU writes them; characters the table lacks, and
// other scripts around them, still go through ICU.
TEST(GedcomEncodings, HanNamesBecomeLatinSyllables) {
  struct Case {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"\xE5\xBC\xA0\xE4\xBC\x9F", "zhang wei"},                                // 张伟
      {"\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E", "shan tian tai lang"},  // 山田 太郎: one blank stays
      {"Li \xE5\xB0\x8F\xE9\xBE\x8D", "Li xiao long"},                             // 小龍 after Latin letters
      {"\xE3\x82\x84\xE3\x81\xBE\xE3\x81\xA0", "yamada"},                         // やまだ: kana through ICU
      {"\xE4\xB8\x80\xF0\xA0\x80\x80", "yi he"},                                   // 一 and U+20000, past the table
  };
  for (const Case& c : cases) {
    kinbuild::Messages msgs;
    EXPECT_EQ(kinbuild::FieldText(c.utf8, 1, msgs), c.cp437) << c.utf8;
    EXPECT_TRUE(msgs.lines.empty()) << c.utf8;
  }
}

// The same family with each kind of line end, indentation and blank lines.
TEST(GedcomLines, AnyLineEndIndentationAndBlankLines) {
  kintest::Imported layout = ImportFixture("layout.ged");
  ASSERT_TRUE(layout.ok) << layout.error;
  EXPECT_TRUE(layout.msgs.lines.empty()) << layout.AllReports();
  const std::string lines[] = {"0 HEAD", "1 CHAR ASCII", "0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT",
                               "2 DATE 3 APR 1901", "0 @I2@ INDI", "1 NAME Bob /Lee/", "0 TRLR"};
  for (const char* end : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (const std::string& l : lines) text += l + end;
    kintest::Imported i = Import(Bytes(text));
    ASSERT_TRUE(i.ok) << i.error;
    EXPECT_TRUE(i.msgs.lines.empty()) << i.AllReports();
    for (const kintest::Imported* x : {&i, &layout}) {
      ASSERT_EQ(x->r.model.persons.size(), 2u);
      EXPECT_EQ(x->Person(1).given, "Ann");
      EXPECT_EQ(x->Person(1).birthyr, 1901);
      EXPECT_EQ(x->Person(1).birthmd, 403);
      EXPECT_EQ(x->Person(2).given, "Bob");
    }
  }
}

TEST(GedcomLines, ConcAndContJoinTheirValues) {
  kintest::Imported i = ImportFixture("conc.ged");
  ASSERT_TRUE(i.ok) << i.error;
  EXPECT_EQ(i.Person(1).surname, "Schmidt");
  EXPECT_EQ(i.Person(1).birthpl, "Berlin, Preu\xE1" "en");  // the line break of CONT as a blank
}

// Damaged and odd files: a clear report with the line number and a usable
// import, or an error and no import.
TEST(GedcomLines, DamagedFilesAreReportedWithTheirLineNumbers) {
  const std::string head = "0 HEAD\n1 CHAR UTF-8\n";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool ok;
    const char* message;  // in the report lines when ok, else in the error
    size_t persons;
  } cases[] = {
      {"not GEDCOM", FixtureBytes("notgedcom.txt"), false, "line 1: not a GEDCOM file", 0},
      {"empty", Bytes(""), false, "not a GEDCOM file", 0},
      {"cut short", FixtureBytes("truncated.ged"), true, "line 6: the file ends without 0 TRLR", 2},
      {"NUL bytes", Bytes(head + "0 @I1@ INDI\n1 NAME Ann /L" + std::string(1, '\0') + "ee/\n0 TRLR\n"), true,
       "line 4: NUL byte left out", 1},
      {"a level that jumps", Bytes(head + "0 @I1@ INDI\n1 BIRT\n3 DATE 1850\n1 NAME Ann /Lee/\n0 TRLR\n"), true,
       "line 5: level 3 follows level 1; line skipped", 1},
      {"no level", Bytes(head + "0 @I1@ INDI\nNAME Ann /Lee/\n0 TRLR\n"), true,
       "line 4: not a GEDCOM line (no level number); line skipped", 1},
      {"CONC under nothing", Bytes(head + "0 @I1@ INDI\n2 CONC x\n0 TRLR\n"), true,
       "line 4: CONC continues no line", 1},
      {"a line longer than the standard allows",
       Bytes(head + "0 @I1@ INDI\n1 NAME " + std::string(300, 'A') + " /Long/\n0 TRLR\n"), true,
       "line 4: 314 characters, more than the 255 a GEDCOM line may hold; read in full", 1},
      {"lines after the trailer", Bytes(head + "0 TRLR\n0 @I1@ INDI\n"), true, "line 4: lines after 0 TRLR are ignored", 0},
      {"a level of three digits", Bytes(head + "0 @I1@ INDI\n1 NAME Ann /Lee/\n100 NOTE deep\n0 TRLR\n"), true,
       "line 5: level 100 is too deep (at most 99); line skipped", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kintest::Imported i = Import(c.bytes);
    ASSERT_EQ(i.ok, c.ok) << i.error;
    if (c.ok) {
      EXPECT_TRUE(i.Reported(c.message)) << i.AllReports();
      EXPECT_EQ(i.r.model.persons.size(), c.persons);
    } else {
      EXPECT_NE(i.error.find(c.message), std::string::npos) << i.error;
    }
  }
  // What the damaged lines leave is still read.
  EXPECT_EQ(Import(FixtureBytes("truncated.ged")).Person(2).surname, "Sh");
  EXPECT_EQ(Import(cases[3].bytes).Person(1).surname, "Lee");
  EXPECT_EQ(Import(cases[7].bytes).Person(1).given, std::string(30, 'A'));
}

}  // namespace
