// Cyrillic by its own transform; the table's scripts by look-ups; the rest
// through the general transliteration, a stretch at a time.
#include "tools/kinbuild/latin_forms.h"

#include <algorithm>
#include <string_view>

#include "script_latin_table.inc"

namespace kinbuild {

namespace {

// Cyrillic: the lower-case letters U+0430-U+045F, each with its Latin form.
// Russian as the common romanisation writes it (ж zh, х kh, ц ts, ч ch, ш sh,
// щ shch, ю yu, я ya, the hard and soft signs left out), Ukrainian,
// Belarusian, Serbian and Macedonian letters as theirs do.
constexpr std::string_view kCyrillic[0x30] = {
    "a",  "b",  "v",  "g",  "d",  "e",  "zh", "z",  "i",  "y",  "k",  "l",  "m",  "n",    "o",  "p",   // а-п
    "r",  "s",  "t",  "u",  "f",  "kh", "ts", "ch", "sh", "shch", "",  "y",  "",  "e",    "yu", "ya",  // р-я
    "e",  "e",  "dj", "gj", "ye", "dz", "i",  "yi", "j",  "lj", "nj", "c",  "kj", "i",    "u",  "dz",  // ѐ-џ
};

bool IsCyrillic(char32_t c) { return c >= 0x400 && c < 0x460; }
bool IsUpperCyrillic(char32_t c) { return c >= 0x400 && c < 0x430; }
char32_t LowerCyrillic(char32_t c) { return c < 0x410 ? c + 0x50 : c < 0x430 ? c + 0x20 : c; }

void AppendCased(std::u16string& out, std::string_view form, bool upper, bool allcaps) {
  for (size_t k = 0; k < form.size(); k++) {
    char c = form[k];
    if (upper && (k == 0 || allcaps) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    out += static_cast<char16_t>(c);
  }
}

// One stretch of Cyrillic letters (a word, or part of one). A capital's
// digraph is in capitals when the word is (the next letter a capital, or the
// last letter after one); "ия" is "ia" (Мария Maria), and "ий" or "ый" ending
// the word is "y" (Дмитрий Dmitry).
void AppendCyrillic(std::u16string& out, std::u16string_view s) {
  for (size_t i = 0; i < s.size(); i++) {
    const char32_t c = s[i], lower = LowerCyrillic(c);
    const bool upper = IsUpperCyrillic(c);
    const bool allcaps = i + 1 < s.size() ? IsUpperCyrillic(s[i + 1]) : i > 0 && IsUpperCyrillic(s[i - 1]);
    std::string_view form = kCyrillic[lower - 0x430];
    if ((lower == u'и' || lower == u'ы') && i + 2 == s.size() && LowerCyrillic(s[i + 1]) == u'й') {
      AppendCased(out, "y", upper, allcaps);
      return;
    }
    if (lower == u'я' && i > 0 && LowerCyrillic(s[i - 1]) == u'и') form = "a";
    AppendCased(out, form, upper, allcaps);
  }
}

// The table's entry of c: false when the table lacks c.
bool Single(char32_t c, std::u16string_view& form) {
  for (const scripts::Range& r : scripts::kRanges) {
    if (c < r.first || c > r.last) continue;
    const unsigned i = r.at + (c - r.first);
    if (!scripts::kKnown[i]) return false;
    form = std::u16string_view(scripts::kText + scripts::kAt[i], scripts::kAt[i + 1] - scripts::kAt[i]);
    return true;
  }
  return false;
}

bool Known(char32_t c) {
  std::u16string_view form;
  return Single(c, form);
}

// The pair entry of a before b of the given kind, if the table has one.
bool PairForm(char32_t a, char32_t b, int kind, std::u16string_view& form) {
  const uint32_t key = static_cast<uint32_t>(a) << 16 | static_cast<uint32_t>(b);
  const scripts::Pair* end = scripts::kPairs + scripts::kPairCount;
  const scripts::Pair* p =
      std::lower_bound(scripts::kPairs, end, key, [](const scripts::Pair& x, uint32_t k) { return x.key < k; });
  if (p == end || p->key != key || p->kind != kind) return false;
  form = std::u16string_view(scripts::kText + p->at, p->size);
  return true;
}

// One stretch of characters the table knows, with ICU's contexts of neighbours.
void AppendTable(std::u16string& out, std::u16string_view s) {
  bool joined = false;  // the character before was written together with the one before it
  for (size_t i = 0; i < s.size(); i++) {
    std::u16string_view form;
    if (i + 1 < s.size() && PairForm(s[i], s[i + 1], 3, form)) {
      out += form;
      i++;
      joined = true;
      continue;
    }
    if (!(i > 0 && !joined && PairForm(s[i - 1], s[i], 2, form)) &&
        !(i + 1 < s.size() && PairForm(s[i], s[i + 1], 1, form)))
      Single(s[i], form);
    out += form;
    joined = false;
  }
}

enum class Way { cyrillic, table, general };

Way WayOf(char16_t c) {
  if (IsCyrillic(c)) return Way::cyrillic;
  if (c < 0xD800 || c >= 0xE000) return Known(c) ? Way::table : Way::general;
  return Way::general;  // a surrogate: the character is past the tables
}

}  // namespace

std::u16string LatinForm(const std::u16string& run, std::u16string (*general)(const std::u16string&)) {
  std::u16string out;
  for (size_t i = 0; i < run.size();) {
    const Way way = WayOf(run[i]);
    size_t end = i + 1;
    while (end < run.size() && WayOf(run[end]) == way) end++;
    const std::u16string_view stretch(run.data() + i, end - i);
    if (way == Way::cyrillic)
      AppendCyrillic(out, stretch);
    else if (way == Way::table)
      AppendTable(out, stretch);
    else
      out += general(std::u16string(stretch));
    i = end;
  }
  return out;
}

}  // namespace kinbuild
