// Whole games through the match's systems, played by a driver that acts for
// both seats the way the table does, ending in each of the four ways; every
// tick keeps fifteen checkers a colour. In expert mode several games run
// through resets and the points add up.
#include <gtest/gtest.h>

#include <numeric>

#include "game_fixture.h"

namespace {

using namespace simtest;

constexpr int kTickLimit = 60000;

class HeadlessGameTest : public GameFixture {
 protected:
  bool over() { return !gameEnds().empty(); }
  void expectOneEnd(TurnEndReason reason, EndReason endReason) {
    ASSERT_EQ(gameEnds().size(), 1u);
    const EventTurnEnded end = gameEnds()[0];
    EXPECT_EQ(end.Reason, reason);
    EXPECT_EQ(end.EndReason, endReason);
    EXPECT_TRUE(end.GameOver);
    EXPECT_NE(end.EndState0, end.EndState1);
    EXPECT_NE(end.EndState0, EndState::None);
    EXPECT_NE(end.EndState1, EndState::None);
    EXPECT_EQ(end.Multiplier, g().Cube.Multiplier);
  }
};

TEST_F(HeadlessGameTest, AGameEndsByBearingOff) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    config = freshMatch();
    config.Seed = static_cast<int32_t>(seed * 7919);
    ended.clear();
    subscriptions.clear();
    startGame();
    useDriver(seed);
    driver->undoPercent = 15;
    const int ticksRun = play(kTickLimit, [&] { return over(); });
    ASSERT_LT(ticksRun, kTickLimit) << seed;
    expectOneEnd(TurnEndReason::Resolved, EndReason::Normal);
    const EventTurnEnded end = gameEnds()[0];
    const int winner = end.EndState0 == EndState::Win ? 0 : 1;
    EXPECT_EQ(g().Position.Home[winner], 15) << seed;
    EXPECT_GE(end.GameValue, 1);
    EXPECT_LE(end.GameValue, 3);
    EXPECT_EQ(end.GameValue, g().GameValue);
    // Every turn before ended without the game.
    EXPECT_GT(ended.size(), 10u);
    ticks(200);  // a finished game stays where it ended
    EXPECT_EQ(gameEnds().size(), 1u);
    EXPECT_TRUE(g().GameOver);
  }
}

TEST_F(HeadlessGameTest, AGameEndsByTheTurnClock) {
  config.MaxTime = 600;
  assets.edit<TurnConfig>(EditorAssets::PlayTurnConfig)->UsesTimer = true;
  startGame();
  useDriver(4);
  // White plays its first turns, then stops.
  play(kTickLimit, [&] { return seatTurn(white).Number >= 3; });
  driver->stalling.insert(0);
  play(kTickLimit, [&] { return over(); });
  expectOneEnd(TurnEndReason::Time, EndReason::Timeout);
  EXPECT_EQ(gameEnds()[0].EndState0, EndState::Lost);
  EXPECT_EQ(gameEnds()[0].GameValue, 1);
  EXPECT_EQ(gameEnds()[0].Turn.Ticks, 600);
  EXPECT_EQ(gameEnds()[0].Turn.Player, PlayerRef::player(0));
}

TEST_F(HeadlessGameTest, AGameEndsByTheClockOfTheWholeGame) {
  config.MaxTime = 1500;
  config.TimePerGame = true;
  assets.edit<TurnConfig>(EditorAssets::PlayTurnConfig)->UsesTimer = true;
  startGame();
  useDriver(5);
  driver->thinkTicks = 12;  // every action spends clock time
  int lowestTurnTime = 1500;
  play(kTickLimit, [&] {
    if (g().CurrentTurn.Type == TurnType::Play && !g().FirstRoll) {
      const int seatTicks = seatTurn(seatOnTurn()).Ticks;
      if (g().CurrentTurn.Status == TurnStatus::Active && g().CurrentTurn.Ticks > 0) {
        EXPECT_EQ(g().TurnTime, 1500 - seatTicks);
        lowestTurnTime = std::min(lowestTurnTime, g().TurnTime);
      }
    }
    return over();
  });
  expectOneEnd(TurnEndReason::Time, EndReason::Timeout);
  const EventTurnEnded end = gameEnds()[0];
  EXPECT_LT(lowestTurnTime, 1500);
  // The loser's committed turns and its last turn used its whole clock.
  const EntityRef loser = end.Turn.Entity;
  EXPECT_EQ(seatTurn(loser).Ticks + end.Turn.Ticks, 1500);
  EXPECT_EQ(actor(loser).EndState, EndState::Lost);
}

TEST_F(HeadlessGameTest, AGameEndsByARefusedDouble) {
  startGame();
  useDriver(6);
  driver->offering.insert(0);  // white offers whenever it may
  driver->takes = false;
  play(kTickLimit, [&] { return over(); });
  expectOneEnd(TurnEndReason::GivenUp, EndReason::GivenUp);
  EXPECT_EQ(gameEnds()[0].EndState1, EndState::Lost);  // black refused
  EXPECT_EQ(gameEnds()[0].GameValue, 1);
  EXPECT_EQ(gameEnds()[0].Multiplier, 1);
  EXPECT_EQ(g().Cube.Looser, PlayerRef::player(1));
}

TEST_F(HeadlessGameTest, AGameEndsWhenAPlayerIsGone) {
  startGame();
  useDriver(7);
  play(kTickLimit, [&] { return seatTurn(black).Number >= 4; });
  setPresent(1, false);
  play(50, [] { return false; });
  expectOneEnd(TurnEndReason::Disconnect, EndReason::Quit);
  EXPECT_EQ(gameEnds()[0].EndState1, EndState::Lost);
  EXPECT_EQ(gameEnds()[0].GameValue, 1);
}

TEST_F(HeadlessGameTest, ExpertModeRunsGameAfterGameAndThePointsAddUp) {
  config.ExpertMode = true;
  startGame();
  useDriver(8);
  driver->offering = {0, 1};  // both double when they may, and take
  driver->undoPercent = 10;
  const int ticksRun = play(4 * kTickLimit, [&] { return gameEnds().size() >= 4; });
  ASSERT_LT(ticksRun, 4 * kTickLimit);
  ASSERT_EQ(gameEnds().size(), 4u);
  int points = 0;
  for (const EventTurnEnded& end : gameEnds()) points += end.GameValue * end.Multiplier;
  EXPECT_EQ(actor(white).ExpertPoints + actor(black).ExpertPoints, points);
  EXPECT_GT(points, 0);
}

TEST_F(HeadlessGameTest, AfterAResetTheStartColoursSeatBeginsAndNoOtherSeatMoves) {
  config.ExpertMode = true;
  startGame();
  useDriver(9);
  play(kTickLimit, [&] { return over(); });
  ASSERT_EQ(g().CurrentTurn.Status, TurnStatus::Resetting);
  // The current turn names one seat, the start colour's.
  const int startColor = g().StartColor;
  const EntityRef starter = startColor == 0 ? white : black;
  EXPECT_EQ(g().CurrentTurn.Entity, starter);
  EXPECT_EQ(g().CurrentTurn.Player, actor(starter).Player);
  EXPECT_EQ(seatTurn(white).Status, TurnStatus::Inactive);
  EXPECT_EQ(seatTurn(black).Status, TurnStatus::Inactive);
  // Shown, the reset leaves the seat turns inactive through the countdown.
  play(3, [] { return false; });
  EXPECT_EQ(g().CurrentTurn.Type, TurnType::Countdown);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Active);
  EXPECT_EQ(seatTurn(white).Status, TurnStatus::Inactive);
  EXPECT_EQ(seatTurn(black).Status, TurnStatus::Inactive);
  play(kTickLimit, [&] { return g().CurrentTurn.Type == TurnType::Play; });
  EXPECT_EQ(g().CurrentTurn.Entity, starter);
  EXPECT_EQ(seatTurn(starter).Status, TurnStatus::Active);
  EXPECT_EQ(seatTurn(starter == white ? black : white).Status, TurnStatus::Inactive);
}

}  // namespace
