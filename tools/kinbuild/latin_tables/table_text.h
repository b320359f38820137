// What the table generators share: ICU's transliteration of a short text, and
// the C++ text of a table. Long texts are written as arrays of numbers, not as
// string literals, which compilers need support only up to 65,536 characters.
#pragma once

#include <unicode/utrans.h>

#include <cstdio>
#include <string>

namespace latin_tables {

// The transliterator of id for a generator named program, or null (told on
// standard error) when this ICU lacks it: the table is then empty, and every
// character goes to ICU at run time, as it would without the table.
inline UTransliterator* OpenTransliterator(const char16_t* id, const char* program) {
  UErrorCode err = U_ZERO_ERROR;
  UTransliterator* t = utrans_openU(id, -1, UTRANS_FORWARD, nullptr, 0, nullptr, &err);
  if (U_SUCCESS(err)) return t;
  std::fprintf(stderr, "%s: ICU cannot open its transliteration (%s); the table is empty\n", program, u_errorName(err));
  return nullptr;
}

// t's transliteration of s; "" with ok false when ICU fails.
inline std::u16string Transliterated(UTransliterator* t, const std::u16string& s, bool& ok) {
  std::u16string buf = s;
  buf.resize(s.size() * 8 + 32);
  int32_t len = static_cast<int32_t>(s.size()), limit = len;
  UErrorCode err = U_ZERO_ERROR;
  utrans_transUChars(t, buf.data(), &len, static_cast<int32_t>(buf.size()), 0, &limit, &err);
  ok = U_SUCCESS(err);
  buf.resize(ok ? static_cast<size_t>(len) : 0);
  return buf;
}

// "constexpr TYPE NAME[] = {v, v, ...};" with sixteen numbers a line.
template <typename Values>
std::string NumberArray(const char* type, const char* name, const Values& values) {
  std::string text = std::string("constexpr ") + type + " " + name + "[] = {\n";
  size_t n = 0;
  for (auto v : values) text += std::to_string(v) + (++n % 16 == 0 ? ",\n" : ",");
  if (n == 0) text += "0";
  return text + "\n};\n";
}

// The characters of an ASCII text as a char array (with a final NUL).
inline std::string CharArray(const char* name, const std::string& ascii) {
  std::string text = std::string("constexpr char ") + name + "[] = {\n";
  for (size_t i = 0; i < ascii.size(); i++) text += std::to_string(ascii[i]) + (i % 24 == 23 ? ",\n" : ",");
  return text + "0\n};\n";
}

inline bool WriteText(const char* path, const std::string& text) {
  FILE* f = std::fopen(path, "wb");
  return f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fclose(f) == 0;
}

}  // namespace latin_tables
