// The turn machine, row by row of its state table: what each trigger does in
// each state and where the match goes next; then the roll, the steps on the
// board, the clock, and the ends of a game.
#include "simulation/turn_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "game_fixture.h"

namespace {

using namespace simtest;
using S = TurnStatus;

// Players and colours share numbers here: 0 is white, whose checkers count positive and move up
// the points, 1 is black, whose checkers count negative and move down. The helpers build on one
// another, from black's opening roll to white's turn to white's offer, and none of them starts a
// game, so startGame() has to come first.
class TurnMachineTest : public GameFixture {
 protected:
  // Black (the start colour) has thrown 6-2 (shown 2-6) and is on move.
  void toBlackPlaying() {
    toFirstTurn();
    roll(1, 6, 2);
    // A roll waits in Rolling until both seats have reported it as shown; show() makes those
    // reports and so brings the turn to Active.
    show();
  }
  // ...and has played 13->7 and 13->11 and committed; the commit is shown.
  void toWhitesTurn() {
    toBlackPlaying();
    // The marks follow the dice as shown, 2 then 6: 13 to 7 spends the six in slot 1, 13 to 11 the
    // two in slot 0. Each command carries the marks of the whole turn so far, which is why the
    // second one sends 1, 1.
    steps(1, {Move(13, 7, 1)}, {0, 1, 0, 0});
    show();
    steps(1, {Move(13, 11, 1)}, {1, 1, 0, 0});
    show();
    commit(1);
    show();
    // A shown commit leads to the countdown, not straight to white's turn. The countdown takes
    // about 30 ticks; the cap of 40 keeps a stuck machine from looping for ever and lets the test
    // fail on the state instead.
    for (int i = 0; i < 40 && g().CurrentTurn.Type != TurnType::Play; ++i) tick();
  }
  // White offers before its first roll; black is asked.
  void toOfferToBlack() {
    toWhitesTurn();
    // The fields are the sender's colour, whether it offers, and whether it accepts: 0, true,
    // false is white's offer, 1, false, true black's yes and 1, false, false its no.
    sendCommand(0, CubeCommand{{0, true, false}});
    tick();
  }
  void expectTurn(TurnType type, S status, const char* row) {
    EXPECT_EQ(g().CurrentTurn.Type, type) << row;
    EXPECT_EQ(g().CurrentTurn.Status, status) << row;
  }
};

// The state table as data: each row brings a fresh game to its state, fires
// its trigger, and names the state the turn is in afterwards and a mark of
// the row's action. The tests after this one look at each row closely.
TEST_F(TurnMachineTest, TheStateTableRowByRow) {
  using T = TurnType;
  struct Row {
    int number;
    // Run in the loop at the end, not while the table is built, so the rows can use the one
    // fixture one after the other.
    std::function<void()> arrangeAndTrigger;
    T type;
    S status;
    std::function<bool()> action;
  };
  // The rows share one fixture, so the ends recorded for an earlier row are dropped; otherwise
  // reason() could match one of those. Clock and expert mode are set both ways on each call, so no
  // row inherits them.
  auto fresh = [this](bool expert = false, bool clock = false) {
    subscriptions.clear();
    ended.clear();
    config = freshMatch();
    config.ExpertMode = expert;
    config.MaxTime = clock ? 120 : -1;
    assets.edit<TurnConfig>(EditorAssets::PlayTurnConfig)->UsesTimer = clock;
    startGame();
  };
  // Looks at the latest end only, because a row may have an ordinary turn end before the one it is
  // about: in row 12 black's resolved turn comes before the refusal.
  auto reason = [this](TurnEndReason r) { return !ended.empty() && ended.back().Reason == r; };
  auto blackCommits = [this] {
    toBlackPlaying();
    steps(1, {Move(13, 7, 1), Move(13, 11, 1)}, {1, 1, 0, 0});
    show();
    // Left unshown: row 8 looks at Resolving, and row 9 adds the show() that ends the turn.
    commit(1);
  };
  const Row rows[] = {
      {1, [&] { fresh(); }, T::Countdown, S::Active,
       [&] { return g().CurrentTurn.ConfigRef == EditorAssets::StartCountdownConfig; }},
      {2,
       [&] {
         fresh();
         show();
       },
       T::Countdown, S::Active, [&] { return g().SetupComplete; }},
      {3,
       [&] {
         fresh();
         toFirstTurn();
       },
       T::Play, S::Active, [&] { return g().CurrentTurn.Entity == black && seatTurn(black).Status == S::Active; }},
      {4,
       [&] {
         fresh();
         toFirstTurn();
         roll(1, 6, 2);
       },
       T::Play, S::Rolling, [&] { return g().Rolled && !g().FirstRoll; }},
      {5,
       [&] {
         fresh();
         toBlackPlaying();
       },
       T::Play, S::Active, [&] { return seatTurn(black).Status == S::Active; }},
      {6,
       [&] {
         fresh();
         toBlackPlaying();
         steps(1, {Move(13, 7, 1)}, {0, 1, 0, 0});
       },
       T::Play, S::Moving, [&] { return !g().StartOfGame && g().Position.Point[7] == -1; }},
      {7,
       [&] {
         fresh();
         toBlackPlaying();
         steps(1, {Move(13, 7, 1)}, {0, 1, 0, 0});
         show();
       },
       T::Play, S::Active, [&] { return seatTurn(black).Status == S::Active; }},
      {8,
       [&] {
         fresh();
         // The colour on move is already white's while the turn is still busy with black's commit.
         blackCommits();
       },
       T::Play, S::Resolving, [&] { return g().Position.CurrentColor == 0 && !g().Rolled; }},
      {9,
       [&] {
         fresh();
         blackCommits();
         show();
       },
       T::Countdown, S::Active, [&] { return reason(TurnEndReason::Resolved) && !ended.back().GameOver; }},
      {10,
       [&] {
         fresh();
         toOfferToBlack();
       },
       T::Play, S::Request, [&] { return g().Cube.WaitingForColor == 1 && seatTurn(black).Status == S::Request; }},
      {11,
       [&] {
         fresh();
         toOfferToBlack();
         sendCommand(1, CubeCommand{{1, false, true}});
         tick();
       },
       T::Play, S::Request, [&] { return g().Cube.Multiplier == 2 && g().Cube.Color == 1; }},
      {12,
       [&] {
         // Expert mode is needed here: in it a finished game sets ResetGame, which row 13 then
         // follows up.
         fresh(true);
         toOfferToBlack();
         sendCommand(1, CubeCommand{{1, false, false}});
         tick();
       },
       T::Play, S::Request, [&] { return g().GameOver && reason(TurnEndReason::GivenUp) && g().ResetGame; }},
      {13,
       [&] {
         fresh(true);
         toOfferToBlack();
         sendCommand(1, CubeCommand{{1, false, false}});
         tick();
         show();
       },
       T::Play, S::Resetting, [&] { return !g().GameOver; }},
      {14,
       [&] {
         fresh();
         toOfferToBlack();
         sendCommand(1, CubeCommand{{1, false, true}});
         tick();
         show();
       },
       T::Play, S::Active, [&] { return seatTurn(white).Status == S::Active; }},
      {15,
       [&] {
         fresh(false, true);
         toBlackPlaying();
         // 120 ticks are exactly the limit, so the game ends in the last of them. Without expert
         // mode the turn stays Active and GameOver marks the end.
         ticks(120);
       },
       T::Play, S::Active,
       [&] { return g().GameOver && g().EndReason == EndReason::Timeout && reason(TurnEndReason::Time); }},
      {16,
       [&] {
         fresh(true);
         toBlackPlaying();
         setPresent(1, false);
         // One tick is enough for the absence to end the game. The player is brought back without
         // another tick, so the checks see the state the absence left and later rows have both
         // players again.
         tick();
         setPresent(1, true);
       },
       T::Play, S::Resetting, [&] { return reason(TurnEndReason::Disconnect) && ended.back().GameOver; }},
      {17,
       [&] {
         fresh(true, true);
         toBlackPlaying();
         ticks(120);
         // The clock has already ended the game and set off the reset; showing it brings the turn
         // back to Active with both flags cleared.
         show();
       },
       T::Play, S::Active, [&] { return !g().ResetGame && !g().GameOver; }},
  };
  for (const Row& row : rows) {
    row.arrangeAndTrigger();
    EXPECT_EQ(g().CurrentTurn.Type, row.type) << "row " << row.number;
    EXPECT_EQ(g().CurrentTurn.Status, row.status) << "row " << row.number;
    EXPECT_TRUE(row.action()) << "row " << row.number;
  }
}

TEST_F(TurnMachineTest, Row1_StartUpHooksBeginTheCountdown) {
  recordTurnEvents();
  startGame();
  expectTurn(TurnType::Countdown, S::Active, "1");
  EXPECT_EQ(g().CurrentTurn.ConfigRef, EditorAssets::StartCountdownConfig);
  EXPECT_EQ(g().Cube.Decision, -1);  // InitGlobals ran after the turn system's hook
  EXPECT_EQ(events, (Texts{"TypeChanged Countdown/Active from Play", "StatusChanged Countdown/Active from Inactive",
                           "Activated Countdown/Active", "TimerReset Countdown/Active"}));
}

TEST_F(TurnMachineTest, Rows2And3_FirstReportThenTheCountdownGivesTheStartColourItsTurn) {
  startGame();
  // Leftover dice and marks are put on the board so that their clearing at the start of the first
  // turn can be seen.
  g().Position.Dice = {3, 3, 3, 3};
  g().Position.DiceUsed = {1, 1, 0, 0};
  show();
  EXPECT_TRUE(g().SetupComplete);
  EXPECT_EQ(taken(), (Texts{"WorkingDone in tick 2"}));
  expectTurn(TurnType::Countdown, S::Active, "2");
  ticks(27);  // the countdown counts 30 ticks from the first filled tick
  expectTurn(TurnType::Countdown, S::Active, "3");
  // One tick decides: after 27 the countdown still stands, the 28th hands the turn over.
  tick();
  expectTurn(TurnType::Play, S::Active, "3");
  EXPECT_EQ(g().CurrentTurn.Entity, black);
  EXPECT_EQ(g().CurrentTurn.Player, PlayerRef::player(1));
  EXPECT_EQ(g().CurrentTurn.ConfigRef, EditorAssets::PlayTurnConfig);
  EXPECT_EQ(g().CurrentTurn.Ticks, 0);
  EXPECT_EQ(seatTurn(black).Status, S::Active);
  EXPECT_EQ(seatTurn(white).Status, S::Inactive);
  EXPECT_EQ(g().Position.Dice, (std::array<int32_t, 4>{}));
  EXPECT_EQ(g().Position.DiceUsed, (std::array<uint8_t, 4>{}));
  EXPECT_EQ(g().Position.CurrentColor, 1);
}

TEST_F(TurnMachineTest, Rows4And5_ARollIsShownThenTheSeatPlays) {
  startGame();
  toFirstTurn();
  roll(1, 6, 2);
  expectTurn(TurnType::Play, S::Rolling, "4");
  EXPECT_EQ(seatTurn(black).Status, S::Rolling);
  EXPECT_TRUE(g().Rolled);
  // Black starts: its die (die 1) is not the lower one.
  EXPECT_EQ(g().CurrentTurn.Roll.dice, (std::array<int32_t, 2>{2, 6}));
  EXPECT_GE(g().CurrentTurn.Roll.sample, 1);
  EXPECT_LE(g().CurrentTurn.Roll.sample, 10);
  EXPECT_EQ(g().Position.Dice, (std::array<int32_t, 4>{2, 6, 0, 0}));
  EXPECT_FALSE(g().FirstRoll);
  EXPECT_FALSE(g().Position.Pasch);
  EXPECT_EQ(g().Position.CurrentColor, 1);
  // Both seats work after a roll, not just the one that threw: each device has to show it before
  // the turn moves on.
  EXPECT_TRUE(actor(white).Working && actor(black).Working);
  taken();
  show();
  EXPECT_EQ(taken(), (Texts{platform::concat("WorkingDone in tick ", frame().tick())}));
  expectTurn(TurnType::Play, S::Active, "5");
  EXPECT_EQ(seatTurn(black).Status, S::Active);
}

TEST_F(TurnMachineTest, Row4_AnOpeningDoubletIsThrownAgainBySameSeat) {
  startGame();
  toFirstTurn();
  roll(1, 4, 4);
  EXPECT_TRUE(g().Position.Pasch);
  EXPECT_EQ(g().Position.Dice, (std::array<int32_t, 4>{4, 4, 4, 4}));
  // A doublet does not settle the opening, so the flag stays up and the same seat may throw again;
  // the 5-3 below settles it.
  EXPECT_TRUE(g().FirstRoll);
  show();
  expectTurn(TurnType::Play, S::Active, "4 again");
  EXPECT_EQ(g().CurrentTurn.Entity, black);
  roll(1, 5, 3);  // admitted although the doublet is still on the board
  EXPECT_EQ(g().CurrentTurn.Roll.dice, (std::array<int32_t, 2>{3, 5}));
  EXPECT_FALSE(g().FirstRoll);
}

TEST_F(TurnMachineTest, Rows6To9_StepsThenCommitPassTheMove) {
  startGame();
  toBlackPlaying();
  // Set by hand so that the first step can be seen to clear it.
  g().StartOfGame = true;
  steps(1, {Move(13, 7, 1)}, {0, 1, 0, 0});
  expectTurn(TurnType::Play, S::Moving, "6");
  EXPECT_EQ(seatTurn(black).Status, S::Moving);
  EXPECT_FALSE(g().StartOfGame);
  EXPECT_EQ(g().Position.DiceUsed, (std::array<uint8_t, 4>{0, 1, 0, 0}));
  // Black has five checkers on 13 at the start: one leaves, so -5 becomes -4, and the empty point
  // 7 becomes -1.
  EXPECT_EQ(g().Position.Point[13], -4);
  EXPECT_EQ(g().Position.Point[7], -1);
  show();
  expectTurn(TurnType::Play, S::Active, "7");
  steps(1, {Move(13, 11, 1)}, {1, 1, 0, 0});
  show();
  // A value that can be followed: the commit moves these 17 ticks to black's own record, counts
  // one turn there and sets the running turn back to 0.
  g().CurrentTurn.Ticks = 17;
  commit(1);
  expectTurn(TurnType::Play, S::Resolving, "8");
  EXPECT_EQ(seatTurn(black).Status, S::Resolving);
  EXPECT_EQ(seatTurn(black).Number, 1);
  EXPECT_EQ(seatTurn(black).Ticks, 17);
  EXPECT_EQ(g().Position.CurrentColor, 0);
  EXPECT_EQ(g().CurrentTurn.Ticks, 0);
  EXPECT_FALSE(g().Rolled);
  EXPECT_FALSE(g().Moved);
  taken();
  show();
  // The shown commit is reported, then the turn ends.
  EXPECT_EQ(taken(), (Texts{platform::concat("WorkingDone in tick ", frame().tick()), "TurnEnded 3"}));
  expectTurn(TurnType::Countdown, S::Active, "9");
  EXPECT_EQ(seatTurn(black).Status, S::Inactive);
  EXPECT_EQ(g().CurrentTurn.ConfigRef, EditorAssets::StartCountdownConfig);
  EXPECT_EQ(g().CurrentTurn.Entity, black);  // the countdown keeps the turn's seat
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_FALSE(ended[0].GameOver);
  // The event keeps the turn as it was when raised, still Resolving, though the game has since
  // gone on to the countdown.
  EXPECT_EQ(ended[0].Turn.Status, S::Resolving);
  for (int i = 0; i < 40 && g().CurrentTurn.Type != TurnType::Play; ++i) tick();
  EXPECT_EQ(g().CurrentTurn.Entity, white);
  EXPECT_EQ(seatTurn(white).Status, S::Active);
}

TEST_F(TurnMachineTest, Rows10To14_AnOfferIsTakenOrRefused) {
  startGame();
  toOfferToBlack();
  expectTurn(TurnType::Play, S::Request, "10");
  EXPECT_EQ(seatTurn(black).Status, S::Request);
  EXPECT_EQ(g().Cube.WaitingForColor, 1);
  // -1 means not answered yet; an answer makes it 1 for taken or 0 for refused.
  EXPECT_EQ(g().Cube.Decision, -1);
  EXPECT_TRUE(actor(white).Working && actor(black).Working);
  // The answer comes while the offer is still shown.
  sendCommand(1, CubeCommand{{1, false, true}});
  tick();
  expectTurn(TurnType::Play, S::Request, "11");
  EXPECT_EQ(g().Cube.Decision, 1);
  EXPECT_EQ(g().Cube.Multiplier, 2);
  EXPECT_EQ(g().Cube.Color, 1);  // the taker owns the cube
  taken();
  show();
  EXPECT_EQ(taken(), (Texts{platform::concat("WorkingDone in tick ", frame().tick())}));
  expectTurn(TurnType::Play, S::Active, "14");
  EXPECT_EQ(seatTurn(white).Status, S::Active);
  EXPECT_TRUE(gameEnds().empty());
}

TEST_F(TurnMachineTest, Rows12And13_ARefusalInExpertModeEndsTheGameAndResetsOnceShown) {
  config.ExpertMode = true;
  startGame();
  toOfferToBlack();
  sendCommand(1, CubeCommand{{1, false, false}});
  tick();
  expectTurn(TurnType::Play, S::Request, "12");
  EXPECT_EQ(g().Cube.Decision, 0);
  EXPECT_EQ(g().Cube.Looser, PlayerRef::player(1));
  EXPECT_TRUE(g().GameOver);
  EXPECT_EQ(g().EndReason, EndReason::GivenUp);
  EXPECT_TRUE(g().ResetGame);
  ASSERT_EQ(gameEnds().size(), 1u);
  EXPECT_EQ(gameEnds()[0].Reason, TurnEndReason::GivenUp);
  EXPECT_EQ(gameEnds()[0].EndState0, EndState::Win);
  EXPECT_EQ(gameEnds()[0].EndState1, EndState::Lost);
  // The refused doubling does not count: the cube goes to 2 only when the offer is taken, so white
  // wins 1 and not 2.
  EXPECT_EQ(gameEnds()[0].GameValue, 1);
  EXPECT_EQ(actor(white).ExpertPoints, 1);
  show();
  expectTurn(TurnType::Play, S::Resetting, "13");
  EXPECT_FALSE(g().GameOver);
  // gameEnds() leaves out ordinary turn ends, such as black's before the offer, so 1 means the
  // reset raised no second game end.
  EXPECT_EQ(gameEnds().size(), 1u);
}

TEST_F(TurnMachineTest, Rows15To17_TheClockOrAnAbsenceEndsAGame) {
  struct Case {
    const char* name;
    bool expert;
    bool byClock;  // else black's player goes away
    TurnEndReason reason;
    EndReason endReason;
    S after;
  };
  const Case cases[] = {
      {"clock", false, true, TurnEndReason::Time, EndReason::Timeout, S::Active},
      {"clock, expert", true, true, TurnEndReason::Time, EndReason::Timeout, S::Resetting},
      {"gone", false, false, TurnEndReason::Disconnect, EndReason::Quit, S::Active},
      {"gone, expert", true, false, TurnEndReason::Disconnect, EndReason::Quit, S::Resetting},
  };
  for (const Case& c : cases) {
    config = freshMatch();
    config.ExpertMode = c.expert;
    config.MaxTime = c.byClock ? 120 : -1;
    ended.clear();
    assets.edit<TurnConfig>(EditorAssets::PlayTurnConfig)->UsesTimer = c.byClock;
    startGame();
    toBlackPlaying();
    if (c.byClock) {
      ticks(119);  // black's clock: the opening roll was not timed, its play is
      EXPECT_TRUE(gameEnds().empty()) << c.name;
    } else {
      setPresent(1, false);
    }
    // The 120th tick for the clock, the first one for an absence: either way the game ends within
    // this single tick.
    tick();
    ASSERT_EQ(gameEnds().size(), 1u) << c.name;
    const EventTurnEnded end = gameEnds()[0];
    EXPECT_EQ(end.Reason, c.reason) << c.name;
    EXPECT_EQ(end.EndReason, c.endReason) << c.name;
    EXPECT_EQ(end.EndState0, EndState::Win) << c.name;
    EXPECT_EQ(end.EndState1, EndState::Lost) << c.name;
    EXPECT_EQ(end.GameValue, 1) << c.name;
    expectTurn(TurnType::Play, c.after, c.name);
    // In expert mode the reset has already taken GameOver back by now; otherwise it stays set.
    EXPECT_EQ(g().GameOver, !c.expert) << c.name;
    ticks(20);  // no second end, by the clock or by the same absence
    EXPECT_EQ(gameEnds().size(), 1u) << c.name;
    if (c.expert && c.byClock) {
      show();  // row 17: the reset is shown
      expectTurn(TurnType::Play, S::Active, "17");
      EXPECT_FALSE(g().ResetGame);
      EXPECT_FALSE(g().GameOver);
    }
    // Player, subscriptions and the shared turn asset are put back, or the next case would start
    // with what this one left.
    setPresent(1, true);
    subscriptions.clear();
    assets.edit<TurnConfig>(EditorAssets::PlayTurnConfig)->UsesTimer = false;
  }
}

TEST_F(TurnMachineTest, TheClockStandsWhileAStepIsShownAndDuringTheOpeningRoll) {
  config.MaxTime = 50;
  assets.edit<TurnConfig>(EditorAssets::PlayTurnConfig)->UsesTimer = true;
  startGame();
  toFirstTurn();
  ticks(200);  // the opening roll's turn is not timed
  EXPECT_EQ(g().CurrentTurn.Ticks, 0);
  roll(1, 6, 2);
  ticks(200);  // nobody reports the roll
  EXPECT_EQ(g().CurrentTurn.Status, S::Rolling);
  EXPECT_EQ(g().CurrentTurn.Ticks, 0);
  EXPECT_TRUE(gameEnds().empty());
  show();
  // The 400 ticks before this, in the opening turn and on the unshown roll, counted nothing, so
  // the limit of 50 falls on the 50th tick after show().
  ticks(49);
  EXPECT_EQ(g().CurrentTurn.Ticks, 49);
  EXPECT_EQ(g().TurnTime, 50);
  EXPECT_TRUE(gameEnds().empty());
  tick();
  EXPECT_EQ(gameEnds().size(), 1u);
  assets.edit<TurnConfig>(EditorAssets::PlayTurnConfig)->UsesTimer = false;
}

// Each device writes the play-turn asset from its own settings, the relay's
// run keeps the project's (no clock): only the start record's limit is the
// same everywhere, so the clock is the record's.
TEST_F(TurnMachineTest, ThePlayClockIsTheStartRecordsWhateverTheDevicesTurnAssetSays) {
  struct Case {
    const char* name;
    bool assetClock;
    int32_t maxTime;
    bool endsByTime;
  };
  const Case cases[] = {
      {"no asset clock, a limit of 50", false, 50, true},
      {"an asset clock, no limit", true, -1, false},
      {"both", true, 50, true},
  };
  for (const Case& c : cases) {
    subscriptions.clear();
    ended.clear();
    config = freshMatch();
    config.MaxTime = c.maxTime;
    assets.edit<TurnConfig>(EditorAssets::PlayTurnConfig)->UsesTimer = c.assetClock;
    startGame();
    toBlackPlaying();
    ticks(49);
    EXPECT_TRUE(gameEnds().empty()) << c.name;
    // 249 ticks in all go far past the limit of 50, so a clock that ended the game twice would
    // show here too.
    ticks(200);
    ASSERT_EQ(gameEnds().size(), c.endsByTime ? 1u : 0u) << c.name;
    if (c.endsByTime) EXPECT_EQ(gameEnds()[0].EndReason, EndReason::Timeout) << c.name;
    else EXPECT_EQ(g().CurrentTurn.Ticks, 0) << c.name << ": no limit, no count";
  }
  assets.edit<TurnConfig>(EditorAssets::PlayTurnConfig)->UsesTimer = false;
}

// A device that never reports a shown step would hold both clocks and the
// match for ever: after 30 s of ticks its seat counts as done.
TEST_F(TurnMachineTest, ASeatWorkingForOver30SecondsCountsAsDone) {
  // High enough that black's own clock cannot end the game while the test waits.
  config.MaxTime = 2400;
  startGame();
  toFirstTurn();
  roll(1, 6, 2);
  reportDone(1, black);  // white's device never shows the roll
  // The 30 s are passed between 1790 and 1810 ticks, which fits 60 ticks a second: 1800. Just
  // below, the turn still waits for white; just above, it goes on without white's report.
  ticks(1790);
  EXPECT_EQ(g().CurrentTurn.Status, S::Rolling);
  EXPECT_TRUE(actor(white).Working);
  ticks(20);
  EXPECT_EQ(g().CurrentTurn.Status, S::Active);
  EXPECT_FALSE(actor(white).Working);
  EXPECT_EQ(actor(white).WorkingTime, FP{});
  // The match goes on: black's clock runs, and a working seat's time starts again with the next step.
  const int32_t clockBefore = g().CurrentTurn.Ticks;
  ticks(10);
  EXPECT_EQ(g().CurrentTurn.Ticks, clockBefore + 10);
  steps(1, {Move(13, 7, 1)}, {0, 1, 0, 0});
  tick();
  EXPECT_TRUE(actor(white).Working);
  // Above zero but below 1 s: the time counts from this step and does not carry on from the 30 s
  // spent on the roll.
  EXPECT_GT(actor(white).WorkingTime, FP{});
  EXPECT_LT(actor(white).WorkingTime, FP::fromInt(1));
}

TEST_F(TurnMachineTest, TheClockStandsWhileAResetIsShown) {
  config.ExpertMode = true;
  config.MaxTime = 50;
  assets.edit<TurnConfig>(EditorAssets::PlayTurnConfig)->UsesTimer = true;
  startGame();
  toOfferToBlack();
  sendCommand(1, CubeCommand{{1, false, false}});  // refused: the game ends, the reset waits to be shown
  tick();
  ASSERT_TRUE(g().ResetGame);
  // The seat on turn has shown the end, the other has not: the clock's seat
  // no longer works, so only the turn's state keeps the clock still.
  reportDone(playerOnTurn(), seatOnTurn());
  const int ticksBefore = g().CurrentTurn.Ticks;
  const size_t endsBefore = ended.size();
  ticks(200);
  EXPECT_EQ(g().CurrentTurn.Ticks, ticksBefore);
  EXPECT_EQ(gameEnds().size(), 1u);
  EXPECT_EQ(ended.size(), endsBefore);
  assets.edit<TurnConfig>(EditorAssets::PlayTurnConfig)->UsesTimer = false;
}

TEST_F(TurnMachineTest, RollDiceFromTheCommandTheSourceOrTheForcedValues) {
  // With firstroll off the dice keep their places, which the check of die 1 below relies on: an
  // opening roll is put in order, so a drawn 6 with the sent 5 would read 5, 6.
  config.firstroll = false;
  config.Forced0 = 3;
  config.Forced1 = 5;
  startGame();
  toFirstTurn();
  roll(1, 6, 6);  // the forced dice win over the sent ones
  EXPECT_EQ(g().CurrentTurn.Roll.dice, (std::array<int32_t, 2>{3, 5}));
  EXPECT_EQ(g().Forced0, 0);
  EXPECT_EQ(g().Forced1, 0);

  config.Forced0 = 4;
  config.Forced1 = 0;  // one forced value alone: a human's roll ignores both
  startGame();
  toFirstTurn();
  roll(1, 0, 5);  // die 0 is drawn, die 1 is the command's
  EXPECT_EQ(g().Forced0, 4);
  EXPECT_EQ(g().CurrentTurn.Roll.dice[1], 5);
  EXPECT_GE(g().CurrentTurn.Roll.dice[0], 1);
  EXPECT_LE(g().CurrentTurn.Roll.dice[0], 6);
}

TEST_F(TurnMachineTest, OpeningRollOrdersTheDiceForTheStartColour) {
  struct Case {
    int startColor;
    int die0, die1;
    std::array<int32_t, 2> shown;
  };
  // Die 0 is white's and die 1 black's, and the starting side's die is made the higher. So 6-2 and
  // 2-6 both read 2, 6 when black starts and 6, 2 when white does.
  const Case cases[] = {{1, 6, 2, {2, 6}}, {1, 2, 6, {2, 6}}, {0, 2, 6, {6, 2}}, {0, 6, 2, {6, 2}}};
  for (const Case& c : cases) {
    config.startColor = config.currentColor = c.startColor;
    startGame();
    toFirstTurn();
    roll(playerOnTurn(), c.die0, c.die1);
    EXPECT_EQ(g().CurrentTurn.Roll.dice, c.shown) << c.startColor << " " << c.die0 << c.die1;
    EXPECT_EQ(g().Position.CurrentColor, c.startColor);
    subscriptions.clear();
  }
}

TEST_F(TurnMachineTest, StepsMoveCheckersBetweenPointsBarsAndTrays) {
  struct Case {
    const char* name;
    Move step;
    std::initializer_list<std::pair<int, int>> before;
    std::array<int32_t, 2> homeBefore;
    std::initializer_list<std::pair<int, int>> after;
    std::array<int32_t, 2> homeAfter;
  };
  // Indexes 0 and 25 have two meanings, told apart by the mover's colour: 25 is white's way off
  // the board and black's bar, 0 the reverse. A checker borne off is counted in Home and not on
  // the board, so white's 24 to 25 leaves the board empty and takes its tray from 14 to 15, while
  // a white hit on 7 puts -1 on 25.
  const Case cases[] = {
      {"white bears off", Move(24, 25, 0), {{24, 1}}, {14, 0}, {}, {15, 0}},
      {"white hits", Move(3, 7, 0), {{3, 1}, {7, -1}}, {14, 14}, {{7, 1}, {25, -1}}, {14, 14}},
      {"black from its bar", Move(25, 20, 1), {{25, -1}}, {0, 14}, {{20, -1}}, {0, 14}},
      {"black hits", Move(10, 4, 1), {{10, -1}, {4, 1}}, {14, 14}, {{4, -1}, {0, 1}}, {14, 14}},
      {"black back from its tray", Move(0, 3, 1), {}, {0, 15}, {{3, -1}}, {0, 14}},
      {"white back from its tray", Move(25, 22, 0), {}, {15, 0}, {{22, 1}}, {14, 0}},
  };
  startGame();
  // OnMove is called directly, past commands and ticks, so a position can be tested without
  // playing a game up to it.
  TurnSystem turns(EngineRules());
  for (const Case& c : cases) {
    // Board and trays are both overwritten, so no case builds on the one before.
    g().Position.Point = board(c.before);
    g().Position.Home = c.homeBefore;
    MoveCommandData data;
    data.moves = {c.step};
    turns.OnMove(frame(), EntityRef::none(), data);
    EXPECT_EQ(g().Position.Point, board(c.after)) << c.name;
    EXPECT_EQ(g().Position.Home, c.homeAfter) << c.name;
  }
}

}  // namespace
