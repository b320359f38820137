// NAME file: any bytes are opened (or refused with a message), every
// individual read and named, and two of them taken through the relationship
// calculator, whatever their links say: damaged links never crash or hang.
#include <algorithm>
#include <string>
#include <vector>

#include "database/name_file.h"
#include "database/writers/writers.h"
#include "relationship/calculator.h"
#include "relationship/display.h"
#include "shell/console_headless.h"
#include "shell/main_screen.h"
#include "tests/fuzz/support.h"
#include "tests/support/kintest.h"

namespace {

writers::Person P(const char* given, char sex, int16_t father, int16_t mother) {
  return fuzz::Person(given, "STONE", sex, father, mother);
}

// Input: two IDs (one byte each), then the NAME file.
std::string Input(uint8_t first, uint8_t second, const writers::NameFile& f) {
  writers::Bytes b = writers::NameFileBytes(f);
  return std::string{static_cast<char>(first), static_cast<char>(second)} + std::string(b.begin(), b.end());
}

}  // namespace

std::vector<std::string> fuzz::FuzzSeeds() {
  writers::NameFile family;
  // Cousins who married: their child descends from the grandparents twice.
  family.persons = {P("Adam", 'M', 0, 0), P("Eve", 'F', 0, 0), P("Bob", 'M', 1, 2), P("Cain", 'M', 1, 2),
                    P("Dora", 'F', 3, 0), P("Ezra", 'M', 4, 0), P("Finn", 'M', 6, 5), P("Gail", 'F', 0, 0)};
  writers::NameFile loop = family;  // a parent loop and links past the end
  loop.persons[0].father = 7;
  loop.persons[1].mother = 99;
  writers::NameFile empty;
  writers::NameFile overcount = family;
  overcount.npersons = 200;
  return {Input(7, 1, family), Input(7, 8, family), Input(6, 5, family), Input(7, 2, loop), Input(1, 1, empty),
          Input(3, 150, overcount)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  kintest::StartUpHeadless();
  shell::headless.endkeys = 64;
  fuzz::Put("KINFOLIO.NAM", fuzz::Bytes(data + 2, size - 2));
  database::OpenNameFile();
  if (database::db.fileok) {
    int n = database::db.npersons;
    for (int id = 1; id <= std::min(n, 300); id++) {
      const database::NameRecord person = database::ReadIndividual(id);
      fuzz::Require(relationship::FormatNameGivenFirst(person).size() == 60, "given-first name is 60 wide");
      fuzz::Require(relationship::FormatNameSurnameFirst(person).size() == 60, "surname-first name is 60 wide");
    }
  }
  shell::PaintMainScreen();
  shell::FeedKeys(kintest::Keys({shell::TypeText(std::to_string(data[0])), {"\r"},
                                 shell::TypeText(std::to_string(data[1])), {"\r", shell::FKey(2)}}));
  relationship::RelationshipCalculator();
  return 0;
}
