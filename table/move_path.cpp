/*
 * Splits a move into single-die steps by a depth-first search with backtracking. LegalPath starts
 * search on its own copies of board and dice; search tries the dice in the order of PreferredDice,
 * drops those the rules refuse, and the first sequence to reach the end wins. GetNextPoint takes
 * the head of the same order without asking the rules.
 */
#include "table/move_path.h"

#include <algorithm>

#include "engine/board.h"
#include "engine/play_rules.h"

namespace table {
namespace {

bool isOpen(const bg::Points& point, int color, int landing) {
  if (landing == bg::homeOf(color)) return true;
  return bg::checkersOf(point[landing], 1 - color) <= 1;
}

std::vector<int> freeValues(const TurnDice& dice) {
  std::vector<int> values;
  for (int i = 0; i < dice.count(); ++i)
    if (!dice.used[i]) values.push_back(dice.value[i]);
  return values;
}

// A checker of `color` standing on `at` that may move.
bool hasChecker(const bg::Points& point, int color, int at) {
  return at != bg::homeOf(color) && bg::checkersOf(point[at], color) > 0;
}

// Each level spends one die, which bounds the depth. On failure path and dice are as they were on
// entry; on success they keep the steps taken. The test for an empty path makes a move from a
// point to itself fail.
bool search(bg::Points& point, int color, TurnDice& dice, int at, int end, std::vector<PathStep>& path) {
  if (at == end) return !path.empty();
  if (!hasChecker(point, color, at)) return false;
  for (int i : PreferredDice(point, color, dice, at, end)) {
    const int die = dice.value[i];
    const int landing = LandingPoint(color, at, die);
    if (!bg::PlayRules::canStep(point, color, at, die)) continue;
    // Judged with the dice still unused at this depth, before this one is spent.
    const bg::PlayRules rules(point, color, freeValues(dice));
    if (rules.judge({at, landing}).verdict != bg::StepVerdict::Legal) continue;
    // The step is legal, but the die must be one the rules let it use (the higher-die rule).
    if (!rules.permitsStep(at, die)) continue;
    // A fresh copy per try, so backtracking has to undo only the die and the path.
    bg::Points after = point;
    int hitValue = 0;
    bg::applyStep(after, hitValue, color, at, landing);
    dice.used[i] = true;
    path.push_back({at, landing, i});
    if (search(after, color, dice, landing, end, path)) return true;
    path.pop_back();
    dice.used[i] = false;
  }
  return false;
}

}  // namespace

// A white checker on 22 with a 5 would reach 27 and lands in the tray, 25.
int LandingPoint(int color, int from, int value) {
  const int target = from + bg::direction(color) * value;
  if (color == bg::kBlack && target < 1) return bg::homeOf(bg::kBlack);
  if (color == bg::kWhite && target > 24) return bg::homeOf(bg::kWhite);
  return target;
}

std::vector<int> PreferredDice(const bg::Points& point, int color, const TurnDice& dice, int from, int end) {
  std::vector<int> order;
  int exact = -1;
  // Compares the plain sum, not LandingPoint: for white from 22 to 25 a 3 is exact, while a 5 that
  // overshoots into the tray is ranked with the others.
  for (int i = 0; i < dice.count(); ++i)
    if (!dice.used[i] && from + bg::direction(color) * dice.value[i] == end) {
      exact = i;
      order.push_back(i);
      break;
    }
  std::vector<int> open;
  for (int i = 0; i < dice.count(); ++i) {
    if (dice.used[i] || i == exact) continue;
    const int landing = LandingPoint(color, from, dice.value[i]);
    if (landing < 0 || landing > 25 || !isOpen(point, color, landing)) continue;
    open.push_back(i);
  }
  std::stable_sort(open.begin(), open.end(), [&](int a, int b) { return dice.value[a] > dice.value[b]; });
  order.insert(order.end(), open.begin(), open.end());
  return order;
}

// Marks the die in the caller's dice; they stay untouched when none is usable.
std::optional<int> GetNextPoint(const bg::Points& point, int color, TurnDice& dice, int from, int end) {
  const std::vector<int> order = PreferredDice(point, color, dice, from, end);
  if (order.empty()) return std::nullopt;
  dice.used[order.front()] = true;
  return LandingPoint(color, from, dice.value[order.front()]);
}

std::optional<std::vector<PathStep>> LegalPath(const bg::Points& point, int color, const TurnDice& dice, int start,
                                               int end) {
  bg::Points work = point;
  TurnDice free = dice;
  std::vector<PathStep> path;
  if (!search(work, color, free, start, end, path)) return std::nullopt;
  return path;
}

}  // namespace table
