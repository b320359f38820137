// GEDCOM names.
#include "tools/kinbuild/gedcom_names.h"

#include <unicode/unorm2.h>

#include "tools/kinbuild/cp437_text.h"
#include "tools/kinbuild/gedcom_encoding.h"

namespace kinbuild {

namespace {

// A long text is converted in pieces of about this many bytes.
constexpr size_t kPieceBytes = 1 << 16;

// Where the piece from from may end: before the first character, from
// from + kPieceBytes on, that is ASCII, or that CP437 holds and that shares
// no normalisation with its neighbours. Such a character composes with
// nothing before it and ends any run of characters transliterated together,
// so the pieces convert as the whole text does. The text's end when none is.
size_t PieceEnd(std::string_view s, size_t from) {
  if (s.size() - from <= kPieceBytes) return s.size();
  UErrorCode err = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&err);
  size_t i = from + kPieceBytes;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) i++;  // to a character's start
  while (i < s.size()) {
    if (static_cast<unsigned char>(s[i]) < 0x80) return i;
    size_t at = i, after = i;
    char32_t c = 0, next = 0;
    const bool valid = NextUtf8(s, after, c);
    if (valid && U_SUCCESS(err) && shell::UnicodeToCp437(c) != 0 && unorm2_hasBoundaryBefore(nfc, static_cast<UChar32>(c))) {
      size_t k = after;
      const bool boundary = k >= s.size() || (NextUtf8(s, k, next) && unorm2_hasBoundaryBefore(nfc, static_cast<UChar32>(next)));
      if (boundary && !NeedsLatinForm(s.substr(at, after - at))) return at;
    }
    i = after;
  }
  return s.size();
}

}  // namespace

std::string CollapsedBlanks(std::string_view s) {
  std::string out;
  out.reserve(s.size());  // no copies while a long value grows
  for (char c : s) {
    bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void SplitGedcomName(std::string_view value, std::string& given, std::string& surname, std::string& suffix) {
  size_t a = value.find('/');
  if (a == std::string_view::npos) {
    given = CollapsedBlanks(value);
    surname.clear();
    suffix.clear();
    return;
  }
  size_t e = value.find('/', a + 1);
  // Without a second slash the surname runs to the end: "Ann /Lee" gives "Ann", "Lee" and no
  // suffix.
  if (e == std::string_view::npos) e = value.size();
  surname = CollapsedBlanks(value.substr(a + 1, e - a - 1));
  suffix = e < value.size() ? CollapsedBlanks(value.substr(e + 1)) : "";
  given = CollapsedBlanks(value.substr(0, a));
}

std::string GivenWithSuffix(const std::string& given, const std::string& suffix) {
  if (suffix.empty()) return given;
  return given.empty() ? suffix : given + " " + suffix;
}

std::string NameField(std::string_view utf8, size_t width, int line, Messages& msgs) {
  return FieldTextStart(utf8, width, line, msgs);
}

std::string FieldTextStart(std::string_view utf8, size_t keep, int line, Messages& msgs) {
  std::string s;
  if (utf8.size() <= kPieceBytes) {
    s = FieldText(utf8, line, msgs);
  } else {
    // FieldText over the pieces: the blanks collapsed across them, and the
    // characters past keep left out as they come.
    bool blank = true;  // the last character kept, or the start, was a blank
    for (size_t from = 0; from < utf8.size();) {
      const size_t end = PieceEnd(utf8, from);
      for (char c : ToCp437(utf8.substr(from, end - from), line, msgs)) {
        if (c == ' ' && blank) continue;
        blank = c == ' ';
        if (s.size() < keep) s += c;
      }
      from = end;
    }
  }
  if (s.size() > keep) s.resize(keep);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace kinbuild
