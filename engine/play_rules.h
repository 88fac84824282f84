#pragma once
// Which listed first moves the rules of backgammon permit: a player must use
// as many dice as any play allows, and when only one die of a roll can be
// used and either could be, the higher one. Bearing off the last checker
// counts as using every die.
#include <array>
#include <vector>

#include "engine/board_steps.h"

namespace bg {

enum class StepVerdict {
  Legal,
  FewerDice,  // another play uses more dice ("Sonderfall 1")
  LowerDie,   // only one die can be used and the higher one must be ("Sonderfall 2")
};

struct Judgement {
  StepVerdict verdict;
  int diceUsed;  // dice the best play starting with the move uses (-1: not playable)
};

struct ListedStep {
  int from;
  int to;  // 0 or 25 for a bear-off
};

class PlayRules {
 public:
  // `freeDice` holds the values of the dice not yet used (up to four).
  PlayRules(const Points& point, int color, const std::vector<int>& freeDice);

  // The largest number of the free dice that any play can use.
  int maxDiceUsable() const { return maxDice_; }

  // The die a play must use when only one of two different dice can be used
  // and the higher one can be; 0 when no such rule applies.
  int requiredDie() const { return highDieRule_ && highDiePlayable_ ? highDie_ : 0; }

  // The verdict for a move as the generator lists it: one die, or several
  // dice moving one checker on to `to`.
  Judgement judge(const ListedStep& step) const;

  // Whether one die of value `die` can move the checker on `from`.
  static bool canStep(const Points& point, int color, int from, int die);

 private:
  struct Dice {
    std::array<int, 4> value{};
    int count = 0;
    Dice without(int index) const;
  };

  static int maxDice(Points& point, int color, const Dice& dice);
  // Best total of dice used by a play whose first move carries one checker
  // from `at` to `target`; -1 when no sequence of dice gets it there.
  int bestThrough(Points& point, int at, int target, const Dice& dice, int usedSoFar, bool& firstDieIsHigh,
                  int firstDie) const;

  Points point_;
  int color_;
  Dice dice_;
  int maxDice_ = 0;
  int highDie_ = 0;
  bool highDieRule_ = false;  // only one die is usable, of two different ones
  bool highDiePlayable_ = false;
};

}  // namespace bg
