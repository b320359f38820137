// Option string: defaults, start-up value, decoding.
//
// Decoding never rejects a value: a flag is true only for the exact character
// "Y" (or "2" for the counting rules), a blank-line count is the digit's value
// or 0. Bytes beyond the end of a short working copy read as 0, so decoding
// before start-up cannot run off the string.
#include "options/option_string.h"

#include "database/bytes.h"
#include "options/option_file.h"
#include "shell/shared_block.h"

namespace options {

OptionState opt;

void ResetOptions() { opt = OptionState{}; }

// Byte at offset pos of optwork; 0 beyond its end.
static uint8_t At(int pos) {
  return pos < static_cast<int>(opt.optwork.size()) ? static_cast<uint8_t>(opt.optwork[pos]) : 0;
}

int16_t OptionInt16(int pos) {
  const uint8_t bytes[2] = {At(pos), At(pos + 1)};
  return database::GetInt16LE(bytes);
}

void SetOptionInt16(int pos, int16_t v) {
  if (static_cast<int>(opt.optwork.size()) < pos + 2) opt.optwork.resize(pos + 2, ' ');
  database::PutInt16LE(reinterpret_cast<uint8_t*>(opt.optwork.data()) + pos, v);
}

void InitOptions() {
  std::string& accepted = shell::block.optstr[kOptionSlot];
  if (accepted.size() == kOptionLength) {
    opt.optwork = accepted;
    return;
  }
  accepted.assign(kOptionLength, ' ');
  opt.optwork = kDefaultOptions;
  LoadOptionFile();  // silent at start-up; on failure the defaults stay
  accepted = opt.optwork;
}

// -1 when the byte at pos is exactly c, else 0.
static int16_t Is(int pos, char c) { return At(pos) == static_cast<uint8_t>(c) ? -1 : 0; }

// The value of a blank-line digit; anything else counts as 0.
static int16_t Digit(int pos) {
  uint8_t c = At(pos);
  return c >= '0' && c <= '9' ? static_cast<int16_t>(c - '0') : 0;
}

void DecodeOptions() {
  opt.showlabels = Is(kPosSR, 'Y');
  opt.civilrules = Is(kPosRR, '2');
  opt.marstats = Is(kPosMS, 'Y');
  opt.showplaces = Is(kPosPP, 'Y');
  opt.pagenums = Is(kPosPN, 'Y');
  opt.firstpage = OptionInt16(kPosFP);
  opt.countheads = Is(kPosCH, 'Y');
  opt.headnames = Is(kPosOC, 'Y');
  opt.onlykids = Is(kPosOS, 'Y');
  opt.surnheads = Is(kPosPN2, 'Y');
  opt.showrelsn = Is(kPosSR2, 'Y');
  opt.civilsn = Is(kPosRR2, '2');
  opt.pagewidth = OptionInt16(kPosPW);
  opt.inmargin = At(kPosIMG);
  opt.outmargin = At(kPosOMG);
  opt.blanktop = Digit(kPosBT);
  opt.blankhead = Digit(kPosBH);
  opt.blankfoot = Digit(kPosBF);
  opt.blankbot = Digit(kPosBB);
}

}  // namespace options
