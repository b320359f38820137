// Run state and the small helpers of start-up.
#include "shell/run_state.h"

#include <cmath>

namespace shell {

// Holds the one run state and the text, colour and number helpers around it, which work on their
// arguments alone.
RunState run;

void ResetRunState() { run = RunState{}; }

// Widened before negation, as the lowest int has no positive int counterpart.
std::string NumText(int n) {
  long v = n < 0 ? -static_cast<long>(n) : n;
  return std::to_string(v);
}

char UpCase1(std::string_view s) {
  char c = s.empty() ? ' ' : s[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return c;
}

// Foreground 30 on background 1 gives 128 + 14 + 16 = 158. A background above 7 would run into the
// blink bit.
int MakeAttr(int fg, int bg) { return (fg / 16) * 128 + (fg % 16) + 16 * bg; }

int AttrForeground(int attr) { return attr % 16 + (attr > 127 ? 16 : 0); }

int AttrBackground(int attr) { return (attr % 128) / 16; }

void StoreFixed(std::string& slot, std::string_view text) {
  size_t len = slot.size();
  // Copied before slot changes, so text may be a view of slot itself.
  std::string v(text.substr(0, len));
  v.resize(len, ' ');
  slot = v;
}

// Shared by both number readers: blanksinside passes over blanks between the digits.
static double ReadNumber(std::string_view text, bool blanksinside) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') i++;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    i++;
  }
  // scale is 0 until the point is met, then the weight of the next digit: 12.5 is 12 + 5 x 0.1. A
  // second point ends the number.
  double value = 0, scale = 0;
  for (; i < text.size(); i++) {
    char c = text[i];
    if (c == ' ' && blanksinside) continue;
    if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else if (c == '.' && scale == 0) {
      scale = 0.1;
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

double NumberValue(std::string_view text) { return ReadNumber(text, false); }

double NumberValueIgnoringBlanks(std::string_view text) { return ReadNumber(text, true); }

long RoundHalfEven(double v) { return std::lrint(v); }

}  // namespace shell
