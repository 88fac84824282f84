// The engine's scratch state is per thread: two matches of the computer
// against itself, run at once on two threads, compute frame for frame what
// each computes alone on one.
#include "simulation/local_match.h"

#include <gtest/gtest.h>

#include <thread>

#include "runner_fixture.h"

namespace {

using namespace simtest;

constexpr int kTickLimit = 200000;

// The checksums of every frame of one game, folded into one value.
uint64_t playGame(int32_t seed);

// Several games one after the other, so that the two threads overlap.
uint64_t playGames(int32_t firstSeed) {
  uint64_t fold = 0;
  for (int32_t seed = firstSeed; seed < firstSeed + 6; ++seed) {
    const uint64_t game = playGame(seed);
    if (game == 0) return 0;
    fold = fold * 31 + game;
  }
  return fold;
}

uint64_t playGame(int32_t seed) {
  Runner runner;
  EditorAssets::AddTo(runner.assets());
  RuntimeConfig config = computerMatch(3, 2);
  config.Seed = seed;
  std::string error;
  if (!StartLocalMatch(runner, config, {}, &error)) return 0;
  uint64_t fold = 0xCBF29CE484222325ull;
  for (int tick = 0; tick < kTickLimit && !runner.verifiedFrame()->global().GameOver; ++tick) {
    runner.runTicks(1);
    fold = (fold ^ runner.verifiedFrame()->checksum()) * 0x100000001B3ull;
  }
  return runner.verifiedFrame()->global().GameOver ? fold : 0;
}

TEST(LocalMatchTest, TwoMatchesOnTwoThreadsComputeWhatEachComputesAlone) {
  const uint64_t aloneA = playGames(101), aloneB = playGames(202);
  ASSERT_NE(aloneA, 0u) << "the game did not end";
  ASSERT_NE(aloneB, 0u) << "the game did not end";
  ASSERT_NE(aloneA, aloneB);
  uint64_t togetherA = 0, togetherB = 0;
  std::thread first([&] { togetherA = playGames(101); });
  std::thread second([&] { togetherB = playGames(202); });
  first.join();
  second.join();
  EXPECT_EQ(togetherA, aloneA);
  EXPECT_EQ(togetherB, aloneB);
}

}  // namespace
