#pragma once
// The checker steps applied in the current turn, so that a take-back can be
// checked against them: each move command's steps in order (with the lone
// opposing checkers they hit) and the dice-used flags from before it. Cleared
// by every roll and commit and by a new game; a take-back removes the last
// move it undoes.
#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "simulation/types.h"

namespace sim {

struct AppliedStep {
  int32_t color = 0;
  int32_t from = 0;
  int32_t to = 0;
  bool hit = false;  // a lone opposing checker on `to` went to its bar
};

template <RecordOf<AppliedStep> Self>
constexpr auto fieldsOf(Self& step) {
  return std::tie(step.color, step.from, step.to, step.hit);
}

// One move command's share of Steps.
struct AppliedMove {
  std::array<uint8_t, 4> DiceUsedBefore{};
  int32_t StepCount = 0;
};

template <RecordOf<AppliedMove> Self>
constexpr auto fieldsOf(Self& move) {
  return std::tie(move.DiceUsedBefore, move.StepCount);
}

struct TurnSteps {
  std::vector<AppliedStep> Steps;
  std::vector<AppliedMove> Moves;

  void Clear() {
    Steps.clear();
    Moves.clear();
  }
};

template <RecordOf<TurnSteps> Self>
constexpr auto fieldsOf(Self& record) {
  return std::tie(record.Steps, record.Moves);
}

}  // namespace sim
