#include "servers/backend/rate_limiter.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using backend::RateLimiter;

namespace {

TEST(RateLimiter, ConcurrentTakesForOneKeyNeverPassMoreThanTheLimit) {
  // Many rounds, each a fresh key with one slot taken by eight threads at once.
  RateLimiter limiter(1, 60'000);
  int overrun = 0;
  for (int round = 0; round < 300; ++round) {
    const std::string key = "key-" + std::to_string(round);
    std::atomic<int> passed = 0;
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
      threads.emplace_back([&] {
        while (!go) std::this_thread::yield();
        passed += limiter.take(key, 1000) ? 1 : 0;
      });
    go = true;
    for (auto& thread : threads) thread.join();
    overrun += passed > 1;
  }
  EXPECT_EQ(overrun, 0);
}

TEST(RateLimiter, AGivenBackEventFreesItsSlotAndTheWindowFreesTheRest) {
  RateLimiter limiter(2, 1000);
  EXPECT_TRUE(limiter.take("a", 0));
  EXPECT_TRUE(limiter.take("a", 10));
  EXPECT_FALSE(limiter.take("a", 20));
  limiter.giveBack("a");
  EXPECT_TRUE(limiter.take("a", 30));
  EXPECT_FALSE(limiter.take("a", 999));
  EXPECT_TRUE(limiter.take("a", 1001));  // the first left the window
  limiter.giveBack("nobody");            // nothing to give back: no effect
  EXPECT_TRUE(limiter.take("b", 0));
}

}  // namespace
