/*
 * Checks that soundpack_percent gives 0 for a zero total and exact percentages for byte counts
 * beyond 32 bits.
 */
#include <gtest/gtest.h>

#include "audio/soundpack_update.h"

namespace {

TEST(SoundpackProgress, PercentOfPacksLargerThanTwoGigabytes) {
  EXPECT_DOUBLE_EQ(soundpack_percent(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(soundpack_percent(25000000, 100000000), 25.0);
  EXPECT_DOUBLE_EQ(soundpack_percent(5000000000LL, 10000000000LL), 50.0);
}

}  // namespace
