// Little-endian decoding helpers for the database records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace database {

inline int16_t GetInt16LE(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

inline void PutInt16LE(uint8_t* p, int16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// A record file held in memory, for a walk that reads a few fields of many
// records: the one at place i (0 the file's first) starts at bytes + i * the
// record length; size bytes in all.
struct RecordBytes {
  const uint8_t* bytes;
  size_t size;
};

}  // namespace database
