/*
 * Fills the move list kept in the position, source point by source point, for the colour given to
 * generate. A checker on the bar ends the work early with the bar's moves alone. Otherwise
 * getValidPoints lists and counts the moves of each occupied point, and checkEndMoves then settles
 * the bear-offs that overshoot. That second pass must wait until every point has been counted,
 * because whether overshooting is allowed depends on the totals. The position holds all working
 * state, reached through Host, except the counters, which the caller passes in.
 */
#pragma once
// Legal single-checker moves of the dice not yet used, for either engine host.
// A host describes how its position stores the board and which of the two
// hosts' small differences it has; the rules are written once here.
#include <cstdlib>

#include "engine/board_steps.h"

namespace bg {

// Per generation: source points at which die 1, die 2, or both dice together
// give a move that lands on the board or exactly on the home side.
struct GenerationCounters {
  // Overshooting bear-offs are not counted, and a doublet leaves all three at 0.
  int d0 = 0, d1 = 0, d2 = 0;
};

template <class Host>
class MoveGenerator {
 public:
  using Pos = typename Host::PositionType;
  using MoveT = typename Host::MoveType;

  static int getChipCount(const Pos& p, int wer, int pointNr) { return chipCount(Host::points(p), wer, pointNr); }

  static bool allHomeField(const Pos& p, int color) { return allHome(Host::points(p), color); }

  // `wurf` is signed, the die times the colour's direction. With includeHomeMoves a target at or
  // past home passes at once, so overshoots are let through here and pruned later by
  // checkEndMoves.
  static bool validMove(const Pos& p, int fromPoint, int wurf, int color, bool includeHomeMoves) {
    const int target = fromPoint + wurf;
    if (includeHomeMoves && atOrBeyondHome(color, target)) return true;
    if (target <= 0 || target > 24 || wurf == 0) return false;
    const int count = Host::points(p)[target];
    if (count == 0) return true;
    return checkersOf(count, 1 - color) < Host::blockingCount();
  }

  // Returns 1 for a move that lands on the board or exactly home and 0 for an overshoot, which is
  // listed but not counted. White from 22 with a 5 reaches 27, past 25, and adds nothing to the
  // count.
  static int AddMove(Pos& p, int color, int from, int to) {
    Host::moves(p).push_back(Host::makeMove(from, to, color));
    if (beyondHome(color, to)) return 0;
    ++Host::normalMoveCount(p);
    return 1;
  }

  static int getValidPoints(Pos& p, int fromPoint, int color, bool includeHomeMoves, int barCount,
                            GenerationCounters& counters) {
    // Dropping the point's old moves keeps a repeated call from listing them twice; the counts are
    // not lowered, which is why generate zeroes them first.
    removeMovesFrom(p, fromPoint);
    const int dir = direction(color);
    int normal = 0;
    if (Host::pasch(p)) {
      int unused = 0, value = 0;
      for (int i = 0; i < 4; ++i)
        if (!Host::diceUsed(p, i)) {
          ++unused;
          value = Host::dice(p)[i];
        }
      // With two or more checkers on the bar the next one must enter before the first may go on,
      // so only one die's move is listed.
      const int steps = barCount >= 2 ? (unused > 0 ? 1 : 0) : unused;
      for (int k = 1; k <= steps; ++k) {
        const int wurf = k * value * dir;
        // The checker has to rest on each point between, so the first blocked one ends the run.
        // White on 5 with three unused 3s tries 8, 11 and 14; if 11 is blocked, 14 is not tried.
        if (wurf == 0 || !validMove(p, fromPoint, wurf, color, includeHomeMoves)) break;
        normal += AddMove(p, color, fromPoint, fromPoint + wurf);
      }
      return normal;
    }
    const int a = Host::diceUsed(p, 0) ? 0 : Host::dice(p)[0] * dir;
    const int b = Host::diceUsed(p, 1) ? 0 : Host::dice(p)[1] * dir;
    // Zero means no combined move: a die is already used, or another checker still waits on the
    // bar.
    const int c = (barCount < 2 && a != 0 && b != 0) ? a + b : 0;
    const bool aValid = a != 0 && validMove(p, fromPoint, a, color, includeHomeMoves);
    if (aValid) {
      const int added = AddMove(p, color, fromPoint, fromPoint + a);
      normal += added;
      counters.d0 += added;
    }
    if (b != 0 && validMove(p, fromPoint, b, color, includeHomeMoves)) {
      const int added = AddMove(p, color, fromPoint, fromPoint + b);
      normal += added;
      counters.d1 += added;
    } else if (!aValid) {
      // Without one open landing point between, the sum cannot be played. White on 5 with 2 and 3
      // reaches 10 only through 7 or 8.
      return normal;
    }
    if (c != 0 && validMove(p, fromPoint, c, color, includeHomeMoves)) {
      const int added = AddMove(p, color, fromPoint, fromPoint + c);
      normal += added;
      counters.d2 += added;
    }
    return normal;
  }

  static void checkEndMoves(Pos& p, int fromPoint, int color) {
    auto& list = Host::moves(p);
    const bool fromOuter = fromPoint == Host::outerPoint(p);
    bool allSingle = true;
    if constexpr (Host::kMarksSingleDieMoves) {
      for (MoveT& m : list) {
        if (m.from != fromPoint) continue;
        const int distance = std::abs(m.to - m.from);
        // Marked while the overshoot still has its raw target: 22 to 27 matches a die of 5, but
        // once shortened to 22 to 25 it would not.
        m.single = distance == Host::dice(p)[0] || distance == Host::dice(p)[1];
        if (!m.single && Host::endMovesAllowed(p) && fromOuter && beyondHome(color, m.to)) allSingle = false;
      }
    }
    // Runs backwards so that erasing does not shift entries still to be visited. Each overshoot
    // goes, and at most one move exactly to home replaces those of the outermost point.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
      if (list[i].from != fromPoint || !beyondHome(color, list[i].to)) continue;
      const bool wasSingle = list[i].single;
      list.erase(list.begin() + i);
      if (Host::endMovesAllowed(p) && fromOuter && (wasSingle || allSingle) && !listsMove(p, fromPoint, homeOf(color)))
        list.push_back(Host::makeMove(fromPoint, homeOf(color), color));
    }
  }

  // Fills the position's move list with every legal move of `color`.
  static void generate(Pos& p, int color, GenerationCounters& counters) {
    const bool includeHomeMoves = allHomeField(p, color);
    counters = {};
    Host::moves(p).clear();
    Host::normalMoveCount(p) = 0;
    Host::endMovesAllowed(p) = true;
    // Starts beyond the far end so that the first occupied point replaces it. White with checkers
    // on 19 and 22 ends at 19, the rearmost.
    Host::outerPoint(p) = color == kWhite ? 25 : 0;

    const int barCount = getChipCount(p, color, barOf(color));
    if (barCount > 0) {
      getValidPoints(p, barOf(color), color, includeHomeMoves, barCount, counters);
      return;
    }
    int pointsWithNormalMoves = 0;
    for (int i = 1; i <= 24; ++i) {
      if (getChipCount(p, color, i) == 0) continue;
      int& outer = Host::outerPoint(p);
      outer = color == kWhite ? (i < outer ? i : outer) : (i > outer ? i : outer);
      if (getValidPoints(p, i, color, includeHomeMoves, 0, counters) > 0) ++pointsWithNormalMoves;
    }
    // Overshoots count when nothing else can be played, or, without a doublet, when fewer than two
    // points have normal moves or one die has none. White on 20 and 23 with 6 and 1 has no normal
    // move for the 6, so they are allowed.
    Host::endMovesAllowed(p) = Host::normalMoveCount(p) == 0 ||
                               (!Host::pasch(p) && (pointsWithNormalMoves < 2 || counters.d0 == 0 || counters.d1 == 0));
    for (int i = 1; i <= 24; ++i) checkEndMoves(p, i, color);
  }

  // Calls visit(move) for the listed moves by source point 0..25, each point's
  // moves in list order.
  template <class Visit>
  static void forEachBySource(const Pos& p, Visit&& visit) {
    const auto& list = Host::moves(p);
    unsigned long long sources = 0;
    // One bit per source point, so points without moves cost no pass over the list. Sources must
    // lie in 0..25, and `visit` must not change the list.
    for (const MoveT& m : list) sources |= 1ull << m.from;
    for (int from = 0; from <= 25; ++from) {
      if (!(sources & (1ull << from))) continue;
      for (const MoveT& m : list)
        if (m.from == from) visit(m);
    }
  }

 private:
  static void removeMovesFrom(Pos& p, int from) {
    auto& list = Host::moves(p);
    std::erase_if(list, [&](const MoveT& m) { return m.from == from; });
  }
  static bool listsMove(const Pos& p, int from, int to) {
    for (const MoveT& m : Host::moves(p))
      if (m.from == from && m.to == to) return true;
    return false;
  }
};

}  // namespace bg
