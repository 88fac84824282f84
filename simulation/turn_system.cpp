/*
 * Moves the match's turn state forward in answer to game signals, writing both the shared
 * CurrentTurn and the acting seat's own turn record. A turn runs roll, moves, commit: the roll
 * fills the board's dice, moves shift checkers and log their steps, and the commit hands the
 * colour on. When a turn ends, OnTurnEnded either finishes the game or starts a countdown, and the
 * end of that countdown activates the seat of the colour on move. Game ends go through the match
 * rules first, then the event, then the reset, so the event still reads the final state.
 */
#include "simulation/turn_system.h"

#include <utility>

#include "simulation/checker_steps.h"
#include "simulation/config_assets_helper.h"
#include "simulation/events.h"
#include "simulation/play_system.h"

namespace sim {
namespace {

// Null when the entity has no RollFields; callers test for it before touching the record.
TurnData* seatTurn(Frame& frame, EntityRef seat) {
  RollFields* fields = frame.get<RollFields>(seat);
  return fields ? &fields->Turn : nullptr;
}

// Without withEvents the status call gets a null frame, so the change is made quietly. A seat
// without a turn record is skipped.
void setSeatStatus(Frame& frame, EntityRef seat, TurnStatus status, bool withEvents) {
  if (TurnData* turn = seatTurn(frame, seat)) turn->SetStatus(status, withEvents ? &frame : nullptr);
}

// A die as sent, or a draw when the sender left it to the simulation.
int32_t dieOf(Frame& frame, const PlayCommandData& data, size_t index) {
  // A missing entry counts as 0, the mark for a die to draw: sent dice {4} keep 4 for die 0 and
  // draw die 1.
  const int32_t sent = index < data.dice.size() ? data.dice[index] : 0;
  return sent != 0 ? sent : frame.random2(1, 6);
}

}  // namespace

void TurnSystem::OnInit(Frame& frame) {
  frame.global().CurrentTurn.Reset(ConfigAssetsHelper::StartCountdownConfigRef(frame), TurnType::Countdown,
                                   TurnStatus::Active, &frame);
}

// --- roll, steps, commit

void TurnSystem::OnDiceRolled(Frame& frame, EntityRef seat, const PlayCommandData& data) {
  setSeatStatus(frame, seat, TurnStatus::Rolling, true);
  _globals_& g = frame.global();
  int32_t die0 = dieOf(frame, data, 0);
  int32_t die1 = dieOf(frame, data, 1);
  // Forced dice apply when both are set, and are zeroed as they are taken, so they serve one roll.
  // They replace values already sent or drawn above.
  if (g.Forced0 != 0 && g.Forced1 != 0) {
    die0 = std::exchange(g.Forced0, 0);
    die1 = std::exchange(g.Forced1, 0);
  }
  const int32_t sample = frame.random2(1, frame.runtimeConfig().MaxSample);
  // The opening roll throws one die per colour (die 0 white's, die 1
  // black's); the start colour's die is not the lower one.
  if (g.FirstRoll && (g.StartColor == 0 ? die0 < die1 : die0 > die1)) std::swap(die0, die1);

  g.Rolled = true;
  // Stored after the swap, so the turn record and the board agree: with StartColor 0, a throw of 2
  // and 5 is kept as 5 and 2.
  g.CurrentTurn.Roll = Roll{{die0, die1}, sample};
  g.Position.Dice[0] = die0;
  g.Position.Dice[1] = die1;
  g.Position.DiceUsed.fill(0);
  g.TurnSteps.Clear();
  g.CurrentTurn.SetStatus(TurnStatus::Rolling, &frame);
  if (die0 == die1) {
    // An opening doublet is thrown again by the same seat: FirstRoll stays.
    g.Position.Dice[2] = g.Position.Dice[3] = die0;
    g.Position.Pasch = true;
  } else {
    // Clears the extra two dice, which may still hold the values of an earlier doublet.
    g.Position.Dice[2] = g.Position.Dice[3] = 0;
    g.Position.Pasch = false;
    if (g.FirstRoll) {
      g.FirstRoll = false;
      g.Position.CurrentColor = g.StartColor;
    }
  }
}

// Overwrites all four flags from the command; entries it does not supply become 0, and a command
// without flags clears them all.
void TurnSystem::UpdateDiceUsed(Frame& frame, const MoveCommandData& data) {
  auto& used = frame.global().Position.DiceUsed;
  for (size_t i = 0; i < used.size(); ++i)
    used[i] = data.DiceUsed && i < data.DiceUsed->size() ? (*data.DiceUsed)[i] : 0;
}

void TurnSystem::OnMove(Frame& frame, EntityRef seat, const MoveCommandData& data) {
  _globals_& g = frame.global();
  // Copied before UpdateDiceUsed overwrites the flags, because the move's record must hold the
  // state it started from.
  const std::array<uint8_t, 4> usedBefore = g.Position.DiceUsed;
  UpdateDiceUsed(frame, data);
  for (const Move& step : data.moves) {
    const bool hit = ApplyCheckerStep(g.Position, step.color, step.from, step.to);
    // A take-back moves checkers through the same call but logs no steps, since it is about to
    // shorten the log.
    if (!data.Undo) g.TurnSteps.Steps.push_back({step.color, step.from, step.to, hit});
  }
  // The record of the turn's moves: a take-back removes the move it undid.
  TurnSteps& record = g.TurnSteps;
  if (!data.Undo) {
    record.Moves.push_back({usedBefore, static_cast<int32_t>(data.moves.size())});
  } else if (!record.Moves.empty()) {
    // Drops the last move's steps from the end: three logged steps with a StepCount of 2 leave
    // one. The size test keeps the unsigned subtraction from wrapping.
    const auto count = static_cast<size_t>(record.Moves.back().StepCount);
    record.Steps.resize(record.Steps.size() >= count ? record.Steps.size() - count : 0);
    record.Moves.pop_back();
  }
  setSeatStatus(frame, seat, TurnStatus::Moving, true);
  g.CurrentTurn.SetStatus(TurnStatus::Moving, &frame);
}

void TurnSystem::OnCommit(Frame& frame, EntityRef seat, const CommitCommandData&) {
  _globals_& g = frame.global();
  setSeatStatus(frame, seat, TurnStatus::Resolving, true);
  // Must come before Ticks is zeroed below, while CurrentTurn still holds the finished turn's
  // figures.
  if (TurnData* turn = seatTurn(frame, seat)) turn->AccumulateStats(g.CurrentTurn);
  g.CurrentTurn.SetStatus(TurnStatus::Resolving, &frame);
  // Swaps 0 and 1. OnTurnEnded later looks up the next seat by this colour when the countdown runs
  // out.
  g.Position.CurrentColor = 1 - g.Position.CurrentColor;
  g.CurrentTurn.Ticks = 0;
  g.Rolled = false;
  g.Moved = false;
  g.TurnSteps.Clear();
}

// --- the doubling cube

void TurnSystem::OnCubeRequest(Frame& frame, EntityRef asked, const CubeCommandData& data) {
  setSeatStatus(frame, asked, TurnStatus::Request, true);
  _globals_& g = frame.global();
  g.CurrentTurn.SetStatus(TurnStatus::Request, &frame);
  // The answer is due from the colour opposite the sender: sender 0 makes the cube wait for 1.
  g.Cube.WaitingForColor = data.SenderColor == 0 ? 1 : 0;
  if (Actor* seat = frame.get<Actor>(asked); seat && seat->IsBot) seat->BotWait = FP::fromInt(frame.random2(3, 5));
}

// --- the end of a turn and of a game

void TurnSystem::raiseTurnEnded(Frame& frame, const TurnData& turn, TurnEndReason reason) const {
  // Skips building the event, with its two seat lookups, when the frame has no use for it.
  if (!frame.wants<EventTurnEnded>()) return;
  const _globals_& g = frame.global();
  EventTurnEnded event{{turn}};
  event.GameOver = g.GameOver;
  event.EndReason = g.EndReason;
  event.Reason = reason;
  event.EndState0 = GetES(frame, 0);
  event.EndState1 = GetES(frame, 1);
  event.GameValue = g.GameValue;
  event.Multiplier = g.Cube.Multiplier;
  frame.raise(std::move(event));
}

// `turn` is taken by value, so its Entity, Player and Type still describe the ended turn after
// CurrentTurn is reset below.
void TurnSystem::OnTurnEnded(Frame& frame, TurnData turn, TurnEndReason reason) {
  _globals_& g = frame.global();
  if (reason == TurnEndReason::GivenUp) {  // a refused double, whatever the turn
    // A game that is already over is not ended a second time.
    if (g.GameOver) return;
    rules_.SetGameOver(frame, g.Cube.Looser, EndReason::GivenUp);
    raiseTurnEnded(frame, turn, reason);
    PlaySystem::RequestReset(frame);
    return;
  }
  if (turn.Type == TurnType::Play) {
    if (reason == TurnEndReason::Time) {
      if (g.GameOver) return;
      rules_.SetGameOver(frame, turn.Player, EndReason::Timeout);
      // Raised between SetGameOver and Reset, so the event carries the result before the reset can
      // touch it.
      raiseTurnEnded(frame, turn, reason);
      PlaySystem::Reset(frame);
      return;
    }
    // Other reasons end the Play turn normally: the seat goes inactive without an event and a
    // countdown takes over. If the game was already marked over, the reset follows the event.
    setSeatStatus(frame, turn.Entity, TurnStatus::Inactive, false);
    g.CurrentTurn.Reset(ConfigAssetsHelper::StartCountdownConfigRef(frame), TurnType::Countdown, TurnStatus::Active,
                        &frame);
    raiseTurnEnded(frame, turn, reason);
    if (g.GameOver) PlaySystem::Reset(frame);
    return;
  }
  // The countdown ran out: the colour on move gets its turn.
  EntityRef next;
  // With the game over, or no seat of that colour, nothing is activated and the current turn stays
  // as it is.
  if (!g.GameOver && HasNextTurn(frame, turn.Entity, next, g.Position.CurrentColor)) ActivateTurn(frame, next);
}

void TurnSystem::OnPlayerDisconnected(Frame& frame, TurnData turn, PlayerRef player, TurnEndReason reason) {
  if (reason != TurnEndReason::Disconnect || frame.global().GameOver) return;
  // An absence ends one game: the seat is offline until its player is back,
  // so the next game (expert mode) is not ended again by the same absence.
  Actor* seat = PlaySystem::GetActorByPlayerRef(frame, player);
  if (seat) {
    if (seat->Offline) return;
    seat->Offline = true;
  }
  // Reached also when no seat was found for the player; the game then ends without an Offline
  // mark.
  rules_.SetGameOver(frame, player, EndReason::Quit);
  raiseTurnEnded(frame, turn, reason);
  PlaySystem::Reset(frame);
}

// --- the next turn

bool TurnSystem::HasNextTurn(Frame& frame, EntityRef previous, EntityRef& next, int color) {
  (void)previous;
  // Callers get an empty reference, not a stale one, when the search fails. The board is changed
  // only once a seat matches.
  next = EntityRef::none();
  for (const auto& [entity, fields] : frame.each<RollFields>()) {
    const Actor* actor = frame.get<Actor>(entity);
    if (!actor || actor->Color != color) continue;
    next = entity;
    Position& board = frame.global().Position;
    board.Dice.fill(0);
    board.DiceUsed.fill(0);
    board.CurrentColor = color;
    return true;
  }
  return false;
}

void TurnSystem::ActivateTurn(Frame& frame, EntityRef seat) {
  setSeatStatus(frame, seat, TurnStatus::Active, false);
  const Actor* actor = frame.get<Actor>(seat);
  // A seat without an Actor still gets its turn, but with no player attached.
  frame.global().CurrentTurn.Reset(ConfigAssetsHelper::PlayTurnConfigRef(frame), TurnType::Play, TurnStatus::Active,
                                   seat, actor ? actor->Player : PlayerRef::none(), &frame);
}

EndState TurnSystem::GetES(const Frame& frame, int seatNumber) {
  for (const auto& [entity, actor] : frame.each<Actor>())
    if (actor.id == seatNumber) return actor.EndState;
  return EndState::None;
}

}  // namespace sim
