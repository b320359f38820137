// Display forms of names and dates.
#pragma once

namespace relationship {

// DisplayName := given names, one blank, SurnameInUse (given from the current NAME record).
void FormatNameGivenFirst();
// DisplayName := SurnameInUse, comma, blank, given names.
void FormatNameSurnameFirst();
// datetext := day, month abbreviation, year from shell::run.dateyr and datemd.
void FormatDateDMY();

}  // namespace relationship
