// Writers of the suite's binary files, mirroring the readers' layouts.
#include "database/writers/writers.h"

#include <algorithm>
#include <cstring>

#include "database/bytes.h"
#include "shell/files.h"

namespace writers {

using database::PutInt16LE;

static void PutText(uint8_t* p, const std::string& text, size_t width) {
  std::memset(p, ' ', width);
  std::memcpy(p, text.data(), std::min(text.size(), width));
}

Bytes NameFileBytes(const NameFile& file) {
  const size_t n = file.persons.size();
  Bytes out((n + 1) * 100, 0);
  out[0] = static_cast<uint8_t>(file.ftype);
  PutInt16LE(&out[3], static_cast<int16_t>(file.npersons < 0 ? static_cast<int>(n) : file.npersons));
  std::memcpy(&out[5], file.setstamp, 6);
  std::vector<bool> haschild(n + 1, false);
  for (const auto& p : file.persons) {
    if (p.father > 0 && static_cast<size_t>(p.father) <= n) haschild[p.father] = true;
    if (p.mother > 0 && static_cast<size_t>(p.mother) <= n) haschild[p.mother] = true;
  }
  for (size_t i = 0; i < n; i++) {
    const Person& p = file.persons[i];
    uint8_t* r = &out[(i + 1) * 100];
    PutInt16LE(r + 3, p.father);
    PutInt16LE(r + 5, p.mother);
    PutInt16LE(r + 7, p.child != 0 ? p.child : static_cast<int16_t>(haschild[i + 1] ? 1 : 0));
    PutInt16LE(r + 13, p.miscrec);
    PutInt16LE(r + 15, p.marrec);
    r[34] = p.nflags;
    r[37] = static_cast<uint8_t>(p.sex);
    PutInt16LE(r + 38, p.birthyr);
    PutInt16LE(r + 40, p.birthmd);
    PutInt16LE(r + 44, p.deathyr);
    PutInt16LE(r + 46, p.deathmd);
    PutText(r + 50, p.surname, 20);
    PutText(r + 70, p.given, 30);
  }
  return out;
}

Bytes PrinterSetupBytes(const std::vector<PrinterSetup>& setups) {
  Bytes out((setups.size() + 2) * 80, 0);
  static const int start[5] = {11, 22, 29, 36, 43};  // offsets of control strings 1-5
  static const int width[5] = {10, 6, 6, 6, 6};
  for (size_t i = 0; i < setups.size(); i++) {
    const PrinterSetup& s = setups[i];
    uint8_t* r = &out[(i + 2) * 80];
    if (s.initialised) std::memcpy(r, "PRINT", 5);
    r[6] = s.byte7;
    r[7] = s.width;
    r[8] = s.length;
    for (int k = 0; k < 5; k++) {
      std::memset(r + start[k], 255, width[k]);
      std::memcpy(r + start[k], s.strings[k].data(), std::min<size_t>(s.strings[k].size(), width[k]));
    }
  }
  return out;
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
  return shell::ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) == 0;
}

bool WriteText(const std::string& path, const std::string& text) {
  return WriteBytes(path, Bytes(text.begin(), text.end()));
}

}  // namespace writers
