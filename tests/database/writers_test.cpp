// Writers of the work files: the layouts the readers expect, and the 8-byte
// real encoder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "database/bytes.h"
#include "database/relwork_file.h"
#include "database/writers/writers.h"

namespace {

using database::GetInt16LE;

// Values and their Microsoft Binary Format bytes; the decoder and the encoder
// must agree with each other and with the table.
TEST(MbfReal, EncodesAndDecodesTheTable) {
  struct Case {
    double value;
    uint8_t bytes[8];
  } cases[] = {
      {0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {1, {0, 0, 0, 0, 0, 0, 0, 0x81}},
      {2, {0, 0, 0, 0, 0, 0, 0, 0x82}},
      {3, {0, 0, 0, 0, 0, 0, 0x40, 0x82}},
      {-1, {0, 0, 0, 0, 0, 0, 0x80, 0x81}},
      {0.5, {0, 0, 0, 0, 0, 0, 0, 0x80}},
      {1073741824.0, {0, 0, 0, 0, 0, 0, 0, 0x9F}},                     // 2^30
      {1073741825.0, {0, 0, 0, 0x02, 0, 0, 0, 0x9F}},                  // 2^30 + 1
      {4398046511103.0, {0, 0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xAA}},  // 2^42 - 1, 42 generations up
      {std::ldexp(1.0, 60) + 1.0 * (1 << 10), {0x20, 0, 0, 0, 0, 0, 0, 0xBD}},  // 2^60 + 2^10
  };
  for (const auto& c : cases) {
    uint8_t out[8];
    writers::MbfBytes(c.value, out);
    EXPECT_EQ(std::memcmp(out, c.bytes, 8), 0) << c.value;
    EXPECT_EQ(database::MbfToDouble(c.bytes), c.value) << c.value;
  }
}

TEST(MbfReal, ZeroExponentIsZeroWhateverTheOtherBytes) {
  const uint8_t b[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
  EXPECT_EQ(database::MbfToDouble(b), 0.0);
}

TEST(MbfReal, AllFiftySixBitsRoundOnceToTheNearestDouble) {
  // Mantissa 2^55 + 2^55 - 1: all ones; beyond a double's 53 bits it rounds up to 1.0 * 2^(e-128).
  const uint8_t ones[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x81};
  EXPECT_EQ(database::MbfToDouble(ones), 2.0);
}

TEST(RelWorkWriter, LinksFollowTheLayout) {
  writers::RelWorkFile f;
  f.descgens = 1;
  f.ancestors = {{.ancval = 1, .ancid = 5, .blocks = {{.blklev = 0, .entries = {{.entid = 5}}},
                                                       {.blklev = 1, .entries = {{.entid = 6, .up = 0}, {.entid = 7, .up = 0}}}}}};
  writers::Bytes b = writers::RelWorkFileBytes(f);
  auto at = [&](int rec, int off) { return GetInt16LE(&b[writers::RelWorkByte(rec, off)]); };
  ASSERT_EQ(b.size(), 8u * 12);
  EXPECT_EQ(at(2, database::kRelOffLastanc), 0);
  EXPECT_EQ(at(2, database::kRelOffLastent), 2);
  EXPECT_EQ(at(3, database::kRelOffFirstblk), 4);
  EXPECT_EQ(at(4, database::kRelOffNextblk), 6);
  EXPECT_EQ(at(6, database::kRelOffBlkcnt), 2);
  EXPECT_EQ(at(8, database::kRelOffEntup), 5);
  EXPECT_EQ(at(5, database::kRelOffEntseq), 7);  // its first child is record 7
  EXPECT_EQ(at(8, database::kRelOffEntblk), 6);
  EXPECT_EQ(writers::RelWorkEntryRecord(f, 0, 1, 1), 8);
}

}  // namespace
