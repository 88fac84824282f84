/*
 * Calls the engine's rules directly on a frame set up by hand and reads the result back from the
 * globals and the seats. The tests cover how a game ends and what it is worth, when a cube
 * decision draws a random number, and how a position travels from the frame to the table engine
 * and on into a start record. No tick runs in between, so a changed value comes from the call just
 * made.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine_fixture.h"
#include "sim_fixture.h"
#include "simulation/components.h"
#include "simulation/engine_rules.h"
#include "simulation/game.h"
#include "simulation/table_engine_bridge.h"

namespace {

constexpr int W = 0, B = 1;

// A match frame with no systems running: a board and seats to put in.
class FrameRules : public simtest::SimFixture {
 protected:
  // The points of a game are multiplied by the cube, and no system runs here to give it its
  // starting value of 1.
  void SetUp() override {
    start();
    frame().global().Cube.Multiplier = 1;
  }

  sim::EntityRef addSeat(int player, int color) { return SimFixture::addSeat(player, color, false); }
  sim::Actor& actor(sim::EntityRef seat) { return *frame().get<sim::Actor>(seat); }

  // Positive counts are white's checkers, negative ones black's. Checkers left out count as borne
  // off: {{20, -15}} holds no white ones, so white has finished.
  void setBoard(std::initializer_list<std::pair<int, int>> counts, int colorOnRoll) {
    frame().global().Position = testing_board::boardRecord(testing_board::points(counts), colorOnRoll);
  }
};

TEST_F(FrameRules, BorneOffGameEndsWithValueAndExpertPointsInTheFrame) {
  const sim::EntityRef white = addSeat(0, W), black = addSeat(1, B);
  frame().global().ExpertMode = true;
  frame().global().Cube.Multiplier = 4;
  setBoard({{20, -15}}, W);  // white is off; black never left white's home board
  sim::Engine::CheckGameOver(frame());
  const sim::_globals_& g = frame().global();
  EXPECT_TRUE(g.GameOver);
  EXPECT_EQ(g.EndReason, sim::EndReason::Normal);
  EXPECT_EQ(g.GameValue, 3);
  EXPECT_EQ(actor(white).EndState, sim::EndState::Win);
  EXPECT_EQ(actor(black).EndState, sim::EndState::Lost);
  // Game value 3 times the cube at 4 gives the winner 12; the loser's points stay as they were.
  EXPECT_EQ(actor(white).ExpertPoints, 12);
  EXPECT_EQ(actor(black).ExpertPoints, 0);
}

TEST_F(FrameRules, DeclinedDoubleEndsTheGameForTheDecliner) {
  const sim::EntityRef white = addSeat(0, W), black = addSeat(1, B);
  setBoard({{1, 15}, {24, -15}}, B);
  sim::Engine::SetGameOver(frame(), sim::PlayerRef::player(1), sim::EndReason::GivenUp);
  EXPECT_TRUE(frame().global().GameOver);
  EXPECT_EQ(frame().global().EndReason, sim::EndReason::GivenUp);
  // A declined double counts 1 whatever the board; the same board played out is worth 3, as the
  // last check shows.
  EXPECT_EQ(frame().global().GameValue, 1);
  EXPECT_EQ(actor(white).EndState, sim::EndState::Win);
  EXPECT_EQ(actor(black).EndState, sim::EndState::Lost);

  // The colour passed is the winner's, and the call overwrites the end states set above.
  sim::Engine::SetEndStates(frame(), B);
  EXPECT_EQ(actor(white).EndState, sim::EndState::Lost);
  EXPECT_EQ(actor(black).EndState, sim::EndState::Win);
  EXPECT_EQ(sim::Engine::GetGameValue(frame(), B, sim::EndReason::Normal), 3);
}

TEST_F(FrameRules, OnlyAnUncertainTakeDrawsFromTheFrame) {
  addSeat(0, W);
  addSeat(1, B);
  // White 90 pips against black's 71 on roll (64): ratio 2.6 needs a draw.
  setBoard({{13, 7}, {24, 6}, {1, -1}, {7, -5}, {5, -7}}, B);
  // Comparing the generator's state shows whether a number was drawn. The call that must not draw
  // comes first, because the second one moves the state on.
  const uint64_t before = frame().random().state();
  sim::Engine::DecideCubeRequest(frame(), W, false);
  EXPECT_EQ(frame().random().state(), before);
  sim::Engine::DecideCubeRequest(frame(), W, true);
  EXPECT_NE(frame().random().state(), before);
}

TEST_F(FrameRules, TableEngineMirrorsTheFrameAndWritesTheStartRecord) {
  setBoard({{0, 1}, {19, 11}, {25, -1}, {6, -14}}, B);
  frame().global().Position.Dice = {5, 5, 5, 5};
  frame().global().Position.Pasch = true;
  Engine engine;
  sim::SetPosition(engine, frame());
  EXPECT_EQ(engine.P->point[19], 11);
  EXPECT_EQ(engine.P->dice, (std::array<int, 4>{5, 5, 5, 5}));
  EXPECT_EQ(Engine::currentColor, B);

  sim::RuntimeConfig config;
  config.point.reset();
  // One array is missing and the other has seven entries; the copy has to create the first and
  // replace the second.
  config.home.emplace(7);
  sim::CopyPositionTo(engine, config, nullptr);
  ASSERT_TRUE(config.point && config.home && config.dice && config.diceUsed);
  EXPECT_EQ(config.point->size(), 26u);
  // Points 0 and 25 count as on the board: white has 1 + 11 = 12, so 3 are off, and black has 1 +
  // 14 = 15, so none are.
  EXPECT_EQ(*config.home, (std::vector<int32_t>{3, 0}));
  EXPECT_EQ((*config.point)[25], -1);
  EXPECT_EQ(config.currentColor, B);
  // The colour is static and outlives this engine, so it is put back for the tests that follow.
  Engine::currentColor = W;
}

}  // namespace
