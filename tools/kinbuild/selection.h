// Choosing individuals: the criteria of "kinbuild select" and the name
// search of "kinbuild find".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/name_file.h"

namespace kinbuild {

struct Criteria {
  bool byids = false;
  std::vector<std::pair<int, int>> ids;  // ranges of IDs, both ends included
  bool bysurname = false;
  std::string surname;                   // folded CP437
  bool byborn = false;
  int bornfrom = 1, bornto = 9998;       // birth years, both ends included
};

// "1,5,7-12" into ranges; false when a part is no ID or range. With records,
// a part that is a record ID (@I14@ or I14; never a range) is added to it.
bool ParseIdList(std::string_view text, std::vector<std::pair<int, int>>& out,
                 std::vector<std::string>* records = nullptr);
// "1800-1850", "1800-", "-1850" or "1800"; false when it is none of them.
bool ParseYearRange(std::string_view text, int& from, int& to);

// Selection codes (1 selected, 0 not) of every individual meeting all the
// criteria given.
std::vector<uint8_t> SelectPersons(const std::vector<database::NameRecord>& persons, const Criteria& c);

// IDs of the individuals whose name ("given surname") contains text, with
// case and accents ignored; text is folded CP437.
std::vector<int> FindPersons(const std::vector<database::NameRecord>& persons, const std::string& text);

}  // namespace kinbuild
