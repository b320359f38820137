// Character encodings of GEDCOM files. A file is turned into UTF-8 text once,
// before its lines are read: UTF-16 by its byte-order mark or its first
// character ("0"), 8-bit files by the CHAR line of the header, checked
// against what the bytes really hold (UTF-8 bytes under CHAR ANSEL are common).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/kinbuild/messages.h"

namespace kinbuild {

enum class Encoding { utf8, utf16le, utf16be, ansel, ascii, ansi, ibmpc };

// The name a file would declare for e (for messages).
const char* EncodingName(Encoding e);

// The encoding named by a CHAR value; false when the name is unknown.
bool EncodingFromName(std::string_view name, Encoding& e);

// The whole file as UTF-8 (no byte-order mark). Declared-versus-actual
// mismatches, bytes the encoding cannot hold and NUL bytes are reported with
// their line numbers; NUL bytes are left out, other bad bytes are read as
// Windows-1252. Sets used to the encoding the text was read in. The text is
// a view of bytes when they already are it (valid UTF-8 or ASCII without NUL
// bytes, no mark), else of storage, which then holds it: no copy of a large
// file is made that need not be.
std::string_view DecodeGedcom(const std::vector<uint8_t>& bytes, std::string& storage, Encoding& used,
                              Messages& msgs);

// Appends the UTF-8 form of code point cp.
void AppendUtf8(std::string& out, char32_t cp);
// Decodes the code point at s[i], advancing i; false (i moved one byte) when
// the bytes there are not valid UTF-8.
bool NextUtf8(std::string_view s, size_t& i, char32_t& cp);

}  // namespace kinbuild
