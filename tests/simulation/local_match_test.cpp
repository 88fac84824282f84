// The engine's scratch state is per thread: two matches of the computer
// against itself, run at once on two threads, compute frame for frame what
// each computes alone on one. On the sync-test runner a match computes the
// same frames, and state kept outside the frame is caught.
#include "simulation/local_match.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "runner_fixture.h"
#include "simulation/system_setup.h"
#include "support/log_capture.h"

namespace {

using namespace simtest;

constexpr int kTickLimit = 200000;

// The checksums of every frame of one game, folded into one value.
template <class R = LocalRunner>
uint64_t playGame(int32_t seed, const std::function<void(R&)>& check = {});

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

template <class R>
uint64_t playGame(int32_t seed, const std::function<void(R&)>& check) {
  R runner;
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
  if (check) check(runner);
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

TEST(LocalMatchTest, AComputerGameOnTheSyncTestRunnerReplaysEveryTickAsTheLocalRunnerComputesIt) {
  int64_t replayed = 0, mismatches = -1;
  const uint64_t synced = playGame<SyncTestRunner>(303, [&](SyncTestRunner& runner) {
    replayed = runner.replayedTicks();
    mismatches = runner.mismatches();
  });
  ASSERT_NE(synced, 0u) << "the game did not end";
  EXPECT_EQ(synced, playGame(303));
  EXPECT_GT(replayed, 100);
  EXPECT_EQ(mismatches, 0);
}

// Counts its own calls once the seats are filled and writes the count into
// the frame: state the frame does not carry, as a desync would start.
class HiddenCount : public SystemBase {
 public:
  void Update(Frame& f) override {
    if (f.global().FilledRoom) f.global().FillRoomTimer = FP::fromInt(++calls_);
  }

 private:
  int calls_ = 0;
};

TEST(LocalMatchTest, StateASystemKeepsOutsideTheFrameIsCaughtByTheSyncTestRunner) {
  SyncTestRunner runner;
  EditorAssets::AddTo(runner.assets());
  Systems systems = SystemSetup::CreateSystems();
  systems.push_back(std::make_unique<HiddenCount>());
  ASSERT_TRUE(runner.start(computerMatch(3, 2), std::move(systems)));
  LogCapture capture;
  int32_t filledAt = 0;
  for (int tick = 0; tick < 2000 && runner.mismatches() == 0; ++tick) {
    runner.runTicks(1);
    if (!filledAt && runner.verifiedFrame()->global().FilledRoom) filledAt = runner.verifiedFrame()->tick();
  }
  ASSERT_NE(filledAt, 0) << "the seats were not filled";
  ASSERT_TRUE(runner.firstMismatch());
  EXPECT_EQ(runner.firstMismatch()->tick, filledAt);  // the first tick it writes
  EXPECT_TRUE(capture.contains("Sync test: tick "));
}

}  // namespace
