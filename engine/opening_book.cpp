/*
 * Plays an opening roll from a fixed table. The roll's key finds its entries, one is drawn at
 * random, mirrored for white and tried on a copy of the board in both dice orders; only an entry
 * that fits is handed to SetMoves. CreateOpeningBook must run first on each thread, because
 * OpeningMoves is thread-local and an empty book matches no roll.
 */
#include "engine/opening_book.h"

#include "engine/play_rules.h"
#include "engine/sim_evaluate.h"

namespace bg {

const OpeningBook& standardOpeningBook() {
  static const OpeningBook book = {
      {"1x2", {{24, 23, 13, 11}, {13, 11, 6, 5}}},
      {"1x3", {{8, 5, 6, 5}}},
      {"1x4", {{24, 23, 13, 9}, {13, 9, 6, 5}}},
      {"1x5", {{24, 23, 13, 8}, {13, 8, 6, 5}}},
      {"1x6", {{13, 7, 8, 7}}},
      {"2x3", {{24, 21, 13, 11}, {13, 11, 13, 10}}},
      {"2x4", {{8, 4, 6, 4}}},
      {"2x5", {{13, 11, 13, 8}, {24, 22, 13, 8}}},
      {"2x6", {{24, 18, 13, 11}}},
      {"3x4", {{24, 20, 13, 10}, {13, 10, 13, 9}, {24, 21, 13, 9}}},
      {"3x5", {{8, 3, 6, 3}}},
      {"3x6", {{24, 18, 13, 10}}},
      {"4x5", {{24, 20, 13, 8}}},
      {"4x6", {{24, 18, 13, 9}, {8, 2, 6, 2}}},
      {"5x6", {{24, 18, 18, 13}}},
  };
  return book;
}

// The lower die must come first: 1 and 2 give "1x2", while "2x1" is not a key of the book.
std::string openingKey(int lowDie, int highDie) { return std::to_string(lowDie) + "x" + std::to_string(highDie); }

namespace {

// One step of one die, as the rules allow it; the checker lands on `to`.
bool stepFits(Points& point, int color, int from, int to, int die) {
  // The range test comes first because canStep indexes the board with `from`.
  if (from < 0 || from > 25 || to < 0 || to > 25 || !PlayRules::canStep(point, color, from, die)) return false;
  const int target = from + die * direction(color);
  if ((atOrBeyondHome(color, target) ? homeOf(color) : target) != to) return false;
  int hit = 0;
  // Leaves the step on the caller's board, so the second step is tested on the position after the
  // first.
  applyStep(point, hit, color, from, to);
  return true;
}

// Whether the two moves play both dice, in either order of the dice.
bool playsBothDice(const Points& start, int color, const OpeningMove& m, int dieA, int dieB) {
  for (int order = 0; order < 2; ++order) {
    // Each order needs a fresh board, as a failed try may have moved a checker. For "4x6" with 24
    // to 18 first, the 4 does not fit but the 6 does, so the second order succeeds.
    Points point = start;
    const int first = order == 0 ? dieA : dieB, second = order == 0 ? dieB : dieA;
    if (stepFits(point, color, m.from1, m.to1, first) && stepFits(point, color, m.from2, m.to2, second)) return true;
  }
  return false;
}

}  // namespace
}  // namespace bg

namespace sim::Engine {

void CreateOpeningBook() {
  if (OpeningMoves.empty()) OpeningMoves = bg::standardOpeningBook();
}

bool RunOpeningBook(RandomSource& random, const Pos& pos, int lowDie, int highDie) {
  const auto found = OpeningMoves.find(bg::openingKey(lowDie, highDie));
  if (found == OpeningMoves.end() || found->second.empty()) return false;
  const std::vector<OpeningMove>& entries = found->second;
  // The draw is made before the entry is tested, so a refused entry has still used up one random
  // number.
  OpeningMove m = entries[random.random2(0, static_cast<int>(entries.size()) - 1)];
  if (currentColor == bg::kWhite) m = {25 - m.from1, 25 - m.to1, 25 - m.from2, 25 - m.to2};
  // Two legal steps of different dice make a whole legal play.
  if (lowDie == highDie || !bg::playsBothDice(pos.Point, currentColor, m, lowDie, highDie)) return false;
  const Move none(kEmptySlot, kEmptySlot, currentColor);
  SetMoves({Move(m.from1, m.to1, currentColor), Move(m.from2, m.to2, currentColor), none, none});
  return true;
}

}  // namespace sim::Engine
