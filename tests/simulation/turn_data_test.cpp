/*
 * Pins down how a turn record changes and which events that raises. The fixture starts a match,
 * records the turn events and works on the frame's own CurrentTurn; delivered() hands out the
 * texts gathered since its last call, so each check covers only the calls just before it.
 * SetStatus and Reset write the fields with or without the frame, but raise events only when given
 * it. AccumulateStats needs no match and is tested on two loose records.
 */
#include "simulation/turn_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_fixture.h"

namespace {

using namespace simtest;
using Texts = std::vector<std::string>;

class TurnDataTest : public SimFixture {
 protected:
  void SetUp() override {
    start();
    recordTurnEvents();
  }
  TurnData& turn() { return frame().global().CurrentTurn; }
  const AssetRefOf<TurnConfig> countdown = EditorAssets::StartCountdownConfig;
  const AssetRefOf<TurnConfig> play = EditorAssets::PlayTurnConfig;
};

TEST_F(TurnDataTest, SetStatusRaisesOnlyOnChange) {
  turn().SetStatus(TurnStatus::Inactive, &frame());
  EXPECT_TRUE(delivered().empty());
  turn().SetStatus(TurnStatus::Rolling, &frame());
  turn().SetStatus(TurnStatus::Active, &frame());
  // Reaching Active raises a second event after the status change; Rolling raises only the change.
  EXPECT_EQ(delivered(), (Texts{"StatusChanged Play/Rolling from Inactive", "StatusChanged Play/Active from Rolling",
                                "Activated Play/Active"}));
  turn().SetStatus(TurnStatus::Moving);  // without the frame: silently
  EXPECT_EQ(turn().Status, TurnStatus::Moving);
  EXPECT_TRUE(delivered().empty());
}

TEST_F(TurnDataTest, ResetDataRaisesTypeThenStatusThenTimer) {
  EntityRef seat = addSeat(0, 0, false);
  turn().Ticks = 90;
  turn().Number = 4;
  turn().Roll = Roll{{3, 5}, 7};
  turn().Reset(countdown, TurnType::Countdown, TurnStatus::Active, &frame());
  // The first text already reads Countdown/Active, so type and status are both written before the
  // first event goes out.
  EXPECT_EQ(delivered(),
            (Texts{"TypeChanged Countdown/Active from Play", "StatusChanged Countdown/Active from Inactive",
                   "Activated Countdown/Active", "TimerReset Countdown/Active"}));
  EXPECT_EQ(turn().Ticks, 0);
  EXPECT_EQ(turn().Number, 4);  // Number and Roll keep their values
  EXPECT_EQ(turn().Roll.dice[1], 5);
  EXPECT_EQ(turn().ConfigRef, countdown);

  // Same type and status: only the timer reset.
  turn().Reset(play, TurnType::Countdown, TurnStatus::Active, seat, PlayerRef::player(0), &frame());
  EXPECT_EQ(delivered(), (Texts{"TimerReset Countdown/Active"}));
  EXPECT_EQ(turn().Entity, seat);
  EXPECT_EQ(turn().Player, PlayerRef::player(0));
  EXPECT_EQ(turn().ConfigRef, play);
}

TEST_F(TurnDataTest, ResetTakesOnlyWhatIsNotNone) {
  EntityRef seat = addSeat(1, 1, true);
  turn().Reset(play, TurnType::Play, TurnStatus::Active, seat, PlayerRef::player(1));
  // An empty reference leaves the configuration alone, and this overload leaves entity and player;
  // type and status are taken as given.
  turn().Reset(AssetRefOf<TurnConfig>{}, TurnType::Countdown, TurnStatus::Resetting);
  EXPECT_EQ(turn().Entity, seat);
  EXPECT_EQ(turn().Player, PlayerRef::player(1));
  EXPECT_EQ(turn().ConfigRef, play);
  EXPECT_EQ(turn().Type, TurnType::Countdown);

  turn().Ticks = 12;
  EntityRef other = addSeat(0, 0, false);
  turn().Reset(other, PlayerRef::none(), &frame());  // keeps type, status, configuration and player
  // Only this Reset had the frame: the two above changed type and status without raising anything.
  EXPECT_EQ(delivered(), (Texts{"TimerReset Countdown/Resetting"}));
  EXPECT_EQ(turn().Entity, other);
  EXPECT_EQ(turn().Player, PlayerRef::player(1));
  EXPECT_EQ(turn().Status, TurnStatus::Resetting);
  EXPECT_EQ(turn().Ticks, 0);
}

TEST_F(TurnDataTest, EventsCarryTheRecordAsRaised) {
  std::vector<TurnData> seen;
  subscriptions.push_back(bus.subscribe<EventTurnStatusChanged>([&](const auto& e) { seen.push_back(e.Turn); }));
  turn().Ticks = 3;
  turn().SetStatus(TurnStatus::Rolling, &frame());
  turn().Ticks = 8;
  turn().SetStatus(TurnStatus::Moving, &frame());
  // Called for its effect: seen is read only after the events have been handed over. Ticks is 8 by
  // then, yet the first event still carries 3.
  delivered();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Ticks, 3);
  EXPECT_EQ(seen[1].Ticks, 8);
}

TEST(TurnDataStats, AccumulateStatsCountsATurnAndItsTicks) {
  TurnData seat;
  seat.Number = 2;
  seat.Ticks = 100;
  TurnData current;
  current.Ticks = 45;
  seat.AccumulateStats(current);
  // One call adds one turn to the count and the other record's ticks to the sum: 2 + 1 and 100 +
  // 45.
  EXPECT_EQ(seat.Number, 3);
  EXPECT_EQ(seat.Ticks, 145);
}

}  // namespace
