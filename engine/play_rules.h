#pragma once
// Which listed first moves the rules of backgammon permit: a player must use
// as many dice as any play allows, and when only one die of a roll can be
// used and either could be, the higher one. A play counts the dice it moves
// a checker with; bearing off the last checker leaves the others unused.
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

  // The verdict for a move as the generator lists it. A move that one die
  // makes is that die's step (with either die when two make it); a move
  // that only several dice make carries one checker on to `to` through
  // the points between, by its best path.
  Judgement judge(const ListedStep& step) const;

  // Whether one die of value `die` may move the checker on `from` as the
  // first step of the play: a play that starts so can use the most dice,
  // and it is the higher die when only one die can be used. Call it for
  // each single-die step a player sends or plays.
  bool permitsStep(int from, int die) const;

  // Whether one die of value `die` can move the checker on `from`.
  static bool canStep(const Points& point, int color, int from, int die);

 private:
  struct Dice {
    std::array<int, 4> value{};
    int count = 0;
    Dice without(int index) const;
  };

  static int maxDice(Points& point, int color, const Dice& dice);
  // Dice used by the best play whose first step moves the checker on `from`
  // with die number `index`; -1 when that die cannot move it.
  int diceAfterStep(int from, int index) const;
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
