// The small family the relationship tests share: Gus (8) in the middle, with
// brothers, cousins, a nephew, an uncle, a son, great-grandparents, an
// outsider (Ned, 14), and Quin (15), the child of Gus and his aunt Ella.
#pragma once

#include <cstdint>
#include <vector>

#include "database/writers/writers.h"
#include "shell/console.h"
#include "shell/forms.h"
#include "tests/support/kintest.h"

namespace stonefamily {

using writers::Person;

inline Person P(const char* given, const char* surname, char sex, int16_t father, int16_t mother,
                int16_t byr = 0, int16_t bmd = 0, int16_t dyr = 0, int16_t dmd = 0) {
  Person p;
  p.given = given;
  p.surname = surname;
  p.sex = sex;
  p.father = father;
  p.mother = mother;
  p.birthyr = byr;
  p.birthmd = bmd;
  p.deathyr = dyr;
  p.deathmd = dmd;
  return p;
}

inline const std::vector<Person> kFamily = {
    P("Adam", "STONE", 'M', 0, 0, 1800, 315, 1870, 1102),  // 1
    P("Eve", "STONE", 'F', 0, 0),                          // 2
    P("Bob", "STONE", 'M', 1, 2, 1830, 0, 9999, 1305),     // 3
    P("Carol", "FIELD", 'F', 0, 0),                        // 4
    P("Dan", "STONE", 'M', 3, 4),                          // 5
    P("Ella", "STONE", 'F', 3, 4, 1862),                   // 6
    P("Fay", "HILL", 'F', 0, 0),                           // 7
    P("Gus Henry", "STONE", 'M', 5, 7),                    // 8
    P("Hal", "STONE", 'M', 5, 7),                          // 9
    P("Ida", "MOOR", 'F', 0, 6),                           // 10
    P("Jon", "STONE", 'M', 9, 0),                          // 11
    P("Kim", "MOOR", 'F', 0, 10),                          // 12
    P("Lou", "STONE", 'M', 8, 0),                          // 13
    P("Ned", "LONE", 'M', 0, 0),                           // 14
    P("Quin", "STONE", 'F', 8, 6),                         // 15
};

// A test over the family with the calculator panel painted, in its own folder.
class PanelTest : public kintest::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    Prepare();
  }
  // Fresh state, the family's NAME file and the painted panel, in this test's folder.
  void Prepare() {
    kintest::StartUpHeadless();
    writers::NameFile f;
    f.persons = kFamily;
    kintest::WriteNameFile(f);
    shell::SetColor(10);
    shell::DrawBox(shell::kPanelBox);
    shell::PaintForm(shell::kCalculatorForm);
  }
};

}  // namespace stonefamily
