/*
 * Plays a computer seat by raising the same kind of commands for dice, moves, cube and commit, one
 * step per pass of UpdateBot. The flags FirstRoll, Rolled and Moved in the frame's globals choose
 * the step, and BotWait spaces the steps out. The usual order is an optional cube offer, a roll,
 * the moves, then the commit.
 */
#include "simulation/bot_helper.h"

#include <utility>

#include "simulation/command_system.h"
#include "simulation/play_system.h"

namespace sim {
namespace {

constexpr FP kOfflineWait = FP::fromRaw(1310);  // 0.02 s

}  // namespace

FP BotHelper::GetBotWait(Frame& frame, bool doublet) {
  const RuntimeConfig& config = frame.runtimeConfig();
  if (config.SelfPlay) return FP{};
  if (!config.OnlineGame) return kOfflineWait;
  return FP::fromInt(doublet ? random2(frame, 2, 3) : random2(frame, 1, 2));
}

FP BotHelper::GetShortWait(Frame& frame) {
  const RuntimeConfig& config = frame.runtimeConfig();
  if (config.SelfPlay) return FP{};
  return config.OnlineGame ? FP::fromInt(1) : kOfflineWait;
}

void BotHelper::UpdateBot(Frame& frame, EntityRef entity, Actor& seat) const {
  _globals_& g = frame.global();
  // A computer seat acts only in its own Play turn, while that waits for it
  // (not while an offer of its own waits for the answer).
  if (g.CurrentTurn.Type != TurnType::Play || g.CurrentTurn.Entity != entity) return;
  if (g.CurrentTurn.Status != TurnStatus::Active) return;
  if (g.CurrentTurn.Working || g.GameOver) return;
  // The handshake of the next verified tick sets this back to its result,
  // so the computer acts again only once its step has been shown.
  g.CurrentTurn.Working = true;
  seat.BotWait -= frame.deltaTime();
  // A wait of zero, as in self-play, falls below zero with the first tick's time, so the seat acts
  // at once.
  if (seat.BotWait >= FP{}) return;

  if (g.FirstRoll) {
    if (seat.Color != g.Position.CurrentColor) return;
    // A tie decides nothing and calls for another roll, hence the short wait.
    const bool tie = Roll(frame);
    frame.get<Actor>(entity)->BotWait = tie ? GetShortWait(frame) : GetBotWait(frame, false);
    return;
  }
  if (g.Rolled) {
    if (g.Moved) {
      Commit(frame, false);  // the move has been shown
      return;
    }
    std::vector<sim::Move> steps;
    rules_.MakeMoves(frame, steps);
    // Set before the command is raised, so the next pass commits instead of choosing moves again.
    // Without a legal step the commit follows at once, as there is nothing to show.
    g.Moved = true;
    if (steps.empty()) Commit(frame, true);
    else Move(frame, steps);
    return;
  }
  if (CheckDoubling(frame)) return;
  const bool doublet = Roll(frame);
  frame.get<Actor>(entity)->BotWait = GetBotWait(frame, doublet);
}

bool BotHelper::Roll(Frame& frame) {
  _globals_& g = frame.global();
  PlayCommandData data;
  data.sample = random2(frame, 1, frame.runtimeConfig().MaxSample);
  int32_t die0 = random2(frame, 1, 6);
  int32_t die1 = random2(frame, 1, 6);
  // A forced die is used once and reset to 0. The random dice are drawn before this, so forcing
  // doesn't change how many draws a roll takes.
  if (g.Forced0 != 0) die0 = std::exchange(g.Forced0, 0);
  if (g.Forced1 != 0) die1 = std::exchange(g.Forced1, 0);
  data.dice = {die0, die1};
  CommandSystem::Raise(frame, g.CurrentTurn.Player, data);
  return die0 == die1;
}

bool BotHelper::CheckDoubling(Frame& frame) const {
  const _globals_& g = frame.global();
  const Cube& cube = g.Cube;
  if (!cube.Doubling || g.Rolled || cube.Multiplier >= 64) return false;
  const Actor* seat = PlaySystem::GetActorByPlayerRef(frame, g.CurrentTurn.Player);
  if (!seat) return false;
  // Color -1 lets either seat offer; otherwise only the seat with the cube's color may.
  if (cube.Color != -1 && cube.Color != seat->Color) return false;
  if (cube.Crawford == 1) return false;
  if (!rules_.DecideCubeRequest(frame, seat->Color, false)) return false;
  CommandSystem::Raise(frame, g.CurrentTurn.Player, CubeCommandData{seat->Color, true, false});
  return true;
}

void BotHelper::Move(Frame& frame, const std::vector<sim::Move>& steps) {
  const Position& board = frame.global().Position;
  const uint8_t doublet = board.Dice[0] == board.Dice[1] ? 1 : 0;
  MoveCommandData data;
  // A roll of 3-3 gives 1, 1, 1, 1 and a roll of 3-5 gives 1, 1, 0, 0.
  data.DiceUsed = std::vector<uint8_t>{1, 1, doublet, doublet};
  data.moves.reserve(steps.size());
  for (const sim::Move& step : steps) data.moves.push_back(sim::Move::Copy(step));
  CommandSystem::Raise(frame, frame.global().CurrentTurn.Player, data);
}

void BotHelper::Commit(Frame& frame, bool noMoves) {
  CommandSystem::Raise(frame, frame.global().CurrentTurn.Player, CommitCommandData{noMoves});
}

void BotHelper::SendCubeDecision(Frame& frame, const Actor& seat, bool decision) {
  // The false in the middle marks an answer; CheckDoubling sends true there for an offer.
  CommandSystem::Raise(frame, seat.Player, CubeCommandData{seat.Color, false, decision});
}

void BotHelper::SetupGOAP(Frame& frame, EntityRef entity) {
  if (Actor* seat = frame.get<Actor>(entity)) seat->IsBot = true;
}

}  // namespace sim
