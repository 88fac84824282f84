/*
 * Holds no state: each result depends on the arguments alone, so the caller keeps the current
 * setting and stores the new one.
 */
#include "shell/game_setup/setup_cycles.h"

namespace setup_cycles {

int Wrap(int index, int step, int count) {
  if (count <= 0) return 0;
  const int moved = (index + step) % count;
  // The remainder keeps the sign of the dividend: index 0, step -1, count 8 gives -1, which
  // becomes 7.
  return moved < 0 ? moved + count : moved;
}

int NextPointsToWin(int points) {
  switch (points) {
    case 1: return 3;
    case 3: return 5;
    case 5: return 7;
    case 7: return 1;
    default: return points;
  }
}

CubeToggle CubeToggleFor(int pointsToWin, bool remembered) {
  if (pointsToWin == 1) return {false, false};
  return {remembered, true};
}

std::optional<std::string> NameFromAnswer(int answer, const std::string& typed, const std::string& emptyName) {
  if (answer == -1) return std::nullopt;
  if (answer == 0) return emptyName;
  return typed;
}

float SkillBar(int level) { return float((level + 1) * 25) / 100.0f; }

}  // namespace setup_cycles
