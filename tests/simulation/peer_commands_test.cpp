// Commands of a peer are held to the rules before they act: steps must be
// legal single-die moves for the dice not yet used, a take-back must undo
// exactly the last move, the cube may only be offered and answered when the
// rules allow, and nothing replaces a pending offer or reset. Dropped
// commands change nothing, on every peer alike.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

using namespace simtest;
using Flags = std::vector<uint8_t>;

class PeerCommandsTest : public GameFixture {
 protected:
  // The colour (and the player of its seat) on move with the given board
  // and dice, after its roll was shown.
  void toPlay(int color, std::initializer_list<std::pair<int, int>> counts, int die0, int die1,
              std::array<int32_t, 2> home = {0, 0}) {
    subscriptions.clear();
    config.firstroll = false;
    config.startColor = config.currentColor = color;
    startGame();
    toFirstTurn();
    mover = color;
    roll(mover, die0, die1);
    show();
    g().Position.Point = board(counts);
    g().Position.Home = home;
  }
  void whiteToPlay(std::initializer_list<std::pair<int, int>> counts, int die0, int die1,
                   std::array<int32_t, 2> home = {0, 0}) {
    toPlay(0, counts, die0, die1, home);
  }
  // Sends the steps and reports whether they were applied.
  bool applied(std::vector<Move> moves, Flags used, bool undo = false) {
    const auto before = g().Position;
    const int seen = static_cast<int>(log.size());
    steps(mover, std::move(moves), std::move(used), undo);
    const bool moved = g().CurrentTurn.Status == TurnStatus::Moving;
    if (!moved) {
      EXPECT_EQ(g().Position, before);
      EXPECT_EQ(static_cast<int>(log.size()), seen);  // no event either
    }
    if (moved) show();
    return moved;
  }
  int mover = 0;  // the player on move, white's seat 0 or black's seat 1
};

TEST_F(PeerCommandsTest, OnlyLegalStepsForTheFreeDiceTouchTheBoard) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<int, int>> board;
    int die0, die1;
    std::vector<Move> moves;
    Flags used;
    bool legal;
  };
  const std::initializer_list<std::pair<int, int>> open = {{1, 2},  {12, 5}, {17, 3},  {19, 5},
                                                           {6, -5}, {8, -3}, {13, -5}, {24, -2}};
  const Case cases[] = {
      {"one die", open, 6, 1, {Move(12, 18, 0)}, {1, 0, 0, 0}, true},
      {"both dice in two steps", open, 6, 1, {Move(12, 18, 0), Move(18, 19, 0)}, {1, 1, 0, 0}, true},
      {"the flag of the other die", open, 6, 1, {Move(12, 18, 0)}, {0, 1, 0, 0}, false},
      {"no flag for the step", open, 6, 1, {Move(12, 18, 0)}, {0, 0, 0, 0}, false},
      {"two flags for one step", open, 6, 1, {Move(12, 18, 0)}, {1, 1, 0, 0}, false},
      {"a distance of no die", open, 6, 1, {Move(12, 17, 0)}, {1, 0, 0, 0}, false},
      {"both dice in one step", open, 6, 1, {Move(12, 19, 0)}, {1, 1, 0, 0}, false},
      {"onto a made point", open, 6, 1, {Move(12, 13, 0)}, {0, 1, 0, 0}, false},
      {"backwards", open, 6, 1, {Move(19, 18, 0)}, {0, 1, 0, 0}, false},
      {"from a point without a checker", open, 6, 1, {Move(2, 8, 0)}, {1, 0, 0, 0}, false},
      {"the opponent's checker", open, 6, 1, {Move(13, 7, 1)}, {1, 0, 0, 0}, false},
      {"no step", open, 6, 1, {}, {0, 0, 0, 0}, false},
      {"past the bar checker", {{0, 1}, {12, 14}, {6, -15}}, 6, 1, {Move(12, 18, 0)}, {1, 0, 0, 0}, false},
      {"in from the bar", {{0, 1}, {12, 14}, {6, -15}}, 6, 1, {Move(0, 1, 0)}, {0, 1, 0, 0}, true},
      {"bearing off with a checker outside",
       {{12, 1}, {20, 14}, {6, -15}},
       6,
       5,
       {Move(20, 25, 0)},
       {0, 1, 0, 0},
       false},
      {"bearing off exactly", {{20, 1}, {22, 14}, {6, -15}}, 6, 5, {Move(20, 25, 0)}, {0, 1, 0, 0}, true},
      {"bearing off from the rearmost with a larger die",
       {{22, 1}, {23, 14}, {6, -15}},
       6,
       5,
       {Move(22, 25, 0)},
       {1, 0, 0, 0},
       true},
      {"bearing off by overshooting from in front",
       {{20, 1}, {23, 14}, {6, -15}},
       6,
       5,
       {Move(23, 25, 0)},
       {1, 0, 0, 0},
       false},
      // 12->18 leaves the 5 dead (7 and 23 are made) while 2->8 then a 5 plays both.
      {"a play that wastes a die",
       {{2, 1}, {12, 1}, {24, 13}, {7, -2}, {23, -2}, {9, -11}},
       6,
       5,
       {Move(12, 18, 0)},
       {1, 0, 0, 0},
       false},
      {"the other order plays both",
       {{2, 1}, {12, 1}, {24, 13}, {7, -2}, {23, -2}, {9, -11}},
       6,
       5,
       {Move(2, 8, 0), Move(12, 17, 0)},
       {1, 1, 0, 0},
       true},
      // Either die alone, not both (21 is made): the 6 must be played.
      {"the lower die when only one can be played",
       {{10, 1}, {24, 14}, {21, -2}, {6, -13}},
       6,
       5,
       {Move(10, 15, 0)},
       {0, 1, 0, 0},
       false},
      {"the higher die when only one can be played",
       {{10, 1}, {24, 14}, {21, -2}, {6, -13}},
       6,
       5,
       {Move(10, 16, 0)},
       {1, 0, 0, 0},
       true},
  };
  for (const Case& c : cases) {
    whiteToPlay(c.board, c.die0, c.die1);
    EXPECT_EQ(applied(c.moves, c.used), c.legal) << c.name;
    subscriptions.clear();
  }
}

TEST_F(PeerCommandsTest, BearOffsUseAsManyDiceAsTheRollAllows) {
  struct Case {
    const char* name;
    int color;
    std::initializer_list<std::pair<int, int>> board;
    std::array<int32_t, 2> home;
    std::vector<Move> moves;  // dice 6 and 1
    Flags used;
    bool legal;
  };
  // The last checker, a blot on the way; and a rear checker with a blot on
  // the way and a checker in front that the 1 cannot move.
  const std::initializer_list<std::pair<int, int>> lastWhite = {{23, 1}, {24, -1}, {1, -14}};
  const std::initializer_list<std::pair<int, int>> lastBlack = {{2, -1}, {1, 1}, {24, 14}};
  const std::initializer_list<std::pair<int, int>> rearWhite = {{20, 1}, {22, 1}, {21, -1}, {23, -2}, {1, -12}};
  const std::initializer_list<std::pair<int, int>> rearBlack = {{5, -1}, {3, -1}, {4, 1}, {2, 2}, {24, 12}};
  // A checker behind the one that could hit.
  const std::initializer_list<std::pair<int, int>> behindWhite = {{19, 1}, {23, 1}, {24, -1}, {1, -14}};
  const std::initializer_list<std::pair<int, int>> behindBlack = {{6, -1}, {2, -1}, {1, 1}, {24, 14}};
  const Case cases[] = {
      {"white's last checker off with the 6 alone", 0, lastWhite, {14, 0}, {Move(23, 25, 0)}, {1, 0, 0, 0}, false},
      {"white's last checker hits, then off",
       0,
       lastWhite,
       {14, 0},
       {Move(23, 24, 0), Move(24, 25, 0)},
       {1, 1, 0, 0},
       true},
      {"white's hit alone, the 6 to follow", 0, lastWhite, {14, 0}, {Move(23, 24, 0)}, {0, 1, 0, 0}, true},
      {"black's last checker off with the 6 alone", 1, lastBlack, {0, 14}, {Move(2, 0, 1)}, {1, 0, 0, 0}, false},
      {"black's last checker hits, then off",
       1,
       lastBlack,
       {0, 14},
       {Move(2, 1, 1), Move(1, 0, 1)},
       {1, 1, 0, 0},
       true},
      {"white's rear checker off with the 6 alone", 0, rearWhite, {13, 0}, {Move(20, 25, 0)}, {1, 0, 0, 0}, false},
      {"white's rear checker hits, then off",
       0,
       rearWhite,
       {13, 0},
       {Move(20, 21, 0), Move(21, 25, 0)},
       {1, 1, 0, 0},
       true},
      {"black's rear checker off with the 6 alone", 1, rearBlack, {0, 13}, {Move(5, 0, 1)}, {1, 0, 0, 0}, false},
      {"black's rear checker hits, then off",
       1,
       rearBlack,
       {0, 13},
       {Move(5, 4, 1), Move(4, 0, 1)},
       {1, 1, 0, 0},
       true},
      {"white hits, then overshoots past the checker behind",
       0,
       behindWhite,
       {13, 0},
       {Move(23, 24, 0), Move(24, 25, 0)},
       {1, 1, 0, 0},
       false},
      {"white bears off the checker behind and hits",
       0,
       behindWhite,
       {13, 0},
       {Move(19, 25, 0), Move(23, 24, 0)},
       {1, 1, 0, 0},
       true},
      {"black hits, then overshoots past the checker behind",
       1,
       behindBlack,
       {0, 13},
       {Move(2, 1, 1), Move(1, 0, 1)},
       {1, 1, 0, 0},
       false},
      {"black bears off the checker behind and hits",
       1,
       behindBlack,
       {0, 13},
       {Move(6, 0, 1), Move(2, 1, 1)},
       {1, 1, 0, 0},
       true},
      // Only one die can be used, either bears the last checker off: the 6 must.
      {"the last checker off with the lower die",
       0,
       {{24, 1}, {1, -15}},
       {14, 0},
       {Move(24, 25, 0)},
       {0, 1, 0, 0},
       false},
      {"the last checker off with the higher die",
       0,
       {{24, 1}, {1, -15}},
       {14, 0},
       {Move(24, 25, 0)},
       {1, 0, 0, 0},
       true},
  };
  for (const Case& c : cases) {
    toPlay(c.color, c.board, 6, 1, c.home);
    EXPECT_EQ(applied(c.moves, c.used), c.legal) << c.name;
    subscriptions.clear();
  }
}

TEST_F(PeerCommandsTest, ABearOffThatStrandsADieLeavesTheTurnOpen) {
  // The listed 20->25 is legal only through 21: sent as one step with the 6
  // it is refused, and the turn cannot be committed until both dice are used.
  whiteToPlay({{20, 1}, {22, 1}, {21, -1}, {23, -2}, {1, -12}}, 6, 1, {13, 0});
  EXPECT_FALSE(applied({Move(20, 25, 0)}, {1, 0, 0, 0}));
  commit(0);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Active);
  ASSERT_TRUE(applied({Move(20, 21, 0)}, {0, 1, 0, 0}));
  EXPECT_EQ(g().Position.Point[25], -1);  // the blot is hit
  commit(0);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Active);
  ASSERT_TRUE(applied({Move(21, 25, 0)}, {1, 1, 0, 0}));
  EXPECT_EQ(g().Position.Home[0], 14);
  commit(0);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Resolving);
}

// A 6-1 played as 6, 6: the second step frees the used 6 by marking die 0
// unused again, so that a third could play the 6 once more.
TEST_F(PeerCommandsTest, AUsedDieIsNeverMarkedUnusedAgain) {
  const std::initializer_list<std::pair<int, int>> open = {{1, 2},  {12, 5}, {17, 3},  {19, 5},
                                                           {6, -5}, {8, -3}, {13, -5}, {24, -2}};
  whiteToPlay(open, 6, 1);
  ASSERT_TRUE(applied({Move(12, 18, 0)}, {1, 0, 0, 0}));
  EXPECT_FALSE(applied({Move(19, 20, 0)}, {0, 1, 0, 0}));
  EXPECT_FALSE(applied({Move(12, 18, 0)}, {1, 1, 0, 0}));
  EXPECT_EQ(g().Position.DiceUsed, (std::array<uint8_t, 4>{1, 0, 0, 0}));
}

TEST_F(PeerCommandsTest, NoStepsDuringTheOpeningRoll) {
  subscriptions.clear();
  config.firstroll = true;
  config.startColor = config.currentColor = 0;
  startGame();
  toFirstTurn();
  g().Rolled = true;  // as after an opening throw that is not yet settled
  g().Position.Dice = {6, 1, 0, 0};
  ASSERT_TRUE(g().FirstRoll);
  const auto before = g().Position;
  steps(0, {Move(12, 18, 0)}, {1, 0, 0, 0});
  EXPECT_EQ(g().Position, before);
}

TEST_F(PeerCommandsTest, ATakeBackMustUndoExactlyTheLastMove) {
  const std::initializer_list<std::pair<int, int>> blot = {{12, 15}, {18, -1}, {6, -14}};
  struct Case {
    const char* name;
    std::vector<Move> undo;
    Flags used;
    bool exact;
  };
  // The move taken back: 12->18 hitting black's blot, then 18->19.
  const Case cases[] = {
      {"the move and the hit checker", {Move(19, 12, 0), Move(25, 18, 1)}, {0, 0, 0, 0}, true},
      {"step by step", {Move(19, 18, 0), Move(18, 12, 0), Move(25, 18, 1)}, {0, 0, 0, 0}, true},
      {"without the hit checker", {Move(19, 12, 0)}, {0, 0, 0, 0}, false},
      {"the hit checker first", {Move(25, 18, 1), Move(19, 12, 0)}, {0, 0, 0, 0}, true},
      {"keeping a die used", {Move(19, 12, 0), Move(25, 18, 1)}, {1, 0, 0, 0}, false},
      {"to another point", {Move(19, 13, 0), Move(25, 18, 1)}, {0, 0, 0, 0}, false},
      {"forwards", {Move(12, 19, 0)}, {0, 0, 0, 0}, false},
      {"the hit checker from elsewhere", {Move(19, 12, 0), Move(6, 18, 1)}, {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    whiteToPlay(blot, 6, 1);
    const Position start = g().Position;
    ASSERT_TRUE(applied({Move(12, 18, 0), Move(18, 19, 0)}, {1, 1, 0, 0})) << c.name;
    EXPECT_EQ(g().Position.Point[25], -1) << c.name;
    EXPECT_EQ(applied(c.undo, c.used, true), c.exact) << c.name;
    if (c.exact) {
      EXPECT_EQ(g().Position.Point, start.Point) << c.name;
      EXPECT_EQ(g().Position.DiceUsed, start.DiceUsed) << c.name;
      // Nothing is left to take back; the move can be played again.
      EXPECT_FALSE(applied({Move(12, 18, 0)}, {0, 0, 0, 0}, true)) << c.name;
      EXPECT_TRUE(applied({Move(12, 18, 0)}, {1, 0, 0, 0})) << c.name;
    }
    subscriptions.clear();
  }
}

TEST_F(PeerCommandsTest, TakeBacksGoLastMoveFirst) {
  whiteToPlay({{12, 15}, {6, -15}}, 6, 1);
  ASSERT_TRUE(applied({Move(12, 18, 0)}, {1, 0, 0, 0}));
  ASSERT_TRUE(applied({Move(12, 13, 0)}, {1, 1, 0, 0}));
  EXPECT_FALSE(applied({Move(18, 12, 0)}, {0, 1, 0, 0}, true));  // not the last move
  EXPECT_TRUE(applied({Move(13, 12, 0)}, {1, 0, 0, 0}, true));
  EXPECT_TRUE(applied({Move(18, 12, 0)}, {0, 0, 0, 0}, true));
  EXPECT_EQ(g().Position.Point[12], 15);
}

TEST_F(PeerCommandsTest, ACommitNeedsTheRollAndNoPlayableDieLeft) {
  whiteToPlay({{12, 15}, {6, -15}}, 6, 1);
  commit(0);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Active);  // both dice still playable
  ASSERT_TRUE(applied({Move(12, 18, 0)}, {1, 0, 0, 0}));
  commit(0);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Active);
  ASSERT_TRUE(applied({Move(12, 13, 0)}, {1, 1, 0, 0}));
  commit(0);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Resolving);

  // A die that cannot be played does not hold the commit back.
  whiteToPlay({{12, 1}, {13, 14}, {17, -2}, {18, -2}, {19, -2}, {6, -9}}, 6, 5);
  commit(0);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Resolving);
}

TEST_F(PeerCommandsTest, RollsOncePerTurnAndNotWhileAnOfferOrResetIsPending) {
  whiteToPlay({{12, 15}, {6, -15}}, 6, 1);
  const auto dice = g().CurrentTurn.Roll;
  roll(0);
  EXPECT_EQ(g().CurrentTurn.Roll.dice, dice.dice);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Active);

  // A reset being shown (the devices have not reported it yet).
  g().CurrentTurn.Status = TurnStatus::Resetting;
  g().ResetGame = true;
  g().Rolled = false;
  actor(white).Working = actor(black).Working = true;
  roll(0);
  commit(0);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Resetting);
  EXPECT_TRUE(g().ResetGame);
}

TEST_F(PeerCommandsTest, TheCubeIsOfferedAndAnsweredOnlyWhenTheRulesAllow) {
  struct Case {
    const char* name;
    std::function<void(_globals_&)> arrange;
    int sender;
    bool admitted;
    int colour = -1;  // the colour the offer names; -1: the sender's
  };
  const Case cases[] = {
      {"centred, before the roll", [](_globals_&) {}, 0, true},
      {"by the player not on turn", [](_globals_&) {}, 1, false},
      {"owned by the offerer", [](_globals_& g) { g.Cube.Color = 0; }, 0, true},
      {"owned by the opponent", [](_globals_& g) { g.Cube.Color = 1; }, 0, false},
      {"not in play", [](_globals_& g) { g.Cube.Doubling = false; }, 0, false},
      {"the Crawford game", [](_globals_& g) { g.Cube.Crawford = 1; }, 0, false},
      {"at 32", [](_globals_& g) { g.Cube.Multiplier = 32; }, 0, true},
      {"at 64", [](_globals_& g) { g.Cube.Multiplier = 64; }, 0, false},
      {"after the roll", [](_globals_& g) { g.Rolled = true; }, 0, false},
      {"in a countdown", [](_globals_& g) { g.CurrentTurn.Type = TurnType::Countdown; }, 0, false},
      {"on behalf of the other colour", [](_globals_&) {}, 0, false, 1},
  };
  for (const Case& c : cases) {
    config.firstroll = false;
    config.startColor = config.currentColor = 0;
    startGame();
    toFirstTurn();
    c.arrange(g());
    sendCommand(c.sender, CubeCommand{{c.colour >= 0 ? c.colour : c.sender == 0 ? 0 : 1, true, false}});
    tick();
    EXPECT_EQ(g().CurrentTurn.Status == TurnStatus::Request, c.admitted) << c.name;
    subscriptions.clear();
  }
}

TEST_F(PeerCommandsTest, AnOfferWithNobodyToAskIsRefused) {
  config.firstroll = false;
  config.startColor = config.currentColor = 0;
  startGame();
  toFirstTurn();
  ASSERT_TRUE(frame().destroy(black));  // the opponent's seat is gone
  sendCommand(0, CubeCommand{{0, true, false}});
  tick();
  EXPECT_NE(g().CurrentTurn.Status, TurnStatus::Request);
  EXPECT_EQ(g().Cube.WaitingForColor, -1);
}

TEST_F(PeerCommandsTest, OnlyTheAskedSeatAnswersAPendingOfferOnce) {
  config.firstroll = false;
  config.startColor = config.currentColor = 0;
  startGame();
  toFirstTurn();
  // A take with no offer pending doubles nothing and hands the cube to no one.
  sendCommand(1, CubeCommand{{1, false, true}});
  tick();
  EXPECT_EQ(g().Cube.Multiplier, 1);
  EXPECT_EQ(g().Cube.Color, -1);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Active);

  sendCommand(0, CubeCommand{{0, true, false}});
  tick();
  sendCommand(0, CubeCommand{{0, false, true}});  // the offerer cannot take its own offer
  tick();
  EXPECT_EQ(g().Cube.Decision, -1);
  sendCommand(1, CubeCommand{{1, false, true}});
  tick();
  sendCommand(1, CubeCommand{{1, false, true}});  // a second take is stray
  tick();
  EXPECT_EQ(g().Cube.Multiplier, 2);
  EXPECT_EQ(g().Cube.Color, 1);
  sendCommand(1, CubeCommand{{1, false, false}});  // and so is a refusal now
  tick();
  EXPECT_FALSE(g().GameOver);
  show();
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Active);
}

}  // namespace
