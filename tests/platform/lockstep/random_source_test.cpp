#include "platform/lockstep/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using platform::lockstep::RandomSource;
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

TEST(RandomSource, SameSeedSameDraws) {
  RandomSource a(12345), b(12345), c(12346);
  std::vector<int32_t> drawsA, drawsB, drawsC;
  for (int i = 0; i < 100; ++i) {
    drawsA.push_back(a.random2(1, 6));
    drawsB.push_back(b.random2(1, 6));
    drawsC.push_back(c.random2(1, 6));
  }
  EXPECT_EQ(drawsA, drawsB);
  EXPECT_NE(drawsA, drawsC);
}

// Peers of two versions must draw the same numbers from the same seed: a
// change of the generator or of the range mapping fails here.
TEST(RandomSource, TheSequenceOfASeedIsFixed) {
  RandomSource dice(12345), wide(7);
  std::vector<int32_t> rolls, values;
  for (int i = 0; i < 12; ++i) rolls.push_back(dice.random2(1, 6));
  for (int i = 0; i < 4; ++i) values.push_back(wide.random2(kIntMin, kIntMax));
  EXPECT_EQ(rolls, (std::vector<int32_t>{3, 6, 1, 1, 3, 3, 3, 3, 2, 2, 3, 3}));
  EXPECT_EQ(values, (std::vector<int32_t>{-473177628, -2075378473, 1721254016, 356182896}));
}

TEST(RandomSource, StaysWithinBothBoundsAndReachesThem) {
  struct Range {
    int32_t low, high;
  };
  const Range ranges[] = {{1, 6}, {0, 1}, {-5, 5}, {1, 100}, {kIntMin, kIntMin + 2}, {kIntMax - 2, kIntMax}};
  RandomSource source(7);
  for (const Range& range : ranges) {
    SCOPED_TRACE(std::to_string(range.low) + ".." + std::to_string(range.high));
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 5000; ++i) {
      int32_t value = source.random2(range.low, range.high);
      ASSERT_GE(value, range.low);
      ASSERT_LE(value, range.high);
      sawLow |= value == range.low;
      sawHigh |= value == range.high;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
  }
  for (int i = 0; i < 1000; ++i) source.random2(kIntMin, kIntMax);  // the full range: no overflow
}

TEST(RandomSource, EmptyAndOneValueRangesUseNoDraw) {
  RandomSource source(99);
  uint64_t before = source.state();
  EXPECT_EQ(source.random2(5, 5), 5);
  EXPECT_EQ(source.random2(5, 4), 5);
  EXPECT_EQ(source.random2(kIntMax, kIntMin), kIntMax);
  EXPECT_EQ(source.state(), before);
  source.random2(1, 2);
  EXPECT_NE(source.state(), before);
}

TEST(RandomSource, DiceAreUniform) {
  RandomSource source(2024);
  constexpr int kDraws = 60000;
  std::array<int, 6> counts{};
  for (int i = 0; i < kDraws; ++i) counts[static_cast<size_t>(source.random2(1, 6) - 1)]++;
  double chiSquare = 0;
  const double expected = kDraws / 6.0;
  for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
  EXPECT_LT(chiSquare, 20.5);  // 5 degrees of freedom, p = 0.001
}

TEST(RandomSource, LargeRangesAreNotBiasedTowardsLowValues) {
  // With 32-bit draws reduced modulo 3 x 2^30, the lowest 2^30 values would
  // come twice as often as the others (one half instead of one third)
  // unless the draws that cause it are rejected.
  RandomSource source(5);
  constexpr int64_t kThird = int64_t{1} << 30;
  constexpr int32_t kLow = kIntMin;
  constexpr int32_t kHigh = static_cast<int32_t>(kLow + 3 * kThird - 1);
  constexpr int kDraws = 30000;
  int low = 0;
  for (int i = 0; i < kDraws; ++i)
    if (source.random2(kLow, kHigh) < kLow + kThird) ++low;
  EXPECT_NEAR(static_cast<double>(low) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomSource, CopiesDrawTheSameFromThere) {
  RandomSource source(31);
  source.random2(1, 6);
  RandomSource copy = source;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(copy.random2(1, 1000), source.random2(1, 1000));
}

}  // namespace
