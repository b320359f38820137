// The family as kinbuild reads it from a GEDCOM file: individuals (IDs in the
// order of the INDI records), their blood parents and their marriages, with
// every text already in CP437 and cut to its field's width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/kinbuild/gedcom_lines.h"
#include "tools/kinbuild/messages.h"

namespace kinbuild {

constexpr int kMaxPersons = 32767;  // the largest ID a 16-bit field holds
constexpr size_t kSurnameWidth = 20;
constexpr size_t kGivenWidth = 30;
constexpr size_t kPlaceWidth = 22;

struct Individual {
  std::string xref;         // "@I1@"; empty when the record has none
  std::string given;        // CP437, at most 30 characters
  std::string surname;      // CP437, at most 20 characters
  std::string givenutf8;    // the given names as the file spells them
  std::string surnameutf8;  // the surname as the file spells it
  char sex = '?';           // "M", "F", or "?" when not known
  int16_t birthyr = 0, birthmd = 0;
  int16_t deathyr = 0, deathmd = 0;  // year 9999: died, date not known
  std::string birthpl, deathpl;      // CP437, at most 22 characters; "" = none
  int16_t father = 0, mother = 0;    // IDs from the birth family; 0 = none
  std::vector<int> marriages;        // indices into FamilyModel::marriages, earliest dated first
};

struct Marriage {
  int16_t husband;     // ID of the first partner (HUSB)
  int16_t wife;        // ID of the second partner (WIFE)
  int16_t year;        // 0 = not recorded
  std::string place;   // CP437, at most 22 characters; "" = none
};

struct FamilyModel {
  std::vector<Individual> persons;  // ID n is persons[n - 1]
  std::vector<Marriage> marriages;  // FAM records with two partners, in file order
  int families = 0;                 // FAM records read
  int unreaddates = 0;              // DATE values that gave no date (each reported)
};

// A place cut to width: whole trailing jurisdictions go first, then characters.
std::string FitPlace(const std::string& place, size_t width);

// The marriage (index into FamilyModel::marriages) of p's that came first,
// the head of p's chain: the earliest dated one, the undated ones after all
// dated ones, ties in FAMS order. p must have a marriage.
int FirstMarriage(const Individual& p);

// Builds the family from the lines of a GEDCOM file. Records and links that
// cannot be used are reported and left out; false (with error) when the file
// holds more individuals than the database can.
bool BuildFamilyModel(const GedFile& file, FamilyModel& out, Messages& msgs, std::string& error);

}  // namespace kinbuild
