/*
 * Checks crc32 and crc32_update against fixed check values, against zlib's crc32 on random data,
 * and with null input. The piecewise check relies on chaining: the value crc32_update returns for
 * one piece is passed as the start value for the next, and starting from 0 this must give the same
 * result as one call over the whole buffer. A log_capture records the single report that null data
 * with a nonzero length produces.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/vexa_crc32.h"
#include "tests/support/log_capture.h"

namespace {

TEST(Crc32, CheckValues) {
  const struct {
    const char* text;
    uint32_t expected;
  } cases[] = {
      {"", 0},
      {"123456789", 0xCBF43926u},
      {"a", 0xE8B7BE43u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(crc32(c.text, strlen(c.text)), c.expected) << '"' << c.text << '"';
  }
  const std::vector<uint8_t> zeros(32, 0);
  EXPECT_EQ(crc32(zeros.data(), zeros.size()), 0x190A55ADu);
}

// Random inputs at random offsets, whole and cut into up to four pieces,
// against zlib's own function of the same name.
TEST(Crc32, MatchesZlibWholeAndInPieces) {
  std::mt19937 random(20240611);
  std::vector<uint8_t> data(5008);
  for (auto& b : data) b = static_cast<uint8_t>(random());
  for (int round = 0; round < 400; ++round) {
    const size_t n = random() % 5001;
    // An offset of 0 to 7 bytes varies the alignment; 7 plus the largest size of 5000 still fits
    // in the 5008-byte buffer.
    const uint8_t* p = data.data() + random() % 8;
    const uint32_t expected = static_cast<uint32_t>(::crc32(0L, p, static_cast<uInt>(n)));
    ASSERT_EQ(crc32(p, n), expected) << "size " << n;

    // Cuts may repeat or equal 0 or n, so empty pieces are fed in too.
    size_t cuts[3] = {random() % (n + 1), random() % (n + 1), random() % (n + 1)};
    std::sort(cuts, cuts + 3);
    uint32_t crc = 0;
    size_t at = 0;
    for (size_t cut : cuts) {
      crc = crc32_update(crc, p + at, cut - at);
      at = cut;
    }
    crc = crc32_update(crc, p + at, n - at);
    ASSERT_EQ(crc, expected) << "size " << n << " cuts " << cuts[0] << ' ' << cuts[1] << ' ' << cuts[2];
  }
}

TEST(Crc32, NullDataCountsAsNoBytesAndIsReportedWhenBytesWereClaimed) {
  log_capture log(1);
  EXPECT_EQ(crc32(nullptr, 0), 0u);
  EXPECT_EQ(log.text(), "");
  // With null data the start value comes back unchanged; a claimed length of 10 logs one sanity
  // line, while the zero-length call above logs nothing.
  EXPECT_EQ(crc32_update(0x1234u, nullptr, 10), 0x1234u);
  EXPECT_EQ(log.text(), "vexa_core.sanity Error in crc32(), NULL data.\n");
}

}  // namespace
