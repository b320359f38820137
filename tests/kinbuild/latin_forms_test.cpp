// The Latin forms made without ICU's rule set: the table's scripts give what
// ICU's transliteration gives, Cyrillic its common romanisation, and only
// what neither knows goes to the general transliteration.
#include "tools/kinbuild/latin_forms.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>
#include <unicode/utrans.h>

#include <string>
#include <vector>

#include "tools/kinbuild/cp437_text.h"

namespace {

std::u16string Utf16(const std::string& utf8) {
  std::u16string out(utf8.size() + 1, u'\0');
  int32_t n = 0;
  UErrorCode err = U_ZERO_ERROR;
  u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &n, utf8.data(), static_cast<int32_t>(utf8.size()),
                &err);
  out.resize(U_SUCCESS(err) ? static_cast<size_t>(n) : 0);
  return out;
}

std::string Ascii(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// What kinbuild's general transliteration gives for s.
std::u16string Icu(const std::u16string& s) {
  static UTransliterator* t = [] {
    UErrorCode err = U_ZERO_ERROR;
    return utrans_openU(u"Any-Latin; Latin-ASCII", -1, UTRANS_FORWARD, nullptr, 0, nullptr, &err);
  }();
  std::u16string buf = s;
  buf.resize(s.size() * 8 + 32);
  int32_t len = static_cast<int32_t>(s.size()), limit = len;
  UErrorCode err = U_ZERO_ERROR;
  utrans_transUChars(t, buf.data(), &len, static_cast<int32_t>(buf.size()), 0, &limit, &err);
  buf.resize(U_SUCCESS(err) ? static_cast<size_t>(len) : 0);
  return buf;
}

// The stretches handed to the general transliteration.
std::vector<std::u16string> generalcalls;
std::u16string RecordedGeneral(const std::u16string& s) {
  generalcalls.push_back(s);
  return Icu(s);
}

// Runs as ToCp437 hands them over: characters CP437 lacks, composed.
TEST(LatinForms, TheTablesGiveWhatIcuGives) {
  const char* runs[] = {
      // Greek: modern names in small letters and in capitals, polytonic ones.
      "Σωκράτης", "Παππάς", "Παπαδόπουλος", "Γεώργιος", "Ευάγγελος", "Θεόδωρος", "Χρυσούλα", "Αικατερίνη",
      "Οικονόμου", "Ψαρρά", "Ζαφειρίου", "ΘΕΟΔΩΡΟΣ", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "ΕΥΑΓΓΕΛΟΥ", "Ἀλέξανδρος", "Ὅμηρος",
      "Ῥόδος", "Ἡρόδοτος", "Αγγελική", "Ξανθή", "ΦΩΤΗΣ", "Ελληνικά",
      // Hebrew, with and without points.
      "כהן", "לוי", "אברהם", "ישראל", "שָׁלוֹם", "מֹשֶׁה", "רבקה",
      // Arabic.
      "محمد", "علي", "فاطمة", "عبدالله", "حسين", "يوسف",
      // Kana: small kana, the small tsu, the long mark, a middle dot.
      "やまだ", "きょうこ", "しゃしん", "がっこう", "コーヒー", "ジョン・スミス", "ちゅうや", "ヴァイオリン", "さっぽろ",
      // Latin letters CP437 lacks, each a run of its own or together.
      "Ł", "ł", "ę", "ś", "ć", "ź", "ő", "ű", "ş", "ğ", "ı", "İ", "ț", "Œ", "œ", "ŁŚ", "ẞ", "đ", "Đ", "ǅ", "ŀ",
      "ā", "ū", "ḥ", "ṣ", "ỳ", "\xCC\x81", "\xCC\x83\xCC\xA3",
      // Punctuation.
      "\xE2\x80\x99", "\xE2\x80\x93", "\xE2\x80\x9C\xE2\x80\x9D", "\xE2\x80\xA6", "\xE3\x80\x80",
  };
  for (const char* r : runs) {
    const std::u16string run = Utf16(r);
    generalcalls.clear();
    EXPECT_EQ(Ascii(kinbuild::LatinForm(run, RecordedGeneral)), Ascii(Icu(run))) << r;
    EXPECT_TRUE(generalcalls.empty()) << r;
  }
}

TEST(LatinForms, CyrillicTakesTheCommonRomanisation) {
  struct Case {
    const char* cyrillic;
    const char* latin;
  } cases[] = {
      {"Яковлев", "Yakovlev"},     {"Мария", "Maria"},             {"Иванова", "Ivanova"},
      {"Кузнецова", "Kuznetsova"}, {"Жуков", "Zhukov"},             {"Щербаков", "Shcherbakov"},
      {"Шевченко", "Shevchenko"},  {"ШЕВЧЕНКО", "SHEVCHENKO"},     {"Чернова", "Chernova"},
      {"Дмитрий", "Dmitry"},       {"Наталья", "Natalya"},         {"Фёдор", "Fedor"},
      {"Юлия", "Yulia"},           {"Хрущёв", "Khrushchev"},        {"ЖУК", "ZHUK"},
      {"Ж", "Zh"},                 {"Їжак", "Yizhak"},             {"Ђорђевић", "Djordjevic"},
      {"Подъячев", "Podyachev"},   {"Ўладзімір", "Uladzimir"},     {"Юрий", "Yury"},
  };
  for (const Case& c : cases) {
    generalcalls.clear();
    EXPECT_EQ(Ascii(kinbuild::LatinForm(Utf16(c.cyrillic), RecordedGeneral)), c.latin) << c.cyrillic;
    EXPECT_TRUE(generalcalls.empty()) << c.cyrillic;
  }
}

// A character no table holds goes to the general transliteration, a stretch
// at a time, the known characters around it still by the tables.
TEST(LatinForms, OnlyWhatNoTableHoldsGoesToTheGeneralTransliteration) {
  generalcalls.clear();
  // Armenian Արամ between Greek and Cyrillic.
  EXPECT_EQ(Ascii(kinbuild::LatinForm(Utf16("Σω\xD4\xB1\xD6\x80\xD5\xA1\xD5\xB4Жук"), RecordedGeneral)),
            "So" + Ascii(Icu(Utf16("\xD4\xB1\xD6\x80\xD5\xA1\xD5\xB4"))) + "Zhuk");
  ASSERT_EQ(generalcalls.size(), 1u);
  EXPECT_EQ(generalcalls[0], Utf16("\xD4\xB1\xD6\x80\xD5\xA1\xD5\xB4"));
  // A character past the Basic Multilingual Plane too (an emoji, reported as having no Latin form).
  kinbuild::Messages msgs;
  EXPECT_EQ(kinbuild::FieldText("\xCE\x91\xF0\x9F\x98\x80\xCE\x92", 7, msgs), "AB");
  ASSERT_EQ(msgs.lines.size(), 1u);
}

}  // namespace
