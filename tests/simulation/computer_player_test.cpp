// The computer player inside the simulation: its think times, its roll with
// forced dice, its cube offers and answers, whole games against itself at
// every pairing of levels, against a human through resets, and the same
// match computed twice tick for tick.
#include "simulation/bot_helper.h"

#include <gtest/gtest.h>

#include "runner_fixture.h"
#include "simulation/system_setup.h"
#include "simulation/table_driver.h"

namespace {

using namespace simtest;

class ComputerPlayerTest : public RunnerFixture {
 protected:
  // Writes down the tick of every roll event and its dice as sent.
  void recordRolls() {
    subs.push_back(runner.events().subscribe<EventPlayCommandReceived>([this](const EventPlayCommandReceived& e) {
      rollTicks.push_back(frame().tick());
      rollDice.push_back(e.Data.dice);
    }));
  }
  // A driver for the human player 0.
  void humanDriver(uint32_t seed = 1) {
    driver = std::make_unique<TableDriver>(
        [this](int p, platform::lockstep::RawCommand c) { runner.sendCommand(p, std::move(c)); }, std::set<int>{0},
        seed);
    subs.push_back(runner.events().subscribe<EventOnWorkingDone>([this](const auto&) { driver->onWorkingDone(); }));
  }
  void runWithDriver(
      int ticks, const std::function<bool()>& done = [] { return false; }) {
    for (int i = 0; i < ticks && !done(); ++i) {
      runner.runTicks(1);
      for (int color : {0, 1}) ASSERT_EQ(CheckerCount(g().Position, color), 15);
      if (driver) driver->act(frame());
    }
  }

  std::vector<int> rollTicks;
  std::vector<std::vector<int32_t>> rollDice;
  std::unique_ptr<TableDriver> driver;
};

TEST_F(ComputerPlayerTest, PlaysEveryPairingOfLevelsToTheEnd) {
  for (int white = 0; white <= 3; ++white) {
    for (int black = 0; black <= 3; ++black) {
      RuntimeConfig config = computerMatch(white, black);
      config.Seed = 100 + white * 4 + black;
      config.Doubling = false;  // every game is played out to the last checker
      ends.clear();
      startMatch(config);
      const int ticks = playToEnd(2000000);
      ASSERT_EQ(ends.size(), 1u) << "white " << white << " black " << black << " after " << ticks << " ticks";
      EXPECT_EQ(ends[0].Reason, TurnEndReason::Resolved);
    }
  }
}

TEST_F(ComputerPlayerTest, ThinkTimesOfflineOnlineAndInSelfPlay) {
  RuntimeConfig config = computerMatch();
  startMatch(config);
  Frame probe = frame();
  EXPECT_EQ(BotHelper::GetBotWait(probe, true), FP::fromRaw(1310));
  EXPECT_EQ(BotHelper::GetShortWait(probe), FP::fromRaw(1310));
  config.OnlineGame = true;
  startMatch(config);
  probe = frame();
  for (int i = 0; i < 50; ++i) {
    const FP wait = BotHelper::GetBotWait(probe, false);
    const FP afterDoublet = BotHelper::GetBotWait(probe, true);
    EXPECT_TRUE(wait == FP::fromInt(1) || wait == FP::fromInt(2));
    EXPECT_TRUE(afterDoublet == FP::fromInt(2) || afterDoublet == FP::fromInt(3));
  }
  EXPECT_EQ(BotHelper::GetShortWait(probe), FP::fromInt(1));
  config.SelfPlay = true;
  startMatch(config);
  probe = frame();
  EXPECT_EQ(BotHelper::GetBotWait(probe, true), FP{});
  EXPECT_EQ(BotHelper::GetShortWait(probe), FP{});
}

TEST_F(ComputerPlayerTest, AnOpeningTieIsThrownAgainAfterOneSecondOnline) {
  RuntimeConfig config = computerMatch();
  config.OnlineGame = true;
  config.color0 = 1;  // online the colours come with the player numbers
  config.color1 = 0;
  config.Forced0 = config.Forced1 = 4;  // the computer's first throw is 4-4
  recordRolls();
  startMatch(config);
  for (int player : {0, 1}) runner.setPlayerPresent(player, false);  // nobody there: computers take both seats
  runner.runTicks(600);
  ASSERT_GE(rollTicks.size(), 2u);
  EXPECT_EQ(rollDice[0], (std::vector<int32_t>{4, 4}));
  // Shown at once (no human seat), then one second of 60 ticks.
  EXPECT_GE(rollTicks[1] - rollTicks[0], 61);
  EXPECT_LE(rollTicks[1] - rollTicks[0], 64);
}

TEST_F(ComputerPlayerTest, AForcedFirstDieOutsideTheOpeningRoll) {
  RuntimeConfig config = computerMatch();
  config.firstroll = false;
  config.Forced0 = 6;
  recordRolls();
  startMatch(config);
  runner.runTicks(200);
  ASSERT_FALSE(rollDice.empty());
  EXPECT_EQ(rollDice[0][0], 6);
  EXPECT_GE(rollDice[0][1], 1);
  EXPECT_LE(rollDice[0][1], 6);
  EXPECT_EQ(g().Forced0, 0);
}

TEST_F(ComputerPlayerTest, TheComputerOffersUpToTheCubesTopAndNeverAsksBeyond) {
  CubeRules rules;
  rules.offers = true;
  RuntimeConfig config = computerMatch();
  config.CubeMultiplier = 32;
  startMatch(config, {}, rules);
  int asked = -1;
  for (int i = 0; i < 20000 && ends.empty(); ++i) {
    runner.runTicks(1);
    if (g().Cube.Multiplier == 64 && asked < 0) asked = rules.offersAsked;
  }
  ASSERT_GE(asked, 1);  // offered at 32 when the engine said so, and taken
  EXPECT_EQ(rules.offersAsked, asked);
  EXPECT_GE(rules.answers, 1);

  CubeRules never;
  never.offers = true;
  config.CubeMultiplier = 64;
  ends.clear();
  startMatch(config, {}, never);
  playToEnd(400000);
  EXPECT_EQ(never.offersAsked, 0);
  config.CubeMultiplier = 1;
  config.Crawford = 1;  // nor in the Crawford game
  ends.clear();
  startMatch(config, {}, never);
  playToEnd(400000);
  EXPECT_EQ(never.offersAsked, 0);
}

TEST_F(ComputerPlayerTest, AnAskedComputerThinksThreeToFiveSecondsThenAnswers) {
  CubeRules rules;
  RuntimeConfig config = computerMatch();
  config.firstroll = false;
  config.startColor = config.currentColor = 0;  // the human (white) is on turn first
  int offeredAt = -1, answeredAt = -1;
  subs.push_back(runner.events().subscribe<EventCubeCommandReceived>(
      [&](const EventCubeCommandReceived& e) { (e.Data.Request ? offeredAt : answeredAt) = frame().tick(); }));
  humanDriver();
  driver->offering.insert(0);
  startMatch(config, {{0, humanRecord(0, 0)}}, rules);
  runWithDriver(2000, [&] { return answeredAt >= 0; });
  ASSERT_GE(offeredAt, 0);
  ASSERT_GE(answeredAt, 0);
  EXPECT_GE(answeredAt - offeredAt, 3 * 60);
  EXPECT_LE(answeredAt - offeredAt, 5 * 60 + 2);
  EXPECT_EQ(rules.answers, 1);
  EXPECT_EQ(g().Cube.WaitingForColor, -1);
  EXPECT_EQ(g().Cube.Multiplier, 2);
  EXPECT_EQ(g().Cube.Color, 1);
}

TEST_F(ComputerPlayerTest, AgainstAHumanThroughResetsTheMatchNeverStalls) {
  RuntimeConfig config = computerMatch(-1, -1);
  config.ExpertMode = true;
  config.OnlineGame = true;  // expert mode is an online match
  config.FillRoomCooldown = FP::fromInt(2);
  config.color0 = 0;
  config.color1 = 1;
  humanDriver(3);
  driver->offering.insert(0);
  startMatch(config, {{0, humanRecord(0, 0)}});
  int ticks = 0;
  while (ends.size() < 4 && ticks < 400000) {
    const size_t before = ends.size();
    int sinceEnd = 0;
    while (ends.size() == before && sinceEnd < 100000) {
      runWithDriver(1);
      ++sinceEnd;
    }
    ticks += sinceEnd;
    ASSERT_GT(ends.size(), before) << "game " << before + 1 << " stalled";
  }
  int points = 0;
  for (const auto& end : ends) points += end.GameValue * end.Multiplier;
  EXPECT_EQ(seatOf(0)->ExpertPoints + seatOf(1)->ExpertPoints, points);
}

TEST_F(ComputerPlayerTest, SelfPlayHandsTheHumanSeatsToTheComputer) {
  RuntimeConfig config = computerMatch();
  config.SelfPlay = true;
  int left = 0;
  subs.push_back(runner.events().subscribe<EventOnPlayerLeftGame>([&](const auto&) { ++left; }));
  startMatch(config, {{0, humanRecord(0, 0)}, {1, humanRecord(1, 1)}});
  playToEnd(400000);
  EXPECT_EQ(left, 2);
  EXPECT_EQ(ends.size(), 1u);
}

// The same match in two simulations of one process, tick for tick: with the
// cube in play (offers, takes and passes) and without (played out).
TEST(MatchDeterminism, TwoRunsOfOneMatchAgreeOnEveryTick) {
  for (bool cube : {true, false}) {
    for (int32_t seed : {777, 778, 779}) {
      RuntimeConfig config = computerMatch(3, 2);
      config.Doubling = cube;
      config.Seed = seed;
      LocalRunner first, second;
      for (LocalRunner* runner : {&first, &second}) {
        EditorAssets::AddTo(runner->assets());
        ASSERT_TRUE(StartLocalMatch(*runner, config, {}));
      }
      bool over = false;
      auto sub = first.events().subscribe<EventTurnEnded>([&](const EventTurnEnded& e) { over |= e.GameOver; });
      int ticks = 0;
      for (; ticks < 200000 && !over; ++ticks) {
        first.runTicks(1);
        second.runTicks(1);
        ASSERT_EQ(first.verifiedFrame()->checksum(), second.verifiedFrame()->checksum())
            << "tick " << ticks + 1 << " seed " << seed;
      }
      EXPECT_TRUE(over) << seed;
    }
  }
}

}  // namespace
