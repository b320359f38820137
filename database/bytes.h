// Little-endian decoding helpers for the database records.
#pragma once

#include <cstdint>
#include <cstring>

namespace database {

inline int16_t GetInt16LE(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

inline void PutInt16LE(uint8_t* p, int16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

}  // namespace database
