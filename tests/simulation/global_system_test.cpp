/*
 * Checks how the start record in config becomes the global state of a match, first at start-up and
 * then again for a rematch. GlobalSystem runs alone for this, so no other system changes the turn
 * or the board behind the checks. The remaining tests start without systems and call the lookups
 * directly: seats by colour, turn configurations through the record, and seats made from
 * prototypes. A test that needs a different record changes config before it starts the simulation.
 */
#include "simulation/global_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/lockstep/random_source.h"
#include "sim_fixture.h"
#include "simulation/config_assets_helper.h"
#include "simulation/play_system.h"

namespace {

using namespace simtest;

class GlobalSystemTest : public SimFixture {
 protected:
  void startWithGlobalSystem() {
    Systems systems;
    systems.push_back(std::make_unique<GlobalSystem>());
    start(std::move(systems));
  }
  _globals_& g() { return frame().global(); }
};

TEST_F(GlobalSystemTest, ANewMatchTakesTheStartRecord) {
  config.Forced0 = 3;
  config.Forced1 = 5;
  config.MaxTime = 2400;
  config.ExpertMode = true;
  config.dice = std::vector<int32_t>{2, 4, 0, 0};
  startWithGlobalSystem();  // the start-up hook
  // Colour 0 is white, so a cube without a decision, an asked colour or an owner needs -1 to say
  // so.
  EXPECT_EQ(g().Cube.Decision, -1);
  EXPECT_EQ(g().Cube.WaitingForColor, -1);
  EXPECT_EQ(g().Cube.Multiplier, 1);
  EXPECT_EQ(g().Cube.Color, -1);
  EXPECT_TRUE(g().Cube.Doubling);
  EXPECT_EQ(g().Cube.Looser, PlayerRef::player(0));
  // The one configured time fills both the limit and the time left for the turn.
  EXPECT_EQ(g().TurnTime, 2400);
  EXPECT_EQ(g().MaxTime, 2400);
  EXPECT_EQ(g().CurrentTurn.Roll.sample, 1);
  EXPECT_EQ(g().CurrentTurn.Ticks, 0);
  EXPECT_FALSE(g().CurrentTurn.Working);
  EXPECT_EQ(g().StartColor, 1);
  EXPECT_EQ(g().Position.CurrentColor, 1);
  // White's counts are 2 + 5 + 3 + 5 and black's 5 + 3 + 5 + 2, fifteen each, with nothing on
  // points 0 and 25.
  EXPECT_EQ(g().Position.Point, (std::array<int32_t, 26>{0,  2, 0, 0, 0, 0, -5, 0, -3, 0, 0, 0,  5,
                                                         -5, 0, 0, 0, 3, 0, 5,  0, 0,  0, 0, -2, 0}));
  EXPECT_EQ(g().Position.Dice, (std::array<int32_t, 4>{2, 4, 0, 0}));
  EXPECT_TRUE(g().Position.Moves.empty());
  // The list of moves starts empty but already has room for eight.
  EXPECT_GE(g().Position.Moves.capacity(), 8u);
  EXPECT_EQ(g().Forced0, 3);
  EXPECT_EQ(g().Forced1, 5);
  EXPECT_TRUE(g().FirstRoll);
  EXPECT_TRUE(g().StartOfGame);
  EXPECT_TRUE(g().ExpertMode);
  EXPECT_FALSE(g().FilledRoom);
  EXPECT_FALSE(g().SetupComplete);
  EXPECT_EQ(g().EndReason, EndReason::Normal);
}

TEST_F(GlobalSystemTest, ReadsOnlyTheLeadingEntriesOfTheArrays) {
  // Forty entries for a board of 26 points: the copy must stop at index 25 and not run past the
  // fixed array.
  config.point = std::vector<int32_t>(40, 7);
  config.home = std::vector<int32_t>{15};  // shorter than the board: the rest reads as 0
  // A missing array reads as zeros, just like the missing tail of a short one.
  config.dice.reset();
  config.diceUsed = std::vector<uint8_t>{1, 1, 1, 1, 1, 1};
  startWithGlobalSystem();
  EXPECT_EQ(g().Position.Point[25], 7);
  EXPECT_EQ(g().Position.Home, (std::array<int32_t, 2>{15, 0}));
  EXPECT_EQ(g().Position.Dice, (std::array<int32_t, 4>{}));
  EXPECT_EQ(g().Position.DiceUsed, (std::array<uint8_t, 4>{1, 1, 1, 1}));
}

TEST_F(GlobalSystemTest, ARematchDrawsTheStartColourAndGivesTheTurnToThatSeat) {
  config.ExpertMode = true;
  startWithGlobalSystem();
  EntityRef white = addSeat(0, 0, false);
  EntityRef black = addSeat(1, 1, true);
  frame().get<Actor>(white)->ExpertPoints = 4;
  frame().get<Actor>(black)->ExpertPoints = 2;
  // The turn starts on black's seat, so a draw of white has to move both the entity and the
  // player.
  g().CurrentTurn.Entity = black;
  g().CurrentTurn.Player = PlayerRef::player(1);
  g().GameOver = true;
  g().FilledRoom = true;
  g().Cube.Multiplier = 8;
  // An empty board and a cube at 8 stand for a played game; both must be back at their start
  // values afterwards.
  g().Position.Point.fill(0);

  std::vector<int> colours;
  for (int round = 0; round < 40; ++round) {
    // A copy of the generator foretells the draw without moving the frame's own, so it has to be
    // taken before the call. A draw of 50 gives white (0), one of 51 gives black (1).
    platform::lockstep::RandomSource expected = frame().random();
    int colour = expected.random2(1, 100) > 50 ? 1 : 0;
    // The flag marks a rematch: the start colour is drawn instead of being taken from the record,
    // and the turn goes to the seat of that colour.
    GlobalSystem::InitGlobals(frame(), true);
    ASSERT_EQ(g().StartColor, colour);
    EXPECT_EQ(g().Position.CurrentColor, colour);
    EXPECT_EQ(g().CurrentTurn.Entity, colour == 0 ? white : black);
    EXPECT_EQ(g().CurrentTurn.Player, PlayerRef::player(colour));
    colours.push_back(colour);
  }
  // Both colours must have come up in the forty rounds, otherwise the seat check above would have
  // proved only one of them.
  EXPECT_NE(std::count(colours.begin(), colours.end(), 0), 0);
  EXPECT_NE(std::count(colours.begin(), colours.end(), 1), 0);
  // Seats, their points and the filled room outlast a rematch; the game's own state, such as
  // GameOver and the cube, does not.
  EXPECT_EQ(frame().get<Actor>(white)->ExpertPoints, 4);
  EXPECT_EQ(frame().get<Actor>(black)->ExpertPoints, 2);
  EXPECT_TRUE(g().FilledRoom);
  EXPECT_FALSE(g().GameOver);
  EXPECT_EQ(g().Cube.Multiplier, 1);
  EXPECT_EQ(g().Position.Point[1], 2);  // the start record's position again
}

TEST_F(GlobalSystemTest, SeatsAreFoundByColourInStorageOrder) {
  start();
  EntityRef first = addSeat(0, 1, false);
  // A second seat of the same colour, so that the lookup has to choose; the one added first wins.
  addSeat(1, 1, true);
  EntityRef found;
  Actor* actor = PlaySystem::GetActorByColor(frame(), 1, &found);
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(found, first);
  EXPECT_EQ(actor->id, 0);
  // The variable still holds the seat found before, so the check after this shows that a failed
  // lookup clears it.
  EXPECT_EQ(PlaySystem::GetActorByColor(frame(), 0, &found), nullptr);
  EXPECT_TRUE(found.isNone());
}

TEST_F(GlobalSystemTest, TurnConfigurationsAreFoundThroughTheStartRecord) {
  start();
  const TurnConfig* countdown = ConfigAssetsHelper::GetStartCountdownConfig(frame());
  const TurnConfig* play = ConfigAssetsHelper::GetPlayTurnConfig(frame());
  ASSERT_NE(countdown, nullptr);
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(countdown->UsesTimer);
  EXPECT_FALSE(countdown->PlayCounter);
  EXPECT_GT(countdown->TurnDurationInTicks, 0);
  EXPECT_TRUE(play->PlayCounter);
  EXPECT_EQ(ConfigAssetsHelper::PlayTurnConfigRef(frame()), EditorAssets::PlayTurnConfig);

  config.ConfigAssets = AssetRefOf<ConfigAssets>{12345};  // names nothing
  // The changed record only counts from a new start. An unknown reference then gives a null
  // configuration and an empty reference, which callers have to expect.
  start();
  EXPECT_EQ(ConfigAssetsHelper::GetStartCountdownConfig(frame()), nullptr);
  EXPECT_TRUE(ConfigAssetsHelper::StartCountdownConfigRef(frame()).isNone());
}

TEST_F(GlobalSystemTest, TheProjectPrototypesMakeHumanAndBotSeats) {
  start();
  EntityRef human = frame().createFrom(EditorAssets::HumanPrototype);
  EntityRef bot = frame().createFrom(config.BotPrototypeRef);
  ASSERT_TRUE(frame().has<Actor>(human) && frame().has<RollFields>(human));
  ASSERT_TRUE(frame().has<Actor>(bot) && frame().has<RollFields>(bot));
  // A human seat is created working, since its table still has to report; a computer seat is not,
  // so the handshake has nothing to wait for there.
  EXPECT_TRUE(frame().get<Actor>(human)->Working);
  EXPECT_FALSE(frame().get<Actor>(human)->IsBot);
  EXPECT_TRUE(frame().get<Actor>(bot)->IsBot);
  EXPECT_FALSE(frame().get<Actor>(bot)->Working);
  EXPECT_GT(frame().get<Actor>(bot)->BotWait, FP{});
  EXPECT_EQ(frame().get<RollFields>(bot)->Turn.Status, TurnStatus::Inactive);
  EXPECT_EQ(frame().get<RollFields>(bot)->Turn.ConfigRef, EditorAssets::PlayTurnConfig);
  EXPECT_EQ(simulation->ticksPerSecond(), 60);
}

}  // namespace
