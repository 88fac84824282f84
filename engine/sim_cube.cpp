#include "engine/sim_cube.h"

#include <cmath>
#include <limits>

#include "engine/board.h"
#include "engine/board_steps.h"

namespace sim::Engine {

namespace {

constexpr int kOnRollCredit = 7;
constexpr int kEffectiveCountLimit = 50;  // at or below, compare effective counts
constexpr float kPipsPerRoll = 8.167f;    // taken in single precision on purpose

// The cube is uncertain between these ratios of deficit to the opponent's
// count in steps of 7: at or below the lower one the bot takes, at or above
// the upper one it passes.
constexpr float kSureTake = 2.0f;
constexpr float kSurePass = 5.0f;

bool takesBehind(int own, int opp, RandomSource& random) {
  const float steps = std::ceil(static_cast<float>(opp) / 7.0f);
  // A count of 6 or less on roll gives zero steps: the ratio is infinite and
  // the bot passes, as the division by zero would say.
  const float ratio = steps > 0.0f ? static_cast<float>(own - opp) / steps : std::numeric_limits<float>::infinity();
  if (ratio <= kSureTake) return true;
  if (ratio >= kSurePass) return false;
  const int needed = static_cast<int>((ratio - 0.5f) / 3.0f * 100.0f);
  return random.random2(1, 100) >= needed;
}

}  // namespace

double GetEPC(const Pos& pos, int colorOnRoll, int color) {
  int rolls = 0;
  if (color == bg::kWhite) {
    for (int point = 0; point <= 24; ++point)
      rolls += bg::chipCount(pos.Point, color, point) * static_cast<int>(std::ceil((25 - point) / 3.5));
  } else {
    for (int point = 1; point <= 25; ++point)
      rolls += bg::chipCount(pos.Point, color, point) * static_cast<int>(std::ceil(point / 3.5));
  }
  if (color == colorOnRoll) rolls -= 2;
  return rolls * 0.5 * static_cast<double>(kPipsPerRoll);
}

bool DecideCubeRequest(const Position& board, int botColor, bool BotWasAsked, RandomSource& random) {
  const Pos pos(board);
  int count[2] = {GetPip(&pos, bg::kWhite), GetPip(&pos, bg::kBlack)};
  if (pos.CurrentColor == bg::kWhite || pos.CurrentColor == bg::kBlack) count[pos.CurrentColor] -= kOnRollCredit;
  const int own = count[botColor == bg::kWhite ? 0 : 1];
  const int opp = count[botColor == bg::kWhite ? 1 : 0];

  if (own <= kEffectiveCountLimit) {
    const double white = GetEPC(pos, pos.CurrentColor, bg::kWhite);
    const double black = GetEPC(pos, pos.CurrentColor, bg::kBlack);
    return botColor == bg::kWhite ? white <= black : black <= white;
  }
  if (own <= opp) return BotWasAsked || 120 * own < 100 * opp;
  return BotWasAsked && takesBehind(own, opp, random);
}

}  // namespace sim::Engine
