#include "simulation/step_check.h"

#include <array>
#include <vector>

#include "engine/board.h"
#include "engine/play_rules.h"
#include "platform/base/format.h"
#include "simulation/checker_steps.h"

namespace sim {
namespace {

bool refuse(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

// The dice of the turn: four after a doublet, else two.
int dieCount(const Position& board) { return board.Pasch ? 4 : 2; }

// Where one die carries a checker; at or beyond the bear-off side it is the tray.
int landing(int color, int from, int die) {
  const int target = from + die * bg::direction(color);
  return bg::atOrBeyondHome(color, target) ? bg::homeOf(color) : target;
}

// The dice a forward move may use, and which of them it has used so far.
struct DiceInPlay {
  std::array<int, 4> value{};
  std::array<bool, 4> free{};   // not used before the command, nor by its steps so far
  std::array<bool, 4> newly{};  // marked used by the command
  int count = 0;

  std::vector<int> freeValues() const {
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
      if (free[i]) values.push_back(value[i]);
    return values;
  }
};

// Finds dice for the steps from `index` on, in order: each step is one die
// that lands on the step's target and, for the board as the earlier steps
// left it, starts a play of the dice still free that the rules permit.
bool assignDice(Position& board, int color, const std::vector<Move>& steps, size_t index, DiceInPlay& dice) {
  if (index == steps.size()) return true;
  const Move& step = steps[index];
  for (int i = 0; i < dice.count; ++i) {
    if (!dice.newly[i] || !dice.free[i]) continue;
    const int die = dice.value[i];
    if (landing(color, step.from, die) != step.to) continue;
    if (!bg::PlayRules(board.Point, color, dice.freeValues()).permitsStep(step.from, die)) continue;
    Position after = board;
    ApplyCheckerStep(after, color, step.from, step.to);
    dice.free[i] = false;
    if (assignDice(after, color, steps, index + 1, dice)) return true;
    dice.free[i] = true;
  }
  return false;
}

// Whether the colour has a checker to move from `from` (its tray for a step back from it).
bool hasCheckerAt(const Position& board, int color, int from) {
  if (from == bg::homeOf(color)) return board.Home[color] > 0;
  return bg::checkersOf(board.Point[from], color) > 0;
}

}  // namespace

bool StepCheck::ForwardStepsAreLegal(const Position& board, int color, const MoveCommandData& data,
                                     std::string* reason) {
  if (data.moves.empty()) return refuse(reason, "a move without steps");
  for (const Move& step : data.moves)
    if (step.color != color) return refuse(reason, platform::concat("a step of colour ", step.color));
  DiceInPlay dice;
  dice.count = dieCount(board);
  int newlyUsed = 0;
  for (int i = 0; i < dice.count; ++i) {
    const bool usedBefore = board.DiceUsed[i] == 1;
    if (usedBefore && !data.usesDie(i)) return refuse(reason, platform::concat("die ", i, " marked unused again"));
    dice.value[i] = board.Dice[i];
    dice.free[i] = !usedBefore;
    dice.newly[i] = !usedBefore && data.usesDie(i);
    newlyUsed += dice.newly[i] ? 1 : 0;
  }
  if (newlyUsed != static_cast<int>(data.moves.size()))
    return refuse(reason, platform::concat(data.moves.size(), " steps marking ", newlyUsed, " dice used"));
  Position work = board;
  if (!assignDice(work, color, data.moves, 0, dice))
    return refuse(reason, platform::concat("steps ", data.ToString(), "are not a legal play of the dice"));
  return true;
}

bool StepCheck::IsExactTakeBack(const Position& board, const TurnSteps& record, int color, const MoveCommandData& data,
                                std::string* reason) {
  if (record.Moves.empty()) return refuse(reason, "a take-back with no move to take back");
  if (data.moves.empty()) return refuse(reason, "a take-back without steps");
  const AppliedMove& last = record.Moves.back();
  for (int i = 0; i < dieCount(board); ++i)
    if (data.usesDie(i) != (last.DiceUsedBefore[i] == 1))
      return refuse(reason, "a take-back that does not restore the used dice");

  // The board from before the last move.
  Position before = board;
  for (int32_t k = 0; k < last.StepCount; ++k)
    RevertCheckerStep(before, record.Steps[record.Steps.size() - 1 - static_cast<size_t>(k)]);

  // Each step moves a checker that is there, the mover's backwards, the
  // opponent's from its bar, onto a point free of checkers of the other
  // colour; together they must give that board back.
  Position work = board;
  for (const Move& step : data.moves) {
    const bool own = step.color == color;
    if (!own && step.color != 1 - color) return refuse(reason, platform::concat("a step of colour ", step.color));
    const bool backwards = (step.to - step.from) * bg::direction(step.color) < 0;
    if (own && !backwards) return refuse(reason, platform::concat("the take-back step ", step.from, " to ", step.to));
    if (!own && step.from != bg::barOf(step.color))
      return refuse(reason, platform::concat("a hit checker returning from ", step.from));
    if (!hasCheckerAt(work, step.color, step.from))
      return refuse(reason, platform::concat("no checker to take back on ", step.from));
    if (step.to == bg::homeOf(step.color) || bg::checkersOf(work.Point[step.to], 1 - step.color) > 0)
      return refuse(reason, platform::concat("the take-back step lands on ", step.to));
    ApplyCheckerStep(work, step.color, step.from, step.to);
  }
  if (work.Point != before.Point || work.Home != before.Home)
    return refuse(reason, "the steps do not take back the last move");
  return true;
}

bool StepCheck::AnyStepLeft(const Position& board, int color) {
  if (board.Home[color] >= bg::kCheckersPerSide) return false;
  std::vector<int> free;
  for (int i = 0; i < dieCount(board); ++i)
    if (board.DiceUsed[i] != 1) free.push_back(board.Dice[i]);
  return bg::PlayRules(board.Point, color, free).maxDiceUsable() > 0;
}

}  // namespace sim
