// Relationship words: one row per branch of the code's naming and per step
// of the words' own forms (greats, ordinals, "removed", civil degrees), each
// beside its code so that a word and a code cannot drift apart.
#include "relationship/relationship_words.h"

#include <gtest/gtest.h>

#include <string>

#include "relationship/names.h"
#include "reports/relative_table.h"

namespace {

// A row's two levels fix the relationship: minus agl is the generations climbed from the first
// individual to the common ancestor, and rgl minus agl the generations down to the second. So -2,
// 1 is up two and down three, a first cousin once removed.
struct WordsCase {
  // Zero or negative in each row; zero means that the first individual is the ancestor, which
  // leaves only the same person or a descendant.
  int agl;
  // The net generation step: negative where the second individual stands in an older generation,
  // zero in the same one, positive in a younger one.
  int rgl;
  // Just a capital 'M' gets the male word; the rows with 'F', a blank, 'm' and 'X' all expect the
  // female one.
  char sex;
  const char* code;    // the common-law code, as a check on the row
  const char* common;  // words under common law
  const char* civil;   // words under civil law
};

// For cousins the smaller of the two climbs, less one, is the cousin number, and the size of rgl
// the times removed: -6, -3 is up six and down three, so second cousin three times removed. The
// civil degree adds both climbs, here nine. Cousin and degree ordinals and removal counts are
// spelled out to ten and in digits from 11, while greats use digits from 2nd. Nephews and uncles
// have no "grand" step, so their words count one great more than the code's number: g2gNephew is
// 3rd great-nephew.
constexpr WordsCase kWords[] = {
    {0, 0, 'M', "", "same person", "same person"},
    {0, 1, 'M', "Son", "son", "son"},
    {0, 1, 'F', "Daughter", "daughter", "daughter"},
    {0, 1, ' ', "Daughter", "daughter", "daughter"},
    {0, 1, 'm', "Daughter", "daughter", "daughter"},
    {0, 2, 'M', "gSon", "grandson", "grandson"},
    {0, 3, 'F', "ggDaughter", "great-granddaughter", "great-granddaughter"},
    {0, 4, 'M', "g2gSon", "2nd great-grandson", "2nd great-grandson"},
    {0, 5, 'M', "g3gSon", "3rd great-grandson", "3rd great-grandson"},
    {0, 6, 'M', "g4gSon", "4th great-grandson", "4th great-grandson"},
    {0, 13, 'M', "g11gSon", "11th great-grandson", "11th great-grandson"},
    {0, 23, 'M', "g21gSon", "21st great-grandson", "21st great-grandson"},
    {0, 104, 'F', "g102gDaughter", "102nd great-granddaughter", "102nd great-granddaughter"},
    {-1, -1, 'M', "Father", "father", "father"},
    {-1, -1, 'F', "Mother", "mother", "mother"},
    {-2, -2, 'M', "gFather", "grandfather", "grandfather"},
    {-3, -3, 'M', "ggFather", "great-grandfather", "great-grandfather"},
    {-4, -4, 'M', "g2gFather", "2nd great-grandfather", "2nd great-grandfather"},
    {-14, -14, 'F', "g12gMother", "12th great-grandmother", "12th great-grandmother"},
    {-1, 0, 'M', "Brother", "brother", "brother"},
    {-1, 0, 'X', "Sister", "sister", "sister"},
    {-1, 1, 'M', "Nephew", "nephew", "nephew"},
    {-1, 1, 'F', "Niece", "niece", "niece"},
    {-1, 2, 'M', "gNephew", "great-nephew", "great-nephew"},
    {-1, 3, 'F', "ggNiece", "2nd great-niece", "2nd great-niece"},
    {-1, 4, 'M', "g2gNephew", "3rd great-nephew", "3rd great-nephew"},
    {-2, -1, 'M', "Uncle", "uncle", "uncle"},
    {-2, -1, 'F', "Aunt", "aunt", "aunt"},
    {-3, -2, 'M', "gUncle", "great-uncle", "great-uncle"},
    {-4, -3, 'F', "ggAunt", "2nd great-aunt", "2nd great-aunt"},
    {-5, -4, 'M', "g2gUncle", "3rd great-uncle", "3rd great-uncle"},
    {-2, 0, 'M', "Cousin", "first cousin", "cousin in the fourth degree"},
    {-2, 1, 'F', "1C1R", "first cousin once removed", "cousin in the fifth degree"},
    {-3, -1, 'M', "1C1R", "first cousin once removed", "cousin in the fifth degree"},
    {-2, 2, 'M', "1C2R", "first cousin twice removed", "cousin in the sixth degree"},
    {-3, 0, 'M', "2Cousin", "second cousin", "cousin in the sixth degree"},
    {-3, 3, 'M', "2C3R", "second cousin three times removed", "cousin in the ninth degree"},
    {-6, -3, 'M', "2C3R", "second cousin three times removed", "cousin in the ninth degree"},
    {-4, 0, 'F', "3Cousin", "third cousin", "cousin in the eighth degree"},
    {-4, 6, 'M', "3C6R", "third cousin six times removed", "cousin in the 14th degree"},
    {-2, 10, 'M', "1C10R", "first cousin ten times removed", "cousin in the 14th degree"},
    {-2, 11, 'M', "1C11R", "first cousin 11 times removed", "cousin in the 15th degree"},
    {-11, 0, 'M', "10Cousin", "tenth cousin", "cousin in the 22nd degree"},
    {-12, 0, 'M', "11Cousin", "11th cousin", "cousin in the 24th degree"},
    {-13, 0, 'M', "12Cousin", "12th cousin", "cousin in the 26th degree"},
    {-22, -21, 'M', "g19gUncle", "20th great-uncle", "20th great-uncle"},
};

TEST(RelationshipWords, EveryBranchUnderBothRules) {
  for (const WordsCase& c : kWords) {
    SCOPED_TRACE(testing::Message() << "AGL " << c.agl << " RGL " << c.rgl << " sex '" << c.sex << "'");
    std::string code = relationship::NameRelationship(c.agl, c.rgl, c.sex, 0);
    // The code may come padded with blanks. For one that is all blank the search gives npos, and
    // npos + 1 wraps to 0, so the whole string is erased and matches the empty code of 0, 0.
    code.erase(code.find_last_not_of(' ') + 1);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(relationship::RelationshipWords(c.agl, c.rgl, c.sex, 0), c.common);
    // Civil law is asked for with -1, as in the list tests; in these rows it changes the words of
    // cousins and no others.
    EXPECT_EQ(relationship::RelationshipWords(c.agl, c.rgl, c.sex, -1), c.civil);
  }
}

// The sex-neutral words, beside the Relative table's sex-neutral code of
// the same levels.
struct NeutralCase {
  // The levels count as in WordsCase; there is no sex field because neither call below takes one.
  int agl;
  int rgl;
  const char* code;    // the table's code, common law
  const char* common;  // words under common law
  const char* civil;   // words under civil law
};

// Where no single neutral word exists both are given, and the great is repeated on each:
// "great-niece or great-nephew". The row -1, -3 would need minus two generations down, so it is no
// real pair; it holds code and words to the same answer, sibling, when rgl is not 0.
constexpr NeutralCase kNeutral[] = {
    {0, 0, "*", "same person", "same person"},
    {0, 1, "C", "child", "child"},
    {0, 2, "gC", "grandchild", "grandchild"},
    {0, 3, "ggC", "great-grandchild", "great-grandchild"},
    {0, 4, "g2gC", "2nd great-grandchild", "2nd great-grandchild"},
    {-1, -1, "P", "parent", "parent"},
    {-2, -2, "gP", "grandparent", "grandparent"},
    {-4, -4, "g2gP", "2nd great-grandparent", "2nd great-grandparent"},
    {-1, 0, "S", "sibling", "sibling"},
    {-1, -3, "S", "sibling", "sibling"},
    {-1, 1, "NN", "niece or nephew", "niece or nephew"},
    {-1, 2, "gNN", "great-niece or great-nephew", "great-niece or great-nephew"},
    {-1, 4, "g2gNN", "3rd great-niece or 3rd great-nephew", "3rd great-niece or 3rd great-nephew"},
    {-2, -1, "UA", "aunt or uncle", "aunt or uncle"},
    {-3, -2, "gUA", "great-aunt or great-uncle", "great-aunt or great-uncle"},
    {-5, -4, "g2gUA", "3rd great-aunt or 3rd great-uncle", "3rd great-aunt or 3rd great-uncle"},
    {-2, 0, "1C", "first cousin", "cousin in the fourth degree"},
    {-2, 1, "1C1R", "first cousin once removed", "cousin in the fifth degree"},
    {-3, -1, "1C1R", "first cousin once removed", "cousin in the fifth degree"},
    {-3, 0, "2C", "second cousin", "cousin in the sixth degree"},
    {-2, 11, "1C11R", "first cousin 11 times removed", "cousin in the 15th degree"},
};

TEST(RelationshipWords, NeutralWordsForEveryBranchUnderBothRules) {
  for (const NeutralCase& c : kNeutral) {
    SCOPED_TRACE(testing::Message() << "AGL " << c.agl << " RGL " << c.rgl);
    // The code comes from the reports' table and the words from the relationship code, so a change
    // to the branches of one alone fails here.
    std::string code = reports::RelationCode(c.agl, c.rgl, 0);
    code.erase(code.find_last_not_of(' ') + 1);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(relationship::NeutralRelationshipWords(c.agl, c.rgl, 0), c.common);
    EXPECT_EQ(relationship::NeutralRelationshipWords(c.agl, c.rgl, -1), c.civil);
  }
}

}  // namespace
