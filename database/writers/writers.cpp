// Writers of the suite's binary files, mirroring the readers' layouts.
#include "database/writers/writers.h"

#include <algorithm>
#include <cstring>

#include "database/bytes.h"
#include "database/name_file.h"
#include "shell/printer_setup.h"
#include "shell/files.h"

namespace writers {

using database::PutInt16LE;

static void PutText(uint8_t* p, const std::string& text, size_t width) {
  std::memset(p, ' ', width);
  std::memcpy(p, text.data(), std::min(text.size(), width));
}

Bytes NameFileBytes(const NameFile& file) {
  using namespace database;
  const size_t n = file.persons.size();
  Bytes out((n + 1) * kNameRecordLength, 0);
  out[kNameOffFtype] = static_cast<uint8_t>(file.ftype);
  PutInt16LE(&out[kNameOffNpersons],
             static_cast<int16_t>(file.npersons < 0 ? static_cast<int>(n) : file.npersons));
  std::memcpy(&out[kNameOffSetstamp], file.setstamp, sizeof file.setstamp);
  std::vector<bool> haschild(n + 1, false);
  for (const auto& p : file.persons) {
    if (p.father > 0 && static_cast<size_t>(p.father) <= n) haschild[p.father] = true;
    if (p.mother > 0 && static_cast<size_t>(p.mother) <= n) haschild[p.mother] = true;
  }
  for (size_t i = 0; i < n; i++) {
    const Person& p = file.persons[i];
    uint8_t* r = &out[(i + 1) * kNameRecordLength];
    PutInt16LE(r + kNameOffFather, p.father);
    PutInt16LE(r + kNameOffMother, p.mother);
    PutInt16LE(r + kNameOffChild, p.child != 0 ? p.child : static_cast<int16_t>(haschild[i + 1] ? 1 : 0));
    PutInt16LE(r + kNameOffMiscrec, p.miscrec);
    PutInt16LE(r + kNameOffMarrec, p.marrec);
    r[kNameOffNflags] = p.nflags;
    r[kNameOffSex] = static_cast<uint8_t>(p.sex);
    PutInt16LE(r + kNameOffBirthyr, p.birthyr);
    PutInt16LE(r + kNameOffBirthmd, p.birthmd);
    PutInt16LE(r + kNameOffDeathyr, p.deathyr);
    PutInt16LE(r + kNameOffDeathmd, p.deathmd);
    PutText(r + kNameOffSurname, p.surname, kNameSurnameWidth);
    PutText(r + kNameOffGiven, p.given, kNameGivenWidth);
  }
  return out;
}

Bytes PrinterSetupBytes(const std::vector<PrinterSetup>& setups) {
  using namespace shell;
  Bytes out((setups.size() + 2) * kSetupRecordLength, 0);
  for (size_t i = 0; i < setups.size(); i++) {
    const PrinterSetup& s = setups[i];
    uint8_t* r = &out[(i + 2) * kSetupRecordLength];
    if (s.initialised) std::memcpy(r + kSetupOffMark, kSetupMark, kSetupMarkWidth);
    r[kSetupOffParams] = s.byte7;
    r[kSetupOffWidth] = s.width;
    r[kSetupOffLength] = s.length;
    for (int k = 0; k < 5; k++) {
      std::memset(r + kSetupOffString[k], kSetupStringEnd, kSetupStringWidth[k]);
      std::memcpy(r + kSetupOffString[k], s.strings[k].data(),
                  std::min<size_t>(s.strings[k].size(), kSetupStringWidth[k]));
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
