#pragma once
// How one tap-to-target move is split into single-die steps: the table's
// preference for the next die (the die that reaches the target exactly,
// else the largest die whose landing point is open) and the path built with
// it, in which every step is a legal play of the dice at its moment.
#include <array>
#include <optional>
#include <vector>

#include "engine/board_steps.h"

namespace table {

// The dice of a turn as the table engine holds them.
struct TurnDice {
  std::array<int, 4> value{};
  std::array<bool, 4> used{};
  bool pasch = false;
  int count() const { return pasch ? 4 : 2; }
};

// One single-die step of a move: from, landing point (a tray as 25 for white, 0 for black), die index.
struct PathStep {
  int from = 0;
  int to = 0;
  int die = 0;
  bool operator==(const PathStep&) const = default;
};

// Where die `value` carries a checker of `color` from `from`: the colour's tray beyond the board.
int LandingPoint(int color, int from, int value);

// The dice in the order the table prefers for the next step from `from` towards `end`:
// the first unused die that lands exactly on `end`, then the other unused dice whose
// landing point is open, largest first (on equal values the first in index order).
std::vector<int> PreferredDice(const bg::Points& point, int color, const TurnDice& dice, int from, int end);

// The table's plain next-step rule: the first preferred die, marked used; its landing
// point, or none when no die is usable. Checks no rule of the game.
std::optional<int> GetNextPoint(const bg::Points& point, int color, TurnDice& dice, int from, int end);

// The steps from `start` to `end`, each a legal single-die step at its moment (the rules on
// using the most dice and the higher die included), following the preferred order wherever
// that order is legal; none when no legal sequence of the unused dice reaches `end`.
std::optional<std::vector<PathStep>> LegalPath(const bg::Points& point, int color, const TurnDice& dice, int start,
                                               int end);

}  // namespace table
