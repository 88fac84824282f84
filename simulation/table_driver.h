#pragma once
// Plays the local human seats of a match the way the game table does (the
// simulation tests and the bg-relay-load tool share it): one
// command at a time, each only once the last step has been shown by every
// seat (EventOnWorkingDone), a working-done report for every local seat that
// is working, rolls with zero dice, whole plays from the engine sent as
// single-die steps, sometimes taken back and played again, then the commit.
// Policies make a player stall, offer the cube or answer offers.
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "engine/board.h"
#include "engine/play_rules.h"
#include "engine/random_source.h"
#include "engine/sim_evaluate.h"
#include "engine/sim_search.h"
#include "simulation/checker_steps.h"
#include "simulation/commands.h"
#include "simulation/components.h"
#include "simulation/game.h"

namespace simtest {

using namespace sim;

class DriverRandom final : public sim::RandomSource {
 public:
  explicit DriverRandom(uint32_t seed) : engine_(seed) {}
  int random2(int low, int high) override {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(engine_);
  }
  bool chance(int percent) { return random2(1, 100) <= percent; }

 private:
  std::mt19937 engine_;
};

class TableDriver {
 public:
  using Send = std::function<void(int player, platform::lockstep::RawCommand)>;

  TableDriver(Send send, std::set<int> localPlayers, uint32_t seed = 1)
      : send_(std::move(send)), local_(std::move(localPlayers)), random_(seed) {}

  // --- policies
  std::set<int> stalling;  // players who stop acting on their turns
  std::set<int> offering;  // players who offer the cube before each roll when they may
  bool takes = true;       // how the local players answer offers
  int undoPercent = 0;     // chance of taking back a step just shown
  int thinkTicks = 0;      // ticks each action waits (to spend clock time)
  // The engine's move search the plays come from: the published evaluator
  // alone, quick and a sound player (level 0 hits whenever it can, and games
  // between two such players run to thousands of turns).
  int level = -1;

  void onWorkingDone() { pending_ = false; }
  int commandsSent() const { return sent_; }

  // Called after each tick, with the tick's events delivered.
  void act(const Frame& frame) {
    const _globals_& g = frame.global();
    // An offer is shown until it is answered: the asked seat answers, and
    // nobody reports the offer itself.
    const bool offerWaiting =
        g.CurrentTurn.Status == TurnStatus::Request && g.Cube.WaitingForColor != -1 && g.Cube.Decision == -1;
    if (offerWaiting) {
      if (!answered_) answerOffer(frame);
      return;
    }
    answered_ = false;
    reportWorkingSeats(frame);
    if (pending_ || g.GameOver || g.CurrentTurn.Status == TurnStatus::Request) return;
    const int mover = g.CurrentTurn.Player.number();
    if (g.CurrentTurn.Status != TurnStatus::Active || g.CurrentTurn.Type != TurnType::Play) return;
    if (!isLocalHuman(frame, mover) || stalling.count(mover)) return;
    if (waited_++ < thinkTicks) return;
    waited_ = 0;
    if (g.FirstRoll || !g.Rolled) {
      needPlan_ = true;
      if (offering.count(mover) && mayOffer(frame, mover)) {
        sendCommand(mover, CubeCommand{{seatColor(frame, mover), true, false}});
      } else {
        sendCommand(mover, PlayCommand{{random_.random2(1, 10), {0, 0}}});
      }
      return;
    }
    playRolledTurn(frame, mover);
  }

 private:
  struct SentStep {
    Move step;
    bool hit;
    std::array<uint8_t, 4> usedBefore;
  };

  template <class C>
  void sendCommand(int player, const C& command) {
    auto raw = EncodeCommand(command);
    if (!raw) return;
    send_(player, std::move(*raw));
    pending_ = true;
    ++sent_;
  }

  bool isLocalHuman(const Frame& frame, int player) const {
    for (const auto& [entity, actor] : frame.each<Actor>())
      if (actor.Player.number() == player) return !actor.IsBot && local_.count(player);
    return false;
  }
  static int seatColor(const Frame& frame, int player) {
    for (const auto& [entity, actor] : frame.each<Actor>())
      if (actor.Player.number() == player) return actor.Color;
    return -1;
  }

  void reportWorkingSeats(const Frame& frame) {
    for (const auto& [entity, actor] : frame.each<Actor>()) {
      if (actor.IsBot || !actor.Working || !local_.count(actor.Player.number())) continue;
      sendCommand(actor.Player.number(), StatusCommand{{entity, false}});
    }
  }

  bool mayOffer(const Frame& frame, int player) const {
    const Cube& cube = frame.global().Cube;
    const int color = seatColor(frame, player);
    return cube.Doubling && (cube.Color == -1 || cube.Color == color) && cube.Crawford != 1 && cube.Multiplier < 64;
  }

  void answerOffer(const Frame& frame) {
    const Cube& cube = frame.global().Cube;
    for (const auto& [entity, actor] : frame.each<Actor>())
      if (actor.Color == cube.WaitingForColor && isLocalHuman(frame, actor.Player.number())) {
        sendCommand(actor.Player.number(), CubeCommand{{actor.Color, false, takes}});
        answered_ = true;
      }
  }

  void playRolledTurn(const Frame& frame, int mover) {
    const Position& board = frame.global().Position;
    if (needPlan_) plan(frame);
    // Sometimes take back the step just shown, as the table's undo does.
    if (!sentSteps_.empty() && random_.chance(undoPercent)) {
      const SentStep last = sentSteps_.back();
      sentSteps_.pop_back();
      MoveCommand undo;
      undo.Data.Undo = true;
      undo.Data.DiceUsed = std::vector<uint8_t>(last.usedBefore.begin(), last.usedBefore.end());
      undo.Data.moves = {Move(last.step.to, last.step.from, last.step.color)};
      if (last.hit) undo.Data.moves.push_back(Move(bg::barOf(1 - last.step.color), last.step.to, 1 - last.step.color));
      steps_.insert(steps_.begin(), last.step);
      sendCommand(mover, undo);
      return;
    }
    if (steps_.empty()) {
      sendCommand(mover, CommitCommand{{sentSteps_.empty()}});
      return;
    }
    const Move step = steps_.front();
    steps_.erase(steps_.begin());
    std::array<uint8_t, 4> used = board.DiceUsed;
    const std::array<uint8_t, 4> before = used;
    markDie(board, step, used);
    const bool hit = step.to != bg::homeOf(step.color) && bg::checkersOf(board.Point[step.to], 1 - step.color) == 1;
    sentSteps_.push_back({step, hit, before});
    MoveCommand move;
    move.Data.DiceUsed = std::vector<uint8_t>(used.begin(), used.end());
    move.Data.moves = {step};
    sendCommand(mover, move);
  }

  void plan(const Frame& frame) {
    const Position& board = frame.global().Position;
    needPlan_ = false;
    sentSteps_.clear();
    ComputerSettings settings{level, level, 1.0f, 1.0f, frame.global().StartOfGame};
    Engine::MakeMoves(board, settings, random_);
    steps_ = Engine::Moves;
  }

  // Marks the die the step uses, one the rules permit for it: an exact one
  // first, else one that bears off.
  static void markDie(const Position& board, const Move& step, std::array<uint8_t, 4>& used) {
    const int count = board.Pasch ? 4 : 2;
    const int distance = (step.to - step.from) * bg::direction(step.color);
    std::vector<int> free;
    for (int i = 0; i < count; ++i)
      if (used[i] != 1) free.push_back(board.Dice[i]);
    const bg::PlayRules rules(board.Point, step.color, free);
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < count; ++i) {
        if (used[i] == 1 || !rules.permitsStep(step.from, board.Dice[i])) continue;
        const bool exact = board.Dice[i] == distance;
        const bool bearOff = step.to == bg::homeOf(step.color) && board.Dice[i] > distance;
        if (pass == 0 ? exact : bearOff) {
          used[i] = 1;
          return;
        }
      }
  }

  Send send_;
  std::set<int> local_;
  DriverRandom random_;
  bool pending_ = false;
  bool answered_ = false;
  int sent_ = 0;
  int waited_ = 0;
  bool needPlan_ = false;  // a roll was sent: plan the play once it is shown
  std::vector<Move> steps_;
  std::vector<SentStep> sentSteps_;
};

}  // namespace simtest
