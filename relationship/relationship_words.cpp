// Relationship words.
//
// The branches are the code's, taken in the same order, so that each code has
// exactly one wording. Greats are counted with an ordinal number from two on
// ("2nd great-grandfather" for g2gFather), which stays short for any depth;
// cousin degrees and "removed" are spelled out up to ten, then written in
// digits. Under civil law a cousin is named by the civil degree of kinship,
// the generations up one line and down the other (d1 + d2).
#include "relationship/relationship_words.h"

#include <cstdlib>
#include <string>

namespace relationship {

namespace {

// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 102nd.
std::string Ordinal(int n) {
  const int tens = n % 100;
  const char* suffix = "th";
  if (tens < 11 || tens > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

// first .. tenth spelled, then Ordinal.
std::string SpelledOrdinal(int n) {
  static const char* const kWords[] = {"first", "second", "third", "fourth", "fifth",
                                       "sixth", "seventh", "eighth", "ninth", "tenth"};
  return n >= 1 && n <= 10 ? kWords[n - 1] : Ordinal(n);
}

// once, twice, three times .. ten times, then "11 times".
std::string Times(int n) {
  static const char* const kWords[] = {"once", "twice", "three times", "four times", "five times",
                                       "six times", "seven times", "eight times", "nine times", "ten times"};
  return n >= 1 && n <= 10 ? kWords[n - 1] : std::to_string(n) + " times";
}

// "great-" words: one great written out, more as "2nd great-".
std::string Greats(int greats) {
  if (greats <= 0) return "";
  if (greats == 1) return "great-";
  return Ordinal(greats) + " great-";
}

// The words of one kind of kin: the male, the female and, where English has
// one, the sex-neutral word; without one the neutral form names both, the
// female first ("aunt or uncle").
struct Kin {
  const char* male;
  const char* female;
  const char* neutral;
};
constexpr Kin kChild{"son", "daughter", "child"};
constexpr Kin kParent{"father", "mother", "parent"};
constexpr Kin kSibling{"brother", "sister", "sibling"};
constexpr Kin kNephew{"nephew", "niece", nullptr};
constexpr Kin kUncle{"uncle", "aunt", nullptr};

enum class Form { kMale, kFemale, kNeutral };

// The word of kin in form, each word shaped by make (greats and "grand").
template <class Make>
std::string Word(const Kin& kin, Form form, Make make) {
  if (form == Form::kMale) return make(kin.male);
  if (form == Form::kFemale) return make(kin.female);
  if (kin.neutral) return make(kin.neutral);
  return make(kin.female) + " or " + make(kin.male);
}

// A line ancestor or descendant generations away: son, grandson,
// great-grandson, 2nd great-grandson.
std::string Direct(int generations, const Kin& kin, Form form) {
  return Word(kin, form, [&](const char* word) {
    return generations <= 1 ? std::string(word) : Greats(generations - 2) + "grand" + word;
  });
}

// A sibling's line, steps generations from the sibling's level: nephew,
// great-nephew, 2nd great-nephew (and the same for uncles).
std::string Collateral(int steps, const Kin& kin, Form form) {
  return Word(kin, form, [&](const char* word) { return Greats(steps - 1) + word; });
}

std::string Words(int agl, int rgl, Form form, int civilrules) {
  if (agl == 0) {
    if (rgl == 0) return "same person";
    return Direct(rgl, kChild, form);
  }
  if (rgl == agl) return Direct(-agl, kParent, form);
  if (agl == -1) {
    if (rgl <= 0) return Word(kSibling, form, [](const char* word) { return std::string(word); });
    return Collateral(rgl, kNephew, form);
  }
  if (agl <= -2 && rgl - agl <= 1) return Collateral(-agl - 1, kUncle, form);
  // Cousins: the code's degree, whose magnitude is min(d1, d2) - 1.
  const int deg = std::abs(agl + 1 + (rgl < 0 ? -rgl : 0));
  if (civilrules) return "cousin in the " + SpelledOrdinal(2 * deg + std::abs(rgl) + 2) + " degree";
  std::string words = SpelledOrdinal(deg) + " cousin";
  if (rgl != 0) words += " " + Times(std::abs(rgl)) + " removed";
  return words;
}

}  // namespace

std::string RelationshipWords(int agl, int rgl, char sex, int civilrules) {
  return Words(agl, rgl, sex == 'M' ? Form::kMale : Form::kFemale, civilrules);
}

std::string NeutralRelationshipWords(int agl, int rgl, int civilrules) {
  return Words(agl, rgl, Form::kNeutral, civilrules);
}

}  // namespace relationship
