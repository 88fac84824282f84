/*
 * Checks the local runner from the outside: time or a tick count goes in, and the verified frame,
 * the systems' log and the delivered events are what comes out. The fixture starts a fresh toy
 * match on request, and the tests then queue commands, player records or presence changes that
 * show up only with the next ticks. Events reach the listeners after their tick is complete, and
 * several tests let a listener stop, restart or destroy the runner at that point. One test goes
 * below the runner and drives a simulation and its event bus directly.
 */
#include "platform/lockstep/local_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "toy_game.h"

namespace {

using namespace toy;

class RunnerTest : public ::testing::Test {
 protected:
  // A failed assertion in here ends only this helper and not the test that called it.
  void start(int systems = 1, Runner::Options options = {}) {
    std::string error;
    ASSERT_TRUE(runner->start(startRecord(), recorders(log, systems), options, &error)) << error;
  }
  // Dereferences without a check, so it may be used only between a successful start and the stop,
  // when there is a verified frame.
  const Frame& frame() { return *runner->verifiedFrame(); }

  std::shared_ptr<Log> log = std::make_shared<Log>();
  // Held by pointer so that a test, or a listener in it, can destroy the runner before the fixture
  // ends.
  std::unique_ptr<Runner> runner = std::make_unique<Runner>();
};

TEST_F(RunnerTest, OneTickPerSixtiethOfASecond) {
  start();
  struct Step {
    double seconds;
    int ticks;
  };
  // The two steps of 1/120 share one tick: the first leaves half a tick over and the second
  // completes it. A negative time runs nothing and leaves no debt. Ten seconds would be 600 ticks,
  // but one update runs at most 60.
  const Step steps[] = {{1.0 / 60, 1}, {1.0 / 120, 0}, {1.0 / 120, 1}, {0.05, 3}, {0, 0}, {-1, 0}, {10.0, 60}};
  int32_t tick = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.seconds);
    EXPECT_EQ(runner->update(step.seconds), step.ticks);
    tick += step.ticks;
    EXPECT_EQ(frame().tick(), tick);
  }
  // The 540 ticks cut from the ten-second step are dropped. Were they carried over, these 600
  // updates would run more than 600 ticks.
  int total = 0;
  for (int i = 0; i < 600; ++i) total += runner->update(1.0 / 60);
  EXPECT_EQ(total, 600);  // sums of 1/60 do not fall short
  EXPECT_EQ(runner->runTicks(250), 250);
  EXPECT_EQ(frame().tick(), tick + 600 + 250);
}

TEST_F(RunnerTest, CommandsAreScheduledOnePerPlayerPerTickInOrder) {
  start();
  // Player 0 queues three commands and player 1 one. Tick 1 takes 1 and 10, tick 2 takes 2 and
  // tick 3 takes 3, so the last two ticks run without a command.
  for (int value : {1, 2, 3}) ASSERT_TRUE(runner->sendCommand(0, kAddType, Add{value}));
  ASSERT_TRUE(runner->sendCommand(1, kAddType, Add{10}));
  EXPECT_EQ(runner->pendingCommands(0), 3u);
  runner->runTicks(1);
  EXPECT_EQ(frame().global().received, (std::vector<int32_t>{1, 10}));
  EXPECT_NE(frame().command(0), nullptr);
  runner->runTicks(1);
  EXPECT_EQ(frame().command(1), nullptr);
  runner->runTicks(3);
  EXPECT_EQ(frame().global().received, (std::vector<int32_t>{1, 10, 2, 3}));
  EXPECT_EQ(runner->pendingCommands(0), 0u);
  EXPECT_FALSE(runner->sendCommand(2, kAddType, Add{1}));  // no such player
}

TEST_F(RunnerTest, TheSenderMayReuseItsCommandRecordAtOnce) {
  start();
  Add reused{5};
  // The value must be taken at the time of sending. If the runner kept a reference, both ticks
  // would add 6.
  runner->sendCommand(0, kAddType, reused);
  reused.value = 6;
  runner->sendCommand(0, kAddType, reused);
  runner->runTicks(2);
  EXPECT_EQ(frame().global().received, (std::vector<int32_t>{5, 6}));
}

TEST_F(RunnerTest, PlayerDataArrivesWithTheNextTickBeforeItsSystemsRun) {
  start(2);
  // Removes the init lines that start wrote, so that the log begins with tick 1.
  log->clear();
  ASSERT_TRUE(runner->sendPlayerData(1, Player{"Ann", 1}));
  ASSERT_TRUE(runner->sendPlayerData(0, Player{"Bob", 0}));
  // A player's records also go out one per tick, so this one waits for tick 2.
  ASSERT_TRUE(runner->sendPlayerData(0, Player{"Bob again", 0}));
  EXPECT_EQ(frame().playerData(0), nullptr);
  runner->runTicks(1);
  // For each player in order, every implementer in run order; then the updates.
  EXPECT_EQ(*log, (Log{"s0.player0=Bob", "s1.player0=Bob", "s0.player1=Ann", "s1.player1=Ann", "s0.update@1",
                       "s1.update@1"}));
  EXPECT_TRUE(frame().playerDataArrived(0));
  log->clear();
  runner->runTicks(2);
  EXPECT_EQ(log->at(0), "s0.player0=Bob again");
  // The frame is at tick 3 and the record came with tick 2: the arrival mark lasts for one tick,
  // while the data stays.
  EXPECT_FALSE(frame().playerDataArrived(0));
  ASSERT_NE(frame().playerData(1), nullptr);
  EXPECT_EQ(*frame().playerData(1)->name, "Ann");  // kept once arrived

  // A name of 100 characters goes beyond the 64 bytes of the player's byte form, and the send
  // itself reports it.
  Player tooLong{std::string(100, 'x'), 0};
  std::string error;
  EXPECT_FALSE(runner->sendPlayerData(0, tooLong, &error));
  EXPECT_NE(error.find("does not fit"), std::string::npos);
}

TEST_F(RunnerTest, PresenceFollowsTheLocalFlag) {
  start();
  runner->runTicks(1);
  EXPECT_TRUE(frame().isPresent(1));
  runner->setPlayerPresent(1, false);
  runner->runTicks(1);
  EXPECT_FALSE(frame().isPresent(1));
  EXPECT_TRUE(frame().isPresent(0));
  // A number outside the match counts as absent and is no error.
  EXPECT_FALSE(frame().isPresent(5));
}

TEST_F(RunnerTest, AssetsAreReadOnlyWhileAMatchRuns) {
  EXPECT_TRUE(runner->assets().put(AssetRef{1}, Tag{1}));
  start();
  LogCapture capture;
  EXPECT_FALSE(runner->assets().put(AssetRef{1}, Tag{2}));
  EXPECT_EQ(runner->assets().edit<Tag>(AssetRef{1}), nullptr);
  EXPECT_EQ(frame().findAsset<Tag>(AssetRef{1})->value, 1);
  EXPECT_TRUE(capture.contains("a simulation is running"));
  runner->stop();
  EXPECT_TRUE(runner->assets().put(AssetRef{1}, Tag{2}));
  EXPECT_FALSE(runner->assets().put(AssetRef{}, Tag{2}));  // the none id
}

TEST_F(RunnerTest, EventsComeOncePerVerifiedTickWithThatFrame) {
  std::vector<int32_t> seen;
  auto subscription = runner->events().subscribe<Ticked>([&](const Ticked& event) {
    seen.push_back(event.tick);
    EXPECT_EQ(runner->verifiedFrame()->tick(), event.tick);
    // The first system raises its event when the counter has gone up by one only, yet the listener
    // already sees both systems' steps: 2 at tick 1, 4 at tick 2.
    EXPECT_EQ(runner->verifiedFrame()->global().counter, 2 * event.tick);  // the whole tick is done
  });
  std::vector<std::string> notes;
  auto noted = runner->events().subscribe<Noted>([&](const Noted& event) { notes.push_back(event.what); });
  start(2);
  EXPECT_EQ(notes, (std::vector<std::string>{"s0.init", "s1.init"}));  // start-up events, before start returns
  runner->runTicks(3);
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 1, 2, 2, 3, 3}));
  subscription.reset();
  runner->runTicks(1);
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(RunnerTest, PredictedFramesRaiseNoEvents) {
  // The engine's lower level: a frame advanced as a prediction drops its
  // events; the same tick, verified, delivers them once.
  AssetStore assets;
  EventBus bus;
  int delivered = 0;
  auto subscription = bus.subscribe<Ticked>([&](const Ticked&) { ++delivered; });
  auto simulation = Simulation<Game>::start(*Start::ToByteArray(startRecord()), {2, recorders(log), &assets, &bus});
  // A copy, so advancing it leaves the simulation's verified frame at the start.
  Frame predicted = simulation->verified();
  simulation->advance(predicted, TickInput{}, false);
  EXPECT_FALSE(predicted.isVerified());
  EXPECT_EQ(bus.queuedCount(), 0u);
  simulation->advanceVerified(TickInput{});
  EXPECT_EQ(predicted.checksum(), simulation->verified().checksum());
  // The second delivery finds nothing left: delivered stays at 1 after both calls.
  EXPECT_TRUE(bus.deliver([] { return true; }));
  EXPECT_TRUE(bus.deliver([] { return true; }));
  EXPECT_EQ(delivered, 1);
}

TEST_F(RunnerTest, AListenerMayStopTheRunner) {
  int calls = 0;
  auto first = runner->events().subscribe<Ticked>([&](const Ticked& event) {
    ++calls;
    if (event.tick == 2) {
      runner->stop();
      EXPECT_EQ(runner->verifiedFrame(), nullptr);
    }
  });
  int later = 0;
  auto second = runner->events().subscribe<Ticked>([&](const Ticked&) { ++later; });
  start(2);
  // Tick 2 counts in the result, since it was computed before its listener stopped the match.
  EXPECT_EQ(runner->runTicks(10), 2);  // no tick after the stop
  // Tick 1: both listeners, twice; tick 2: the first listener once, then
  // the rest of the frame's events is dropped.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(later, 2);
  EXPECT_FALSE(runner->isRunning());
  EXPECT_FALSE(runner->assets().locked());
  EXPECT_EQ(runner->runTicks(1), 0);
  start();  // and it starts again
  EXPECT_EQ(runner->runTicks(1), 1);
}

TEST_F(RunnerTest, AListenerMayRestartOrDestroyTheRunner) {
  int ticks = 0;
  auto restart = runner->events().subscribe<Ticked>([&](const Ticked& event) {
    ++ticks;
    // The new match counts from tick 1 again, and the condition on ticks keeps the listener from
    // restarting that one too.
    if (event.tick == 1 && ticks == 1) runner->start(startRecord(9), recorders(log));
  });
  start();
  EXPECT_EQ(runner->runTicks(5), 1);  // the restart ends this call
  EXPECT_EQ(frame().tick(), 0);
  EXPECT_EQ(frame().runtimeConfig().Seed, 9);
  restart.reset();

  auto destroy = runner->events().subscribe<Ticked>([&](const Ticked&) { runner.reset(); });
  // The listener empties the unique_ptr during the call, so the call goes through a plain pointer.
  // That pointer must not be used again afterwards.
  Runner* raw = runner.get();
  EXPECT_EQ(raw->runTicks(5), 1);  // ASan checks that nothing of the runner is touched afterwards
  EXPECT_EQ(runner, nullptr);
}

TEST_F(RunnerTest, ListenersMayUnsubscribeDuringDelivery) {
  Subscription second;
  int firstCalls = 0, secondCalls = 0, addedCalls = 0;
  Subscription added;
  auto first = runner->events().subscribe<Ticked>([&](const Ticked&) {
    ++firstCalls;
    second.reset();
    if (!added.active()) added = runner->events().subscribe<Ticked>([&](const Ticked&) { ++addedCalls; });
  });
  second = runner->events().subscribe<Ticked>([&](const Ticked&) { ++secondCalls; });
  start();
  // One system raises one event per tick. Tick 1 calls only the first listener, which removes the
  // second and adds another. Tick 2 calls the first and the added one, which gives 2, 0 and 1.
  runner->runTicks(2);
  EXPECT_EQ(firstCalls, 2);
  EXPECT_EQ(secondCalls, 0);  // removed before its turn
  EXPECT_EQ(addedCalls, 1);   // from the next event on
}

TEST_F(RunnerTest, TicksAreNotRunFromInsideAListener) {
  // Begins at -1, so the 0 checked below proves that the listener ran and that its nested call
  // computed nothing.
  int nested = -1;
  auto subscription = runner->events().subscribe<Ticked>([&](const Ticked&) { nested = runner->runTicks(1); });
  start();
  LogCapture capture;
  runner->runTicks(1);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(frame().tick(), 1);
}

TEST_F(RunnerTest, SubscriptionsMayOutliveTheBus) {
  Subscription subscription = runner->events().subscribe<Ticked>([](const Ticked&) {});
  // The bus goes with the runner here. The subscription then reports itself inactive, and
  // resetting it must still be harmless.
  runner.reset();
  EXPECT_FALSE(subscription.active());
  subscription.reset();
}

TEST_F(RunnerTest, AStartRecordThatCannotBeWrittenIsRefused) {
  // The title alone is longer than the 256 bytes of the start record's form. The refusal must
  // leave the runner stopped and the assets open for changes.
  Start record = startRecord();
  record.title = std::string(300, 'x');
  std::string error;
  LogCapture capture;
  EXPECT_FALSE(runner->start(record, recorders(log), {}, &error));
  EXPECT_EQ(error, "the start record cannot be written: the form does not fit into 256 bytes");
  EXPECT_FALSE(runner->isRunning());
  EXPECT_FALSE(runner->assets().locked());
}

}  // namespace
