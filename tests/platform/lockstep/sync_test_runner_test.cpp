#include "platform/lockstep/sync_test_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "toy_game.h"

namespace {

using namespace toy;
using SyncRunner = platform::lockstep::SyncTestRunner<Game>;
using RunnerInterface = platform::lockstep::Runner<Game>;

// Feeds both runners the same match: a player's record at the start, then
// commands of both players on some ticks.
template <class R>
void playScript(R& runner, int ticks) {
  ASSERT_TRUE(runner.sendPlayerData(1, Player{"Ann", 1}));
  for (int tick = 1; tick <= ticks; ++tick) {
    if (tick % 7 == 0) {
      ASSERT_TRUE(runner.sendCommand(0, kAddType, Add{tick}));
    }
    if (tick % 11 == 0) {
      ASSERT_TRUE(runner.sendCommand(1, kAddType, Add{-tick}));
    }
    ASSERT_EQ(runner.runTicks(1), 1);
  }
}

TEST(SyncTestRunner, ADeterministicMatchReplaysEveryTickAsTheLocalRunnerComputesIt) {
  auto log = std::make_shared<Log>();
  SyncRunner sync;
  Runner local;
  ASSERT_TRUE(sync.start(startRecord(), recorders(log, 2)));
  ASSERT_TRUE(local.start(startRecord(), recorders(log, 2)));
  int ticked = 0;
  auto sub = sync.events().subscribe<Ticked>([&](const Ticked&) { ++ticked; });

  playScript(sync, 120);
  playScript(local, 120);

  EXPECT_EQ(sync.replayedTicks(), 120);
  EXPECT_EQ(sync.mismatches(), 0);
  EXPECT_FALSE(sync.firstMismatch());
  // The replay's events are dropped: each of the two systems' Ticked arrives once a tick.
  EXPECT_EQ(ticked, 2 * 120);
  // The verified frames are the local runner's.
  EXPECT_EQ(sync.verifiedFrame()->checksum(), local.verifiedFrame()->checksum());
  EXPECT_EQ(sync.verifiedFrame()->global().received, local.verifiedFrame()->global().received);
}

// A system whose Update depends on something outside the frame.
class Planted : public System<Game> {
 public:
  explicit Planted(std::function<void(Frame&)> update) : update_(std::move(update)) {}
  void Update(Frame& f) override { update_(f); }

 private:
  std::function<void(Frame&)> update_;
};

TEST(SyncTestRunner, NondeterminismPlantedInASystemIsCaughtAtTheTickItFirstShows) {
  struct Case {
    std::string name;
    int32_t firstBadTick;
    std::function<std::function<void(Frame&)>()> make;  // a fresh update with its own hidden state
  };
  const std::vector<Case> cases = {
      {"a count of its own calls", 1,
       [] { return [calls = 0](Frame& f) mutable { f.global().cells[0] = ++calls; }; }},
      {"a random generator of its own", 1,
       [] {
         return [engine = std::mt19937(5)](Frame& f) mutable {
           f.global().cells[1] = static_cast<int32_t>(engine() % 1000);
         };
       }},
      // Goes wrong only once the first command (tick 7) has set its flag:
      // the replay of tick 7 already sees it set.
      {"a flag it keeps from a command on", 7,
       [] {
         return [seen = false](Frame& f) mutable {
           if (seen) f.global().cells[2] += 1;
           if (f.command(0)) seen = true;
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto log = std::make_shared<Log>();
    Systems systems = recorders(log, 1);
    systems.push_back(std::make_unique<Planted>(c.make()));
    SyncRunner runner;
    ASSERT_TRUE(runner.start(startRecord(), std::move(systems)));
    LogCapture capture;
    playScript(runner, 30);

    EXPECT_GT(runner.mismatches(), 0);
    ASSERT_TRUE(runner.firstMismatch());
    EXPECT_EQ(runner.firstMismatch()->tick, c.firstBadTick);
    EXPECT_NE(runner.firstMismatch()->verified, runner.firstMismatch()->replayed);
    EXPECT_TRUE(capture.contains("Sync test: tick " + std::to_string(c.firstBadTick) + " replayed"));
    EXPECT_EQ(runner.replayedTicks(), 30);  // the match goes on; the caller decides
  }
}

// The owner's assets and bus outlive a change of runner, and the listeners on
// the bus with them; a listener may end the runner it hears from.
TEST(SyncTestRunner, RunnersOverTheOwnersBusKeepItsListenersAcrossAChangeOfRunner) {
  platform::lockstep::AssetStore assets;
  platform::lockstep::EventBus events;
  int ticked = 0;
  std::unique_ptr<RunnerInterface> runner;
  auto sub = events.subscribe<Ticked>([&](const Ticked& e) {
    ++ticked;
    if (e.tick == 3) runner.reset();  // destroyed while its events are delivered
  });
  auto log = std::make_shared<Log>();

  auto local = std::make_unique<Runner>(assets, events);
  ASSERT_TRUE(local->start(startRecord(), recorders(log, 2)));
  local->runTicks(2);
  runner = std::move(local);
  EXPECT_EQ(runner->update(1.0 / 60), 1);  // tick 3: the first Ticked destroys the runner
  EXPECT_FALSE(runner);
  EXPECT_EQ(ticked, 2 * 2 + 1);  // the rest of tick 3's events is dropped

  auto sync = std::make_unique<SyncRunner>(assets, events);
  SyncRunner& started = *sync;
  runner = std::move(sync);
  ASSERT_TRUE(started.start(startRecord(), recorders(log, 1)));
  EXPECT_EQ(started.runTicks(2), 2);
  EXPECT_EQ(ticked, 5 + 2);
  EXPECT_EQ(started.mismatches(), 0);
}

}  // namespace
