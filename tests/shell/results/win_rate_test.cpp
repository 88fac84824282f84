#include "shell/results/win_rate.h"

#include <gtest/gtest.h>

namespace {

struct RateCase {
  int won, lost;
  int percent;
  float ring;
};

TEST(WinRate, IsTheWholePercentageWithASliverForNone) {
  const RateCase cases[] = {
      {0, 0, 0, 0.005f},  // no games yet: the sliver
      {3, 1, 75, 0.75f},
      {1, 2, 33, 0.33f},  // integer division
      {0, 4, 0, 0.005f},  // all lost: the sliver too
      {7, 0, 100, 1.0f},
      {1, 199, 0, 0.005f},                 // below one percent
      {-3, 1, 0, 0.005f},                  // a corrupt stored counter shows as no games
      {2000000000, 2000000000, 50, 0.5f},  // no overflow on large counters
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.won << " won, " << c.lost << " lost");
    const WinRate rate = WinRate::Of(c.won, c.lost);
    EXPECT_EQ(rate.percent, c.percent);
    EXPECT_FLOAT_EQ(rate.ring, c.ring);
  }
}

}  // namespace
