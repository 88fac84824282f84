// Seating: a seat per arriving start record, once per player; computer seats
// for the player numbers left once the fill-room cooldown has passed; the
// filled table announced once; a late human gets no say over a computer seat.
#include "simulation/setup_system.h"

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

using namespace simtest;

class SeatingTest : public RunnerFixture {};

TEST_F(SeatingTest, OfflineTheLocalPlayerSitsFirstAndTheComputerTakesTheOtherSeat) {
  RuntimeConfig config = computerMatch();
  startMatch(config, {{0, humanRecord(0, 1)}});  // the human plays black
  runner.runTicks(1);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(setupComplete, 1);
  const Actor* human = seatOf(0);
  const Actor* computer = seatOf(1);
  ASSERT_TRUE(human && computer);
  EXPECT_FALSE(human->IsBot);
  EXPECT_EQ(human->id, 0);
  EXPECT_EQ(human->Color, 1);
  EXPECT_TRUE(human->Working);  // until its device's first report
  EXPECT_TRUE(human->Active);
  EXPECT_TRUE(computer->IsBot);
  EXPECT_EQ(computer->id, 1);
  EXPECT_EQ(computer->Color, 0);
  EXPECT_FALSE(computer->Working);
  EXPECT_EQ(computer->BotWait, EditorAssets::kBotFirstWait);
  EXPECT_TRUE(g().FilledRoom);
  for (const auto& [entity, fields] : frame().each<RollFields>()) {
    EXPECT_EQ(fields.Turn.Entity, entity);
    EXPECT_EQ(fields.Turn.Status, TurnStatus::Inactive);
  }
  runner.runTicks(50);
  EXPECT_EQ(setupComplete, 1);
  EXPECT_EQ(created.size(), 2u);
}

TEST_F(SeatingTest, APlayersStartRecordSeatsItOnce) {
  startMatch(computerMatch(), {{0, humanRecord(0, 0)}});
  ASSERT_TRUE(runner.sendPlayerData(0, humanRecord(1, 1)));  // sent again
  runner.runTicks(3);
  EXPECT_EQ(frame().count<Actor>(), 2);
  EXPECT_FALSE(seatOf(0)->IsBot);
  EXPECT_EQ(seatOf(0)->id, 0);
  EXPECT_TRUE(seatOf(1)->IsBot);
}

TEST_F(SeatingTest, HotSeatBothPlayersAreHuman) {
  startMatch(computerMatch(), {{0, humanRecord(0, 0)}, {1, humanRecord(1, 1)}});
  runner.runTicks(1);
  ASSERT_EQ(frame().count<Actor>(), 2);
  EXPECT_FALSE(seatOf(0)->IsBot);
  EXPECT_FALSE(seatOf(1)->IsBot);
  EXPECT_EQ(seatOf(1)->Color, 1);
  EXPECT_EQ(setupComplete, 1);
}

RuntimeConfig onlineMatch() {
  RuntimeConfig config = computerMatch();
  config.OnlineGame = true;
  config.FillRoomCooldown = FP::fromInt(2);
  config.color0 = 1;
  config.color1 = 0;
  return config;
}

TEST_F(SeatingTest, OnlineAComputerTakesTheSeatOfAnAbsentPlayerAfterTheCooldown) {
  // The record says seat 5 and colour 0: online the player number decides.
  startMatch(onlineMatch(), {{0, humanRecord(5, 0)}});
  runner.setPlayerPresent(1, false);  // nobody holds the room's second place
  runner.runTicks(120);               // 2 s at 60 ticks a second is 121 ticks
  EXPECT_EQ(setupComplete, 0);
  EXPECT_EQ(frame().count<Actor>(), 1);
  runner.runTicks(1);
  EXPECT_EQ(setupComplete, 1);
  ASSERT_EQ(frame().count<Actor>(), 2);
  EXPECT_EQ(seatOf(0)->id, 0);
  EXPECT_EQ(seatOf(0)->Color, 1);  // color0
  EXPECT_TRUE(seatOf(1)->IsBot);
  EXPECT_EQ(seatOf(1)->Color, 0);  // color1
}

TEST_F(SeatingTest, OnlineTwoHumansInTimeGetNoComputer) {
  startMatch(onlineMatch(), {{0, humanRecord(0, 0)}, {1, humanRecord(1, 1)}});
  runner.runTicks(200);
  EXPECT_EQ(setupComplete, 1);
  ASSERT_EQ(frame().count<Actor>(), 2);
  EXPECT_FALSE(seatOf(0)->IsBot);
  EXPECT_FALSE(seatOf(1)->IsBot);
  EXPECT_EQ(seatOf(1)->Color, 0);
}

// A peer whose table loads slowly sends its record late (at 90 % of the
// scene): while the relay shows it present its seat waits 15 s for it.
TEST_F(SeatingTest, OnlineAPlayerWhoIsThereWithoutARecordGetsFifteenSecondsBeforeAComputerSits) {
  struct Case {
    const char* name;
    int recordAtTick;  // -1: never
    bool bot;
  };
  const Case cases[] = {{"the record at 10 s", 600, false}, {"no record", -1, true}};
  for (const Case& c : cases) {
    runner.stop();
    created.clear();
    setupComplete = 0;
    startMatch(onlineMatch(), {{0, humanRecord(0, 0)}});
    if (c.recordAtTick >= 0) {
      runner.runTicks(c.recordAtTick);
      ASSERT_TRUE(runner.sendPlayerData(1, humanRecord(1, 1))) << c.name;
    }
    runner.runTicks(899 - std::max(c.recordAtTick, 0));
    EXPECT_EQ(frame().count<Actor>(), c.bot ? 1 : 2) << c.name << ": nobody takes the seat before 15 s";
    EXPECT_EQ(setupComplete, c.bot ? 0 : 1) << c.name;
    runner.runTicks(3);
    ASSERT_EQ(frame().count<Actor>(), 2) << c.name;
    EXPECT_EQ(seatOf(1)->IsBot, c.bot) << c.name;
    EXPECT_EQ(setupComplete, 1) << c.name;
  }
}

TEST_F(SeatingTest, AHumanArrivingAfterTheComputerTookTheNumberCannotPlayItsSeat) {
  RuntimeConfig config = onlineMatch();
  config.startColor = config.currentColor = 0;  // the computer (player 1, white) opens
  startMatch(config, {{0, humanRecord(0, 0)}});
  runner.setPlayerPresent(1, false);
  runner.runTicks(121);
  ASSERT_TRUE(seatOf(1)->IsBot);
  // Player 1 turns up late: its record seats nobody.
  runner.setPlayerPresent(1, true);
  ASSERT_TRUE(runner.sendPlayerData(1, humanRecord(1, 1)));
  runner.runTicks(40);  // and the countdown gives the computer's seat its turn
  EXPECT_EQ(frame().count<Actor>(), 2);
  EXPECT_TRUE(seatOf(1)->IsBot);
  ASSERT_EQ(g().CurrentTurn.Player, PlayerRef::player(1));
  ASSERT_EQ(g().CurrentTurn.Status, TurnStatus::Active);
  // The human on player 0 has not reported its set-up, so the computer waits;
  // player 1's roll, offer and report for player 0's seat act on nothing.
  EntityRef humanSeat;
  for (const auto& [entity, actor] : frame().each<Actor>())
    if (!actor.IsBot) humanSeat = entity;
  runner.sendCommand(1, *EncodeCommand(PlayCommand{{1, {6, 6}}}));
  runner.sendCommand(1, *EncodeCommand(CubeCommand{{0, true, false}}));
  runner.sendCommand(1, *EncodeCommand(StatusCommand{{humanSeat, false}}));
  runner.runTicks(3);
  EXPECT_FALSE(g().Rolled);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Active);
  EXPECT_TRUE(seatOf(0)->Working);
}

}  // namespace
