// UTF-8 to CP437 with ICU for what CP437 lacks. Chinese characters come from
// a table made from ICU at build time: ICU's Han rules take a large part of a
// second to build, which the first Han name of every import would pay. So do
// the other common scripts (latin_forms.h): ICU's general transliterator, whose
// rule set takes milliseconds to build, is opened only for what is left.
#include "tools/kinbuild/cp437_text.h"

#include <unicode/unorm2.h>
#include <unicode/utf8.h>
#include <unicode/ustring.h>
#include <unicode/utrans.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "shell/cp437.h"
#include "tools/kinbuild/gedcom_encoding.h"
#include "tools/kinbuild/latin_forms.h"
#include "han_latin_table.inc"

namespace kinbuild {

namespace {

// The CP437 byte kept for cp, or 0 when cp must be transliterated.
uint8_t KeptByte(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<uint8_t>(cp);
  if (cp < 0xA0 || (cp >= 0x370 && cp < 0x400)) return 0;
  if (cp == 0xA0) return ' ';
  uint8_t b = shell::UnicodeToCp437(cp);
  return b >= 0x20 && b != 0x7F ? b : 0;
}

// The transliterator, opened on first use; null when ICU cannot open it.
UTransliterator* Latin() {
  static UTransliterator* t = [] {
    UErrorCode err = U_ZERO_ERROR;
    static const UChar kId[] = u"Any-Latin; Latin-ASCII";
    UTransliterator* x = utrans_openU(kId, -1, UTRANS_FORWARD, nullptr, 0, nullptr, &err);
    return U_SUCCESS(err) ? x : nullptr;
  }();
  return t;
}

std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = 0;
  u_strFromUTF8Lenient(nullptr, 0, &n, s.data(), static_cast<int32_t>(s.size()), &err);
  out.resize(static_cast<size_t>(n));
  err = U_ZERO_ERROR;
  u_strFromUTF8Lenient(out.data(), n, &n, s.data(), static_cast<int32_t>(s.size()), &err);
  out.resize(static_cast<size_t>(n));  // the first call counts bytes, not characters
  if (U_FAILURE(err)) out.clear();
  out.resize(std::min(out.size(), static_cast<size_t>(n)));  // the measure may have been more than the text
  return out;
}

std::u16string Composed(const std::u16string& s) {
  UErrorCode err = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&err);
  if (U_FAILURE(err)) return s;
  std::u16string out(s.size() * 2 + 4, u'\0');
  int32_t n = unorm2_normalize(nfc, s.data(), static_cast<int32_t>(s.size()), out.data(),
                               static_cast<int32_t>(out.size()), &err);
  if (U_FAILURE(err)) return s;
  out.resize(static_cast<size_t>(n));
  return out;
}

std::u16string Transliterated(const std::u16string& s) {
  UTransliterator* t = Latin();
  if (t == nullptr) return s;
  std::u16string buf = s;
  buf.resize(s.size() * 4 + 16);
  int32_t len = static_cast<int32_t>(s.size());
  int32_t limit = len;
  UErrorCode err = U_ZERO_ERROR;
  utrans_transUChars(t, buf.data(), &len, static_cast<int32_t>(buf.size()), 0, &limit, &err);
  if (err == U_BUFFER_OVERFLOW_ERROR) {
    buf = s;
    buf.resize(static_cast<size_t>(len) + 16);
    len = static_cast<int32_t>(s.size());
    limit = len;
    err = U_ZERO_ERROR;
    utrans_transUChars(t, buf.data(), &len, static_cast<int32_t>(buf.size()), 0, &limit, &err);
  }
  if (U_FAILURE(err)) return s;
  buf.resize(static_cast<size_t>(len));
  return buf;
}

// Code point at s[i], advancing i.
char32_t NextCodePoint(const std::u16string& s, size_t& i) {
  char32_t c = s[i++];
  if (c >= 0xD800 && c < 0xDC00 && i < s.size() && s[i] >= 0xDC00 && s[i] < 0xE000)
    c = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
  return c;
}

// The table's Latin syllable of a Han character; empty when the table lacks it.
std::string_view HanSyllable(char32_t c) {
  size_t i;
  if (c >= han::kFirst0 && c <= han::kLast0)
    i = c - han::kFirst0;
  else if (c >= han::kFirst1 && c <= han::kLast1)
    i = (han::kLast0 - han::kFirst0 + 1) + (c - han::kFirst1);
  else
    return {};
  return std::string_view(han::kSyllables + han::kAt[i], han::kAt[i + 1] - han::kAt[i]);
}

void AppendLatin(std::string& out, const std::u16string& run, int line, Messages& msgs) {
  std::u16string latin = LatinForm(run, Transliterated);
  for (size_t i = 0; i < latin.size();) {
    char32_t c = NextCodePoint(latin, i);
    uint8_t b = KeptByte(c);
    if (b == 0 && c < 0x20) b = ' ';
    if (b == 0 && c >= 0x300 && c < 0x370) continue;  // a combining mark with no letter to carry it
    if (b != 0) {
      out += static_cast<char>(b);
    } else {
      char buf[32];
      std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
      Report(msgs, line, std::string("character ") + buf + " has no CP437 or Latin form; left out");
    }
  }
}

// A run of characters CP437 lacks: Han characters by the table, a syllable
// each with a blank between, as ICU writes them; the rest through ICU.
void AppendRun(std::string& out, const std::u16string& run, int line, Messages& msgs) {
  const size_t start = out.size();
  std::u16string rest;
  bool syllable = false;  // the last thing written was a syllable of the table
  auto flush = [&] {
    if (rest.empty()) return;
    const size_t at = out.size();
    if (syllable) out += ' ';
    AppendLatin(out, rest, line, msgs);
    if (out.size() == at + 1 && syllable) out.pop_back();  // ICU gave nothing
    rest.clear();
    syllable = false;
  };
  for (size_t i = 0; i < run.size();) {
    size_t at = i;
    std::string_view latin = HanSyllable(NextCodePoint(run, i));
    if (latin.empty()) {
      rest.append(run, at, i - at);
      continue;
    }
    flush();
    if (out.size() > start && out.back() != ' ') out += ' ';
    out += latin;
    syllable = true;
  }
  flush();
}

}  // namespace

std::string ComposedUtf8(std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::string(utf8);
  UErrorCode err = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&err);
  if (U_FAILURE(err)) return std::string(utf8);
  // A piece at a time, cut only before a character nothing before it
  // composes with, so that a long name costs no more than a few copies of
  // one piece beside the result.
  constexpr size_t kPiece = 64 << 10;
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    size_t end = std::min(utf8.size(), at + kPiece);
    while (end < utf8.size()) {
      int32_t i = static_cast<int32_t>(end);
      UChar32 c = 0;
      U8_NEXT(utf8.data(), i, static_cast<int32_t>(utf8.size()), c);
      if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 && c >= 0 && unorm2_hasBoundaryBefore(nfc, c)) break;
      end++;
    }
    const std::u16string s = Composed(ToUtf16(utf8.substr(at, end - at)));
    int32_t n = 0;
    err = U_ZERO_ERROR;
    u_strToUTF8(nullptr, 0, &n, s.data(), static_cast<int32_t>(s.size()), &err);
    const size_t was = out.size();
    out.resize(was + static_cast<size_t>(n));
    err = U_ZERO_ERROR;
    u_strToUTF8(out.data() + was, n, &n, s.data(), static_cast<int32_t>(s.size()), &err);
    if (U_FAILURE(err)) return std::string(utf8);
    at = end;
  }
  return out;
}

bool NeedsLatinForm(std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return false;
  std::u16string s = Composed(ToUtf16(utf8));
  for (size_t i = 0; i < s.size();) {
    char32_t c = NextCodePoint(s, i);
    if (c >= 0x20 && c != 0x7F && KeptByte(c) == 0) return true;
  }
  return false;
}

std::string ToCp437(std::string_view utf8, int line, Messages& msgs) {
  std::string out;
  out.reserve(utf8.size());
  bool ascii = true;
  for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    for (char c : utf8) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    return out;
  }
  std::u16string s = Composed(ToUtf16(utf8));
  std::u16string run;
  for (size_t i = 0; i < s.size();) {
    size_t at = i;
    char32_t c = NextCodePoint(s, i);
    uint8_t b = c < 0x20 || c == 0x7F ? ' ' : KeptByte(c);
    if (b == 0) {
      run.append(s, at, i - at);
      continue;
    }
    if (!run.empty()) AppendRun(out, run, line, msgs);
    run.clear();
    out += static_cast<char>(b);
  }
  if (!run.empty()) AppendRun(out, run, line, msgs);
  return out;
}

std::string FieldText(std::string_view utf8, int line, Messages& msgs) {
  std::string t = ToCp437(utf8, line, msgs);
  std::string out;
  out.reserve(t.size());
  for (char c : t) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (char c : cp437) AppendUtf8(out, shell::Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace kinbuild
