// The play system's share of a match: command signals mark the human seats
// working, and the working handshake holds the match until every seat has
// shown the last step, then moves the turn on as the turn machine says.
#include "simulation/play_system.h"

#include <gtest/gtest.h>

#include "match_fixture.h"
#include "simulation/command_system.h"

namespace {

using namespace simtest;

// Runs the play system with the command systems but without the turn system; the recorder writes
// the game signals to the log instead. Tests therefore see what the handshake itself does to the
// turn, and set the rest of the state by hand.
class HandshakeTest : public MatchFixture {
 protected:
  void startMatch(bool blackIsBot = false) {
    Systems systems;
    systems.push_back(std::make_unique<GameSignalRecorder>(log));
    // The play system comes before the command systems, so a report or command sent for a tick is
    // read after that tick's handshake and counts only from the next one.
    systems.push_back(std::make_unique<PlaySystem>(rules));
    systems.push_back(std::make_unique<CommandSystem>());
    systems.push_back(std::make_unique<UserCommandSystem>());
    start(std::move(systems));
    white = addSeat(0, 0, false);
    black = addSeat(1, 1, blackIsBot);
    recordTableEvents();
  }
  // The state after every seat has reported, reached without sending the reports.
  void nobodyWorking() {
    actor(white).Working = false;
    actor(black).Working = false;
  }
  EntityRef white, black;
};

TEST_F(HandshakeTest, EveryCommandAndComputerActionMarksTheHumanSeatsWorking) {
  startMatch(/*blackIsBot=*/true);
  MoveCommandData steps;
  steps.moves = {Move(1, 3, 0)};
  using Raise = std::function<void(Frame&, PlayerRef)>;
  // Each case raises its signal straight on the frame. No tick runs, so the handshake cannot clear
  // the flags before they are checked.
  struct Case {
    const char* name;
    Raise raise;
  };
  const Case cases[] = {
      {"roll",
       [](Frame& f, PlayerRef p) {
         CommandSystem::Raise(f, p, PlayCommandData{1, {0, 0}});
       }},
      {"steps", [&](Frame& f, PlayerRef p) { CommandSystem::Raise(f, p, steps); }},
      {"commit", [](Frame& f, PlayerRef p) { CommandSystem::Raise(f, p, CommitCommandData{}); }},
      {"offer",
       [](Frame& f, PlayerRef p) {
         CommandSystem::Raise(f, p, CubeCommandData{1, true, false});
       }},
      {"answer",
       [](Frame& f, PlayerRef p) {
         CommandSystem::Raise(f, p, CubeCommandData{1, false, true});
       }},
  };
  for (const Case& c : cases) {
    for (int sender : {0, 1}) {  // the human's command and the computer's action
      // Both the seats' flags and the turn's flag are cleared first, so a flag found up comes from
      // this signal and not from the case before.
      nobodyWorking();
      g().CurrentTurn.Working = false;
      c.raise(frame(), PlayerRef::player(sender));
      EXPECT_TRUE(actor(white).Working) << c.name << " by " << sender;
      // The computer's seat stays out even when it acted itself: it has no table to report for it,
      // and a raised flag would hold up the match.
      EXPECT_FALSE(actor(black).Working) << c.name << " by " << sender;
      EXPECT_TRUE(g().CurrentTurn.Working) << c.name << " by " << sender;
    }
  }
  // A roll reaches the turn system for the sender's seat only; steps clear StartOfGame.
  log.clear();
  g().StartOfGame = true;
  // The sender picks the seat: player 1's roll is logged with black's index, player 0's steps with
  // white's.
  CommandSystem::Raise(frame(), PlayerRef::player(1), PlayCommandData{1, {0, 0}});
  CommandSystem::Raise(frame(), PlayerRef::player(0), steps);
  EXPECT_EQ(log, (Texts{platform::concat("OnDiceRolled ", black.index, " 0 0 "),
                        platform::concat("OnMove ", white.index, " 1 to 3  (White)")}));
  EXPECT_FALSE(g().StartOfGame);
}

TEST_F(HandshakeTest, TheEventComesTheTickAfterTheLastReport) {
  startMatch();
  putOnTurn(white, TurnStatus::Rolling);
  seatTurn(white).Status = TurnStatus::Rolling;
  g().SetupComplete = true;  // past the first report of the game
  actor(white).Working = actor(black).Working = true;
  reportDone(0, white);
  tick();  // tick 1: white reports
  reportDone(1, black);
  tick();  // tick 2: black reports, after the handshake of the tick
  // Both reports are in, yet the turn has not moved, because the second was read after this tick's
  // handshake had run.
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Rolling);
  EXPECT_TRUE(g().CurrentTurn.Working);
  tick();
  EXPECT_EQ(taken(), (Texts{"WorkingDone in tick 3"}));
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Active);
  EXPECT_EQ(seatTurn(white).Status, TurnStatus::Active);
  EXPECT_FALSE(g().CurrentTurn.Working);
  // The turn's own flag fell together with the event, so further ticks with nothing new to show
  // stay silent.
  ticks(3);
  EXPECT_TRUE(taken().empty());
}

TEST_F(HandshakeTest, OneSeatAloneNeverFinishes) {
  Systems systems;
  systems.push_back(std::make_unique<PlaySystem>(rules));
  systems.push_back(std::make_unique<UserCommandSystem>());
  start(std::move(systems));
  recordTableEvents();
  EntityRef only = addSeat(0, 0, false);
  putOnTurn(only, TurnStatus::Rolling);
  reportDone(0, only);
  ticks(5);
  // The report is accepted and clears the seat's flag, but the turn's flag stays up: the handshake
  // needs two seats before it can finish.
  EXPECT_FALSE(actor(only).Working);
  EXPECT_TRUE(taken().empty());
  EXPECT_TRUE(g().CurrentTurn.Working);
  EXPECT_EQ(g().CurrentTurn.Status, TurnStatus::Rolling);
}

TEST_F(HandshakeTest, AShownStepMovesTheTurnOnByItsStatus) {
  using S = TurnStatus;
  // One handshake with all seats done: the state before the tick, then what is raised and where
  // the turn and white's seat stand after it.
  struct Case {
    const char* name;
    S status;
    TurnType type;
    bool setupComplete;
    bool resetGame;
    Texts expected;  // events and game signals of the tick
    S next;
    S seatNext;  // white's seat turn afterwards (it starts as the status)
  };
  // An Active turn raises the event only for a game's first report, so not once SetupComplete is
  // set or while a reset is pending. Rolling, Moving and Request go back to Active, except that an
  // answer with a reset due goes on to Resetting. A shown commit signals the end of the turn
  // before its event and keeps its status, since the turn's next step belongs to the signal's
  // receiver. After a reset the seat becomes active only in a Play turn, not in a countdown.
  const Case cases[] = {
      {"first report", S::Active, TurnType::Countdown, false, false, {"WorkingDone in tick 1"}, S::Active, S::Active},
      {"later reports", S::Active, TurnType::Play, true, false, {}, S::Active, S::Active},
      {"report during a pending reset", S::Active, TurnType::Play, false, true, {}, S::Active, S::Active},
      {"roll shown", S::Rolling, TurnType::Play, true, false, {"WorkingDone in tick 1"}, S::Active, S::Active},
      {"steps shown", S::Moving, TurnType::Play, true, false, {"WorkingDone in tick 1"}, S::Active, S::Active},
      {"answer shown", S::Request, TurnType::Play, true, false, {"WorkingDone in tick 1"}, S::Active, S::Active},
      {"answer shown, reset due",
       S::Request,
       TurnType::Play,
       true,
       true,
       {"WorkingDone in tick 1"},
       S::Resetting,
       S::Inactive},
      {"commit shown",
       S::Resolving,
       TurnType::Play,
       true,
       false,
       {"OnTurnEnded Resolving 3", "WorkingDone in tick 1"},
       S::Resolving,
       S::Resolving},
      {"reset shown in a Play turn",
       S::Resetting,
       TurnType::Play,
       false,
       false,
       {"WorkingDone in tick 1"},
       S::Active,
       S::Active},
      {"reset shown in a countdown",
       S::Resetting,
       TurnType::Countdown,
       false,
       false,
       {"WorkingDone in tick 1"},
       S::Active,
       S::Inactive},
      {"inactive", S::Inactive, TurnType::Play, true, false, {}, S::Inactive, S::Inactive},
  };
  for (const Case& c : cases) {
    config.ExpertMode = true;
    startMatch();
    // Set by hand as well, because the system that copies the start record into the globals is not
    // among those started here.
    g().ExpertMode = true;
    putOnTurn(white, c.status, c.type);
    // A turn on its way to a reset has already put the seat to Inactive, as the case with the
    // reset due shows, so the Resetting cases begin from there.
    seatTurn(white).Status = c.status == S::Resetting ? S::Inactive : c.status;
    g().SetupComplete = c.setupComplete;
    g().ResetGame = c.resetGame;
    // With no seat working, the very next tick completes the handshake, which is why the expected
    // events name tick 1.
    nobodyWorking();
    tick();
    EXPECT_EQ(taken(), c.expected) << c.name;
    EXPECT_EQ(g().CurrentTurn.Status, c.next) << c.name;
    EXPECT_EQ(seatTurn(white).Status, c.seatNext) << c.name;
    if (c.status == S::Resetting) {
      EXPECT_FALSE(g().ResetGame) << c.name;
      tick();  // the reset's report is the new game's first: no second event
      EXPECT_TRUE(taken().empty()) << c.name;
    }
    if (c.next == S::Resetting) {
      // The reset has to be shown too: the human seat is set working again and SetupComplete
      // falls, so the match waits for another round of reports.
      EXPECT_TRUE(actor(white).Working) << c.name;
      EXPECT_FALSE(g().SetupComplete) << c.name;
    }
    // The next case starts a new match and subscribes again; with the old subscriptions left in
    // place its events would be written down twice.
    subscriptions.clear();
  }
}

TEST_F(HandshakeTest, PredictedFramesRaiseNothingAndHoldTheHandshake) {
  startMatch();
  putOnTurn(white, TurnStatus::Rolling);
  nobodyWorking();
  // The prediction runs on a copy, so the verified frame keeps its Rolling turn and its tick
  // count.
  Frame predicted = frame();
  TickInput input;
  input.players.resize(2);
  // The last argument marks the frame as not verified. All seats are done, so a verified tick
  // would raise the event here; the predicted one queues nothing and leaves the status alone.
  simulation->advance(predicted, input, false);
  EXPECT_EQ(bus.queuedCount(), 0u);
  EXPECT_EQ(predicted.global().CurrentTurn.Status, TurnStatus::Rolling);
  // The same step on the verified frame now goes through, and still in tick 1: the prediction used
  // nothing up.
  tick();
  EXPECT_EQ(taken(), (Texts{"WorkingDone in tick 1"}));
}

TEST_F(HandshakeTest, EventsArriveOnceFromTheirVerifiedFrameAsCopies) {
  startMatch();
  putOnTurn(white, TurnStatus::Active);
  std::vector<EventMoveCommandReceived> seen;
  std::vector<int> seenInTick;
  subscriptions.push_back(bus.subscribe<EventMoveCommandReceived>([&](const auto& e) {
    seen.push_back(e);
    // Notes which verified tick the event was delivered in, to show that it came with the frame
    // that raised it and not later.
    seenInTick.push_back(simulation->verified().tick());
  }));
  // Board and dice fit the step sent below: a white checker goes from 1 to 4 with the 3, the first
  // die, so only the first entry of DiceUsed is set.
  g().Position.Point[1] = 2;
  g().Position.Dice = {3, 1, 0, 0};
  g().Rolled = true;
  MoveCommand move;
  move.Data.DiceUsed = std::vector<uint8_t>{1, 0, 0, 0};
  move.Data.moves = {Move(1, 4, 0)};
  sendCommand(0, move);
  tick();
  // More ticks and one more delivery give a repeated event its chance to show up; the count must
  // still be one.
  ticks(2);
  bus.deliver([] { return true; });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seenInTick, (std::vector<int>{1}));
  EXPECT_EQ(seen[0].Player, PlayerRef::player(0));
  EXPECT_EQ(seen[0].Data.DiceUsed, move.Data.DiceUsed);
  ASSERT_EQ(seen[0].Data.moves.size(), 1u);
  EXPECT_EQ(seen[0].Data.moves[0].to, 4);
  EXPECT_FALSE(seen[0].Data.moves[0].single);  // it came through the byte form
}

TEST_F(HandshakeTest, SelfPlayHandsEachHumanSeatToTheComputerOnce) {
  config.SelfPlay = true;
  startMatch();
  // A wait that is not zero, so that the zero checked at the end must come from the hand-over.
  actor(white).BotWait = FP::fromInt(3);
  ticks(3);
  // Three ticks but one event for each seat: after the first hand-over the seat is a computer's
  // and is no longer picked.
  EXPECT_EQ(taken(), (Texts{"PlayerLeftGame 0", "PlayerLeftGame 1"}));
  for (EntityRef seat : {white, black}) {
    EXPECT_TRUE(actor(seat).IsBot);
    // A seat handed over while working would block the handshake, as no table reports for it any
    // more, so its flag has to fall too.
    EXPECT_FALSE(actor(seat).Working);
    EXPECT_EQ(actor(seat).BotWait, FP{});
  }
}

TEST_F(HandshakeTest, AnAbsentPlayerIsReportedOnEveryVerifiedTick) {
  startMatch(/*blackIsBot=*/true);
  setPresent(1, false);  // a computer seat's player is never reported
  tick();
  EXPECT_TRUE(taken().empty());
  setPresent(0, false);
  // Three ticks away give three signals, and none follow once the player is back. The signal
  // repeats for as long as the absence lasts, so a receiver can count ticks by it but must not
  // take each one as a new departure.
  ticks(3);
  setPresent(0, true);
  ticks(2);
  EXPECT_EQ(taken(), (Texts(3, "OnPlayerDisconnected 0 4")));
}

}  // namespace
