/*
 * Measures every first step against the most dice that any play can use. The constructor finds
 * that maximum by a full search and works out whether the higher die is compulsory; judge and
 * permitsStep then compare single steps with these stored results. The searches share one scratch
 * board, so each applyStep in them is paired with a revertStep. Board and dice are copied in, so a
 * change of either needs a new object.
 */
#include "engine/play_rules.h"

#include <algorithm>

namespace bg {
namespace {

// Landing point of one die; bear-offs land on the home side.
int landing(int color, int from, int die) {
  const int target = from + die * direction(color);
  return atOrBeyondHome(color, target) ? homeOf(color) : target;
}

}  // namespace

PlayRules::Dice PlayRules::Dice::without(int index) const {
  Dice rest;
  for (int i = 0; i < count; ++i)
    if (i != index) rest.value[rest.count++] = value[i];
  return rest;
}

// Expects `from` in 0..25 and a positive die. A colour with a checker on the bar can move from
// nowhere else.
bool PlayRules::canStep(const Points& point, int color, int from, int die) {
  if (checkersOf(point[from], color) == 0) return false;
  const int bar = barOf(color);
  if (from != bar && checkersOf(point[bar], color) > 0) return false;
  const int target = from + die * direction(color);
  if (atOrBeyondHome(color, target)) {
    if (!allHome(point, color)) return false;
    if (target == homeOf(color)) return true;
    // Overshooting is allowed only from the rearmost point.
    if (color == kWhite) {
      // Point 0 needs no look, since a checker on the bar was ruled out above. White on 22 with a
      // 6 may bear off only if 1 to 21 hold no white checker.
      for (int i = 1; i < from; ++i)
        if (point[i] > 0) return false;
    } else {
      for (int i = 24; i > from; --i)
        if (point[i] < 0) return false;
    }
    return true;
  }
  // A lone opposing checker does not block; it gets hit.
  return checkersOf(point[target], 1 - color) < 2;
}

// Depth-first search over every die and source point, one die per level. The board is changed on
// the way down and is back in its first state on return.
int PlayRules::maxDice(Points& point, int color, const Dice& dice) {
  if (dice.count == 0) return 0;
  int best = 0;
  for (int i = 0; i < dice.count; ++i) {
    bool repeated = false;
    // Equal dice lead to the same plays, so a doublet tries one die per level instead of four.
    for (int k = 0; k < i; ++k) repeated |= dice.value[k] == dice.value[i];
    if (repeated) continue;
    const Dice rest = dice.without(i);
    for (int from = 0; from <= 25; ++from) {
      if (!canStep(point, color, from, dice.value[i])) continue;
      int hit = 0;
      const int to = landing(color, from, dice.value[i]);
      const UnMove undo = applyStep(point, hit, color, from, to);
      best = std::max(best, 1 + maxDice(point, color, rest));
      revertStep(point, hit, undo, from, to);
      // No play can use more than all the dice, so the search stops here, after the step has been
      // taken back.
      if (best == dice.count) return best;
    }
  }
  return best;
}

PlayRules::PlayRules(const Points& point, int color, const std::vector<int>& freeDice) : point_(point), color_(color) {
  // Values outside 1..6 and any beyond the fourth are dropped without notice.
  for (int value : freeDice)
    if (dice_.count < 4 && value >= 1 && value <= 6) dice_.value[dice_.count++] = value;
  Points work = point_;
  maxDice_ = maxDice(work, color_, dice_);
  if (maxDice_ == 1 && dice_.count == 2 && dice_.value[0] != dice_.value[1]) {
    highDieRule_ = true;
    highDie_ = std::max(dice_.value[0], dice_.value[1]);
    // If only the lower die can move, this stays false and requiredDie answers 0. With 6 and 2 and
    // a playable 6, the 6 becomes compulsory.
    for (int from = 0; from <= 25 && !highDiePlayable_; ++from)
      highDiePlayable_ = canStep(point_, color_, from, highDie_);
  }
}

// Follows one checker along every order of dice and, once it arrives, lets maxDice spend the rest.
// White going from 5 to 10 with 2 and 3 passes 7 or 8 and totals 2.
int PlayRules::bestThrough(Points& point, int at, int target, const Dice& dice, int usedSoFar, bool& firstDieIsHigh,
                           int firstDie) const {
  int best = -1;
  for (int i = 0; i < dice.count; ++i) {
    const int die = dice.value[i];
    if (!canStep(point, color_, at, die)) continue;
    const int to = landing(color_, at, die);
    const bool passed = color_ == kWhite ? to > target : to < target;
    if (passed) continue;
    // The die that began the path is handed down unchanged, because the higher-die rule asks about
    // the first step alone.
    const int first = usedSoFar == 0 ? die : firstDie;
    int hit = 0;
    const UnMove undo = applyStep(point, hit, color_, at, to);
    const Dice rest = dice.without(i);
    int total = -1;
    if (to == target) {
      total = usedSoFar + 1 + maxDice(point, color_, rest);
    } else if (to != homeOf(color_)) {
      bool ignored = false;
      total = bestThrough(point, to, target, rest, usedSoFar + 1, ignored, first);
    }
    revertStep(point, hit, undo, at, to);
    // On a tie the path begun with the higher die wins, so a legal way of playing the move is not
    // reported as the lower die's.
    if (total > best || (total == best && first == highDie_)) {
      best = total;
      firstDieIsHigh = first == highDie_;
    }
  }
  return best;
}

int PlayRules::diceAfterStep(int from, int index) const {
  const int die = dice_.value[index];
  if (!canStep(point_, color_, from, die)) return -1;
  // Works on a copy, so the stored board stays as constructed.
  Points work = point_;
  int hit = 0;
  applyStep(work, hit, color_, from, landing(color_, from, die));
  return 1 + maxDice(work, color_, dice_.without(index));
}

// When no die can be played maxDice_ is 0 while diceAfterStep gives -1, so nothing is permitted.
bool PlayRules::permitsStep(int from, int die) const {
  if (from < 0 || from > 25) return false;
  if (requiredDie() != 0 && die != requiredDie()) return false;
  for (int i = 0; i < dice_.count; ++i)
    if (dice_.value[i] == die) return diceAfterStep(from, i) == maxDice_;
  return false;
}

Judgement PlayRules::judge(const ListedStep& step) const {
  if (step.from < 0 || step.from > 25 || step.to < 0 || step.to > 25) return {StepVerdict::FewerDice, -1};
  // A move that one die makes is judged as that die's step only: the same
  // target reached through other points is a different play.
  int best = -1;
  bool firstDieIsHigh = false;
  for (int i = 0; i < dice_.count; ++i) {
    // Two dice can make the same bear-off: white's rearmost checker on 22 reaches 25 with a 3
    // exactly and with a 5 by overshooting. The one that leaves more dice usable is kept, and the
    // higher on a tie.
    if (landing(color_, step.from, dice_.value[i]) != step.to) continue;
    const int used = diceAfterStep(step.from, i);
    const bool high = dice_.value[i] == highDie_;
    if (used > best || (used >= 0 && used == best && high)) {
      best = used;
      firstDieIsHigh = high;
    }
  }
  // Paths of several dice are tried only when no single die makes the move.
  if (best < 0) {
    Points work = point_;
    best = bestThrough(work, step.from, step.to, dice_, 0, firstDieIsHigh, 0);
  }
  if (best < maxDice_) return {StepVerdict::FewerDice, best};
  if (highDieRule_ && highDiePlayable_ && !firstDieIsHigh) return {StepVerdict::LowerDie, best};
  return {StepVerdict::Legal, best};
}

}  // namespace bg
