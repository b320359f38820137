// The 21-character option string: its defaults, its working copy, the values
// the reports decode from it, and its first value at start-up.
//
// The accepted string lives in the shared block (optstr slot 6) so it travels
// with the suite's hand-overs; optwork is the copy the option pages edit and
// the reports decode. Positions below are 0-based offsets into the string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace options {

constexpr int kOptionLength = 21;
constexpr int kOptionSlot = 6;  // optstr slot that holds this program's options

// Offsets of the option values in the string.
constexpr int kPosSR = 0, kPosRR = 1, kPosMS = 2, kPosPP = 3, kPosPN = 4;
constexpr int kPosFP = 5;  // int16, little-endian, 2 bytes
constexpr int kPosCH = 7, kPosOC = 8, kPosOS = 9, kPosPN2 = 10, kPosSR2 = 11, kPosRR2 = 12;
constexpr int kPosPW = 13;  // int16, little-endian, 2 bytes
constexpr int kPosIMG = 15, kPosOMG = 16;  // one byte each, holding the number
constexpr int kPosBT = 17, kPosBH = 18, kPosBF = 19, kPosBB = 20;

// Built-in defaults: Y1YYY, first page 1, NYYNN1, width 132, margins 8 and 0, 2113.
constexpr std::string_view kDefaultOptions{"Y1YYY\x01\x00" "NYYNN1" "\x84\x00" "\x08\x00" "2113", kOptionLength};

struct OptionState {
  std::string optwork;  // working copy of the option string, 21 characters
  int optpage;          // option page shown in the panel (1-3); 0 = none yet
  int16_t showlabels;   // relationship summaries show relation labels
  int16_t civilrules;   // relationship summaries: civil-law counting
  int16_t marstats;     // surname summary: marriage columns
  int16_t showplaces;   // surname summary: birth, marriage and death places
  int16_t pagenums;     // reports print page numbers
  int16_t firstpage;    // number of the first page
  int16_t countheads;   // surname summary: count heads of family
  int16_t headnames;    // surname summary: print the names of heads of family
  int16_t onlykids;     // surname summary: only heads with children
  int16_t surnheads;    // surname summary: only heads of surname
  int16_t showrelsn;    // surname summary: show relationships
  int16_t civilsn;      // surname summary: civil-law counting
  int16_t pagewidth;    // page width in characters
  int16_t inmargin;     // inside margin
  int16_t outmargin;    // outside margin
  int16_t blanktop;     // blank lines above the heading
  int16_t blankhead;    // blank lines below the heading
  int16_t blankfoot;    // blank lines above the footing
  int16_t blankbot;     // blank lines below the footing
};
extern OptionState opt;

// Forgets the working copy, the page shown and the decoded values.
void ResetOptions();

// Start-up: optstr slot 6 when it holds 21 characters, else the defaults
// overridden by KINTALLY.OPT (silently). optstr(6) and optwork end equal.
void InitOptions();

// Sets every decoded value from optwork.
void DecodeOptions();

// The int16 stored little-endian at offset pos of optwork.
int16_t OptionInt16(int pos);
// Stores v little-endian at offset pos of optwork.
void SetOptionInt16(int pos, int16_t v);

}  // namespace options
