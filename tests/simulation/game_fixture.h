#pragma once
// A game of the match's real systems and the engine's rules, on the engine
// without a runner: two seats put in as the seating would (both human unless
// a test says otherwise), the room filled, and helpers that do what the
// table does, step by step or through the table driver.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "match_fixture.h"
#include "simulation/checker_steps.h"
#include "simulation/system_setup.h"
#include "simulation/table_driver.h"

namespace simtest {

class GameFixture : public MatchFixture {
 protected:
  // Starts the match; the start-up events are written down when recording.
  void startGame(bool blackIsBot = false) {
    recordTableEvents();
    subscriptions.push_back(bus.subscribe<EventTurnEnded>([this](const EventTurnEnded& e) {
      ended.push_back(e);
      log.push_back(platform::concat("TurnEnded ", static_cast<int>(e.Reason), e.GameOver ? " game over" : ""));
    }));
    subscriptions.push_back(bus.subscribe<EventOnWorkingDone>([this](const EventOnWorkingDone&) {
      if (driver) driver->onWorkingDone();
    }));
    start(SystemSetup::CreateSystems(EngineRules()));
    bus.deliver([] { return true; });
    white = addSeat(0, 0, false);
    black = addSeat(1, 1, blackIsBot);
    g().FilledRoom = true;
  }

  // --- by hand, as the table would
  // Reports every working human seat done.
  void reportAll() {
    for (EntityRef seat : {white, black})
      if (!actor(seat).IsBot && actor(seat).Working) reportDone(actor(seat).Player.number(), seat);
  }
  // Reports, then runs the two ticks after which the handshake has seen it.
  void show() {
    reportAll();
    ticks(2);
  }
  // From the start to the first Play turn (the start colour's): the set-up
  // report, then the countdown.
  void toFirstTurn() {
    show();
    for (int i = 0; i < 40 && g().CurrentTurn.Type != TurnType::Play; ++i) tick();
    ASSERT_EQ(g().CurrentTurn.Type, TurnType::Play);
  }
  void roll(int player, int die0 = 0, int die1 = 0) {
    sendCommand(player, PlayCommand{{1, {die0, die1}}});
    tick();
  }
  void steps(int player, std::vector<Move> moves, std::vector<uint8_t> used, bool undo = false) {
    MoveCommand move;
    move.Data.Undo = undo;
    move.Data.DiceUsed = std::move(used);
    move.Data.moves = std::move(moves);
    sendCommand(player, move);
    tick();
  }
  void commit(int player) {
    sendCommand(player, CommitCommand{});
    tick();
  }
  EntityRef seatOnTurn() { return g().CurrentTurn.Entity; }
  int playerOnTurn() { return g().CurrentTurn.Player.number(); }

  // --- through the driver
  void useDriver(uint32_t seed = 1, std::set<int> localPlayers = {0, 1}) {
    driver = std::make_unique<TableDriver>([this](int p, RawCommand c) { send(p, std::move(c)); },
                                           std::move(localPlayers), seed);
  }
  // Ticks with the driver acting after each, until `done` or the limit;
  // returns the ticks run. Every tick keeps fifteen checkers a colour.
  int play(int maxTicks, const std::function<bool()>& done) {
    int ran = 0;
    while (ran < maxTicks && !done()) {
      tick();
      ++ran;
      expectFifteenCheckers();
      if (driver) driver->act(frame());
    }
    return ran;
  }
  void expectFifteenCheckers() {
    for (int color : {0, 1})
      ASSERT_EQ(CheckerCount(g().Position, color), 15) << "colour " << color << " in tick " << frame().tick();
  }
  std::vector<EventTurnEnded> gameEnds() const {
    std::vector<EventTurnEnded> ends;
    for (const auto& e : ended)
      if (e.GameOver) ends.push_back(e);
    return ends;
  }

  // A board from (point, signed count) pairs, nothing borne off unless given.
  static std::array<int32_t, 26> board(std::initializer_list<std::pair<int, int>> counts) {
    std::array<int32_t, 26> points{};
    for (auto [point, count] : counts) points[static_cast<size_t>(point)] = count;
    return points;
  }

  EntityRef white, black;
  std::unique_ptr<TableDriver> driver;
  std::vector<EventTurnEnded> ended;
};

}  // namespace simtest
