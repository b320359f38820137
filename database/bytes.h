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

// The records of a file held in memory, for a walk that reads a few fields
// of many: the one at place i (0 the file's first) is bytes + i * the record
// length, for i below whole, the records the file holds whole.
struct RecordBytes {
  const uint8_t* bytes;
  int whole;
};

}  // namespace database
