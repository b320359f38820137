// A small family that married among itself, for the tests of every
// relationship of a pair: double first cousins (Ivy and Jed), their marriage
// (Kit descends from Abe and Bea twice), a child whose mother is also her
// great-grandfather's granddaughter (Sam), a father equal to the mother
// (Odd), a loop of parent links (Quo and Rex), a man with two wives (Cal).
#pragma once

#include <vector>

#include "database/writers/writers.h"

namespace tangledfamily {

using writers::Person;

inline const std::vector<Person> kFamily = {
    {.given = "Abe", .surname = "ROOT", .sex = 'M', .birthyr = 1800, .deathyr = 1870},  // 1
    {.given = "Bea", .surname = "ROOT", .sex = 'F', .birthyr = 1802},                    // 2
    {.given = "Cal", .surname = "ROOT", .sex = 'M', .father = 1, .mother = 2},           // 3
    {.given = "Dot", .surname = "ROOT", .sex = 'F', .father = 1, .mother = 2},           // 4
    {.given = "Eli", .surname = "WELL", .sex = 'M'},                                     // 5
    {.given = "Fae", .surname = "WELL", .sex = 'F'},                                     // 6
    {.given = "Gil", .surname = "WELL", .sex = 'M', .father = 5, .mother = 6},           // 7
    {.given = "Hen", .surname = "WELL", .sex = 'F', .father = 5, .mother = 6},           // 8
    {.given = "Ivy", .surname = "ROOT", .sex = 'F', .father = 3, .mother = 8},           // 9
    {.given = "Jed", .surname = "WELL", .sex = 'M', .father = 7, .mother = 4},           // 10
    {.given = "Kit", .surname = "WELL", .sex = 'M', .father = 10, .mother = 9},          // 11
    {.given = "Lee", .surname = "ROOT", .sex = 'M', .father = 3, .mother = 13},          // 12
    {.given = "Mae", .surname = "DALE", .sex = 'F'},                                     // 13
    {.given = "Odd", .surname = "ROOT", .sex = ' ', .father = 15, .mother = 15},         // 14
    {.given = "Pat", .surname = "ROOT", .sex = 'M', .father = 1},                        // 15
    {.given = "Quo", .surname = "LOOP", .sex = 'M', .father = 17, .mother = 2},          // 16
    {.given = "Rex", .surname = "LOOP", .sex = 'M', .father = 16},                       // 17
    {.given = "Sam", .surname = "ROOT", .sex = 'M', .father = 1, .mother = 19},          // 18
    {.given = "Una", .surname = "WELL", .sex = 'F', .father = 10},                       // 19
    {.given = "Vic", .surname = "LONE", .sex = 'M'},                                     // 20
};

}  // namespace tangledfamily
