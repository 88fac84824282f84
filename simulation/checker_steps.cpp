/*
 * Plays single checker steps on a Position and takes them back, counting white checkers on a point
 * as positive and black ones as negative. The tray test comes before any use of Point, because 25
 * and 0 are also the index of the other colour's bar.
 */
#include "simulation/checker_steps.h"

#include "engine/board.h"

namespace sim {
namespace {

constexpr int trayOf(int color) { return bg::homeOf(color); }  // 25 for white, 0 for black
constexpr int sign(int color) { return color == bg::kWhite ? 1 : -1; }

}  // namespace

bool ApplyCheckerStep(Position& board, int color, int from, int to) {
  const int own = sign(color);
  if (from == trayOf(color)) board.Home[color] -= 1;
  else board.Point[from] -= own;
  if (to == trayOf(color)) {
    board.Home[color] += 1;
    return false;
  }
  // Matches exactly one opposing checker: when white hits, -1 on the point becomes 1 and point 25
  // goes down by 1.
  if (board.Point[to] == -own) {
    board.Point[to] = own;
    board.Point[bg::barOf(1 - color)] += -own;  // the hit checker goes to its bar
    return true;
  }
  board.Point[to] += own;
  return false;
}

void RevertCheckerStep(Position& board, const AppliedStep& step) {
  const int own = sign(step.color);
  if (step.to == trayOf(step.color)) board.Home[step.color] -= 1;
  else board.Point[step.to] -= own;
  // Steps must be taken back last first; the point is then empty here and can take the hit checker
  // again.
  if (step.hit) {
    board.Point[step.to] = -own;
    board.Point[bg::barOf(1 - step.color)] -= -own;
  }
  if (step.from == trayOf(step.color)) board.Home[step.color] += 1;
  else board.Point[step.from] += own;
}

int CheckerCount(const Position& board, int color) {
  int count = board.Home[color];
  for (int points : board.Point) count += bg::checkersOf(points, color);
  return count;
}

}  // namespace sim
