// GEDCOM fixtures for the kinbuild tests: the small files of gedcom/, and the
// import run over their bytes in memory.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/kintest.h"
#include "tools/kinbuild/commands.h"
#include "tools/kinbuild/import.h"

namespace kintest {

inline std::vector<uint8_t> FixtureBytes(const std::string& name) {
  std::ifstream in(std::string(KINBUILD_GEDCOM_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string FixturePath(const std::string& name) { return std::string(KINBUILD_GEDCOM_DIR) + "/" + name; }

inline std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// One import over bytes: its result, report lines and error.
struct Imported {
  bool ok;
  kinbuild::ImportResult r;
  kinbuild::Messages msgs;
  std::string error;
  // True when some report line contains text.
  bool Reported(const std::string& text) const {
    for (const std::string& l : msgs.lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::string AllReports() const {
    std::string s;
    for (const std::string& l : msgs.lines) s += l + "\n";
    return s;
  }
  const kinbuild::Individual& Person(int id) const { return r.model.persons.at(static_cast<size_t>(id - 1)); }
};

inline Imported Import(const std::vector<uint8_t>& bytes, bool married = false) {
  Imported i;
  i.ok = kinbuild::ImportGedcom(bytes, married, i.r, i.msgs, i.error);
  return i;
}

inline Imported ImportFixture(const std::string& name, bool married = false) { return Import(FixtureBytes(name), married); }

// A test in its own folder that runs kinbuild command lines in-process.
class KinbuildTest : public FolderTest {
 protected:
  int Run(const std::vector<std::string>& args) {
    out.clear();
    err.clear();
    return kinbuild::RunKinbuild(args, out, err);
  }
  std::string out, err;  // what the last command printed
};

}  // namespace kintest
