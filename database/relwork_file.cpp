// Relative work file reader (placeholder while the reader is written).
#include "database/relwork_file.h"

#include <cmath>

namespace database {

double MbfToDouble(const uint8_t b[8]) {
  const int e = b[7];
  if (e == 0) return 0;
  uint64_t f = 0;
  for (int i = 6; i >= 0; i--) f = (f << 8) | b[i];
  const bool negative = (f >> 55) & 1;
  f &= (uint64_t{1} << 55) - 1;
  const uint64_t mant = (uint64_t{1} << 55) | f;  // (0.5 + f / 2^56) * 2^56
  const double v = std::ldexp(static_cast<double>(mant), e - 128 - 56);
  return negative ? -v : v;
}

}  // namespace database
