// Relationship codes under both counting rules, from the two generation levels
// and the second individual's sex.
#include "relationship/names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row pairs a set of inputs with the codes expected under both rules. Codes are written
// without trailing blanks, since the test pads them. A row with no code needs "" and not a null
// pointer, because the test builds a std::string from it.
struct CodeCase {
  // Zero or negative in the table: the generations from the first individual up to the common
  // ancestor, counted downwards from 0. With -2 the ancestor is two generations up.
  int16_t agl;
  // The second individual's generation relative to the first, positive for younger. The steps down
  // from the ancestor are rgl - agl, so -3 and -1 mean three up and two down.
  int16_t rgl;
  // Only a capital 'M' selects the male word; the rows with 'm' and ' ' expect "Daughter".
  char sex;
  // For cousins the number is the shorter of the two climbs less one, and the removal is rgl
  // without its sign: -14 and -10 climb 14 and 4, giving 3C10R.
  const char* common;  // code under common law
  // Differs from common only for cousins, where the number is both climbs added, less three: -14
  // and -10 give 14 + 4 - 3 = 15Cousin.
  const char* civil;   // code under civil law
};

// Each row of the relationship table, male and female words, and the edge
// cases: blank sexes, big generation numbers, longest codes.
constexpr CodeCase kCodes[] = {
    {.agl = 0, .rgl = 0, .sex = 'M', .common = "", .civil = ""},
    {.agl = 0, .rgl = 1, .sex = 'M', .common = "Son", .civil = "Son"},
    {.agl = 0, .rgl = 1, .sex = 'F', .common = "Daughter", .civil = "Daughter"},
    {.agl = 0, .rgl = 1, .sex = 'm', .common = "Daughter", .civil = "Daughter"},
    {.agl = 0, .rgl = 1, .sex = ' ', .common = "Daughter", .civil = "Daughter"},
    {.agl = 0, .rgl = 2, .sex = 'M', .common = "gSon", .civil = "gSon"},
    {.agl = 0, .rgl = 2, .sex = 'F', .common = "gDaughter", .civil = "gDaughter"},
    {.agl = 0, .rgl = 3, .sex = 'M', .common = "ggSon", .civil = "ggSon"},
    {.agl = 0, .rgl = 4, .sex = 'M', .common = "g2gSon", .civil = "g2gSon"},
    {.agl = 0, .rgl = 5, .sex = 'M', .common = "g3gSon", .civil = "g3gSon"},
    {.agl = 0, .rgl = 12, .sex = 'F', .common = "g10gDaughter", .civil = "g10gDaughter"},
    {.agl = 0, .rgl = 102, .sex = 'M', .common = "g100gSon", .civil = "g100gSon"},
    {.agl = 0, .rgl = 1002, .sex = 'F', .common = "g100gDaughter", .civil = "g100gDaughter"},
    {.agl = -1, .rgl = -1, .sex = 'M', .common = "Father", .civil = "Father"},
    {.agl = -1, .rgl = -1, .sex = 'F', .common = "Mother", .civil = "Mother"},
    {.agl = -2, .rgl = -2, .sex = 'M', .common = "gFather", .civil = "gFather"},
    {.agl = -3, .rgl = -3, .sex = 'F', .common = "ggMother", .civil = "ggMother"},
    {.agl = -4, .rgl = -4, .sex = 'M', .common = "g2gFather", .civil = "g2gFather"},
    {.agl = -104, .rgl = -104, .sex = 'M', .common = "g102gFather", .civil = "g102gFather"},
    {.agl = -1, .rgl = 0, .sex = 'M', .common = "Brother", .civil = "Brother"},
    {.agl = -1, .rgl = 0, .sex = 'F', .common = "Sister", .civil = "Sister"},
    {.agl = -1, .rgl = 1, .sex = 'M', .common = "Nephew", .civil = "Nephew"},
    {.agl = -1, .rgl = 1, .sex = 'F', .common = "Niece", .civil = "Niece"},
    {.agl = -1, .rgl = 2, .sex = 'M', .common = "gNephew", .civil = "gNephew"},
    {.agl = -1, .rgl = 3, .sex = 'M', .common = "ggNephew", .civil = "ggNephew"},
    {.agl = -1, .rgl = 4, .sex = 'F', .common = "g2gNiece", .civil = "g2gNiece"},
    {.agl = -2, .rgl = -1, .sex = 'M', .common = "Uncle", .civil = "Uncle"},
    {.agl = -2, .rgl = -1, .sex = 'F', .common = "Aunt", .civil = "Aunt"},
    {.agl = -3, .rgl = -2, .sex = 'M', .common = "gUncle", .civil = "gUncle"},
    {.agl = -4, .rgl = -3, .sex = 'M', .common = "ggUncle", .civil = "ggUncle"},
    {.agl = -5, .rgl = -4, .sex = 'F', .common = "g2gAunt", .civil = "g2gAunt"},
    {.agl = -2, .rgl = 0, .sex = 'M', .common = "Cousin", .civil = "Cousin"},
    {.agl = -2, .rgl = 1, .sex = 'M', .common = "1C1R", .civil = "2Cousin"},
    {.agl = -3, .rgl = -1, .sex = 'F', .common = "1C1R", .civil = "2Cousin"},
    {.agl = -2, .rgl = 2, .sex = 'M', .common = "1C2R", .civil = "3Cousin"},
    {.agl = -3, .rgl = 0, .sex = 'M', .common = "2Cousin", .civil = "3Cousin"},
    {.agl = -3, .rgl = 2, .sex = 'M', .common = "2C2R", .civil = "5Cousin"},
    {.agl = -4, .rgl = 0, .sex = 'M', .common = "3Cousin", .civil = "5Cousin"},
    {.agl = -3, .rgl = 1, .sex = 'M', .common = "2C1R", .civil = "4Cousin"},
    {.agl = -14, .rgl = -10, .sex = 'M', .common = "3C10R", .civil = "15Cousin"},
    {.agl = -2, .rgl = 12345, .sex = 'M', .common = "1C1234R", .civil = "12346Cousin"},
};

TEST(NameRelationship, CodesUnderBothRules) {
  for (const CodeCase& c : kCodes) {
    // The flag is an int in which -1 stands for civil law, as in the list tests.
    for (int civil : {0, -1}) {
      std::string want = civil ? c.civil : c.common;
      // The result is compared as a field of 15 characters, blanks included, so levels 0 and 0
      // must give 15 blanks. resize would also cut a longer expectation without notice; the
      // longest here, g100gDaughter, has 13.
      want.resize(15, ' ');
      EXPECT_EQ(relationship::NameRelationship(c.agl, c.rgl, c.sex, civil), want)
          << "AGL " << c.agl << " RGL " << c.rgl << " sex '" << c.sex << "' civil " << civil;
    }
  }
}

}  // namespace
