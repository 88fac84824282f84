#pragma once
// A match on the engine without a runner, driven tick by tick: commands and
// absences for the next tick, systems of the test's choice, recorders that
// write down the signals and events they see as short texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/format.h"
#include "sim_fixture.h"
#include "simulation/commands.h"
#include "simulation/events.h"
#include "simulation/match_rules.h"
#include "simulation/signals.h"

namespace simtest {

using platform::lockstep::RawCommand;
using platform::lockstep::TickInput;
using Texts = std::vector<std::string>;

// Stands in for the engine where a test does not need it: no game ends by
// itself, the computer never offers and takes every offer, and has no move.
class NoRules : public MatchRules {
 public:
  void CheckGameOver(Frame&) const override { ++gameOverChecks; }
  void SetGameOver(Frame& frame, PlayerRef, EndReason reason) const override {
    frame.global().GameOver = true;
    frame.global().EndReason = reason;
  }
  bool DecideCubeRequest(Frame&, int, bool asked) const override { return asked; }
  void MakeMoves(Frame&, std::vector<Move>& moves) const override { moves.clear(); }
  mutable int gameOverChecks = 0;
};

// Writes down every game signal (the turn system's share) it receives.
class GameSignalRecorder : public SystemBase,
                           public ISignalOnDiceRolled,
                           public ISignalOnMove,
                           public ISignalOnCommit,
                           public ISignalOnCubeRequest,
                           public ISignalOnTurnEnded,
                           public ISignalOnPlayerDisconnected {
 public:
  explicit GameSignalRecorder(Texts& log) : log_(log) {}
  void OnDiceRolled(Frame&, EntityRef seat, const PlayCommandData& d) override {
    log_.push_back(platform::concat("OnDiceRolled ", seat.index, " ", d.ToString()));
  }
  void OnMove(Frame&, EntityRef seat, const MoveCommandData& d) override {
    log_.push_back(platform::concat("OnMove ", seat.index, " ", d.ToString()));
  }
  void OnCommit(Frame&, EntityRef seat, const CommitCommandData& d) override {
    log_.push_back(platform::concat("OnCommit ", seat.index, " ", d.NoMoves));
  }
  void OnCubeRequest(Frame&, EntityRef asked, const CubeCommandData& d) override {
    log_.push_back(platform::concat("OnCubeRequest ", asked.index, " ", d.SenderColor));
  }
  void OnTurnEnded(Frame&, TurnData turn, TurnEndReason reason) override {
    log_.push_back(platform::concat("OnTurnEnded ", name(turn.Status), " ", static_cast<int>(reason)));
  }
  void OnPlayerDisconnected(Frame&, TurnData, PlayerRef player, TurnEndReason reason) override {
    log_.push_back(platform::concat("OnPlayerDisconnected ", player.number(), " ", static_cast<int>(reason)));
  }

 private:
  Texts& log_;
};

// Writes down the command signals (the play system's share) it receives and
// how many events were queued at that moment.
class CommandSignalRecorder : public SystemBase,
                              public ISignalOnPlayCommandReceived,
                              public ISignalOnMoveCommandReceived,
                              public ISignalOnCommitCommandReceived,
                              public ISignalOnCubeCommandReceived {
 public:
  CommandSignalRecorder(Texts& log, platform::lockstep::EventBus& bus) : log_(log), bus_(bus) {}
  void OnPlayCommandReceived(Frame&, PlayerRef p, const PlayCommandData&) override { note("Play", p); }
  void OnMoveCommandReceived(Frame&, PlayerRef p, const MoveCommandData&) override { note("Move", p); }
  void OnCommitCommandReceived(Frame&, PlayerRef p, const CommitCommandData&) override { note("Commit", p); }
  void OnCubeCommandReceived(Frame&, PlayerRef p, const CubeCommandData& d) override {
    note(d.Request ? "Offer" : "Answer", p);
  }

 private:
  void note(const char* kind, PlayerRef player) {
    const size_t queued = bus_.queuedCount();
    log_.push_back(
        platform::concat(kind, " ", player.number(), queued ? platform::concat(" after ", queued, " events") : ""));
    if (onSignal) onSignal();
  }

 public:
  // Called after each signal is written down: a test's stand-in for what
  // the play system would change.
  std::function<void()> onSignal;

 private:
  Texts& log_;
  platform::lockstep::EventBus& bus_;
};

class MatchFixture : public SimFixture {
 protected:
  template <class C>
  static RawCommand raw(const C& command) {
    auto encoded = EncodeCommand(command);
    EXPECT_TRUE(encoded);
    return encoded ? *encoded : RawCommand{};
  }

  // Queues a command for the next tick free of the player's commands.
  void send(int player, RawCommand command) { scheduler_.enqueueCommand(player, std::move(command)); }
  template <class C>
  void sendCommand(int player, const C& command) {
    send(player, raw(command));
  }
  void reportDone(int player, EntityRef seat) { sendCommand(player, StatusCommand{{seat, false}}); }
  void setPresent(int player, bool present) { present_[static_cast<size_t>(player)] = present; }

  // Runs one verified tick with the queued input and delivers its events.
  void tick() {
    TickInput input;
    input.players.resize(2);
    scheduler_.assign(input);
    for (size_t p = 0; p < input.players.size(); ++p) input.players[p].present = present_[p];
    simulation->advanceVerified(input);
    bus.deliver([] { return true; });
  }
  void ticks(int count) {
    for (int i = 0; i < count; ++i) tick();
  }

  // Subscribes to the events the table listens to; each arrival is written down.
  void recordTableEvents() {
    subscriptions.push_back(bus.subscribe<EventPlayCommandReceived>(
        [this](const auto& e) { log.push_back(platform::concat("EventPlay ", e.Player.number())); }));
    subscriptions.push_back(bus.subscribe<EventMoveCommandReceived>(
        [this](const auto& e) { log.push_back(platform::concat("EventMove ", e.Player.number())); }));
    subscriptions.push_back(bus.subscribe<EventCommitCommandReceived>(
        [this](const auto& e) { log.push_back(platform::concat("EventCommit ", e.Player.number())); }));
    subscriptions.push_back(bus.subscribe<EventCubeCommandReceived>([this](const auto& e) {
      log.push_back(platform::concat(e.Data.Request ? "EventOffer " : "EventAnswer ", e.Player.number()));
    }));
    subscriptions.push_back(bus.subscribe<EventOnWorkingDone>([this](const auto&) {
      log.push_back(platform::concat("WorkingDone in tick ", simulation->verified().tick()));
    }));
    subscriptions.push_back(bus.subscribe<EventOnPlayerLeftGame>(
        [this](const auto& e) { log.push_back(platform::concat("PlayerLeftGame ", e.id)); }));
  }
  Texts taken() { return std::exchange(log, {}); }

  _globals_& g() { return frame().global(); }
  Actor& actor(EntityRef seat) { return *frame().get<Actor>(seat); }
  TurnData& seatTurn(EntityRef seat) { return frame().get<RollFields>(seat)->Turn; }

  // Makes `seat` the one on turn in a Play turn of the given status.
  void putOnTurn(EntityRef seat, TurnStatus status, TurnType type = TurnType::Play) {
    g().CurrentTurn.Type = type;
    g().CurrentTurn.Status = status;
    g().CurrentTurn.Entity = seat;
    g().CurrentTurn.Player = actor(seat).Player;
    g().Position.CurrentColor = actor(seat).Color;
  }

  NoRules rules;
  Texts log;

 private:
  platform::lockstep::InputScheduler scheduler_{2};
  std::array<bool, 2> present_{true, true};
};

}  // namespace simtest
