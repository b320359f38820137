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

inline const std::vector<Person> kFamily = {
    {.given = "Adam", .surname = "STONE", .sex = 'M', .birthyr = 1800, .birthmd = 315, .deathyr = 1870,
     .deathmd = 1102},  // 1
    {.given = "Eve", .surname = "STONE", .sex = 'F'},  // 2
    {.given = "Bob", .surname = "STONE", .sex = 'M', .father = 1, .mother = 2, .birthyr = 1830, .deathyr = 9999,
     .deathmd = 1305},  // 3
    {.given = "Carol", .surname = "FIELD", .sex = 'F'},  // 4
    {.given = "Dan", .surname = "STONE", .sex = 'M', .father = 3, .mother = 4},  // 5
    {.given = "Ella", .surname = "STONE", .sex = 'F', .father = 3, .mother = 4, .birthyr = 1862},  // 6
    {.given = "Fay", .surname = "HILL", .sex = 'F'},  // 7
    {.given = "Gus Henry", .surname = "STONE", .sex = 'M', .father = 5, .mother = 7},  // 8
    {.given = "Hal", .surname = "STONE", .sex = 'M', .father = 5, .mother = 7},  // 9
    {.given = "Ida", .surname = "MOOR", .sex = 'F', .mother = 6},  // 10
    {.given = "Jon", .surname = "STONE", .sex = 'M', .father = 9},  // 11
    {.given = "Kim", .surname = "MOOR", .sex = 'F', .mother = 10},  // 12
    {.given = "Lou", .surname = "STONE", .sex = 'M', .father = 8},  // 13
    {.given = "Ned", .surname = "LONE", .sex = 'M'},  // 14
    {.given = "Quin", .surname = "STONE", .sex = 'F', .father = 8, .mother = 6},  // 15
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
