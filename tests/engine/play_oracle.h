#pragma once
// A deliberately plain enumerator of whole backgammon plays, written apart
// from the engine so that the engine's move check can be compared with it.
// It tries every ordering of the dice and every sequence of checker steps.
#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

namespace oracle {

struct Board {
  std::array<int, 26> pt{};  // white positive, black negative
  std::array<int, 2> off{};
};

struct Step {
  int from, to, die;
};

inline int own(const Board& b, int color, int point) {
  int n = b.pt[point];
  return color == 0 ? std::max(n, 0) : std::max(-n, 0);
}

// Checkers of `color` in its home board plus those borne off.
inline bool everyoneHome(const Board& b, int color) {
  int home = b.off[color];
  for (int p = 1; p <= 24; ++p) {
    bool inHome = color == 0 ? p >= 19 : p <= 6;
    if (inHome) home += own(b, color, p);
  }
  return home == 15;
}

// The target of a legal step of `die` from `from`, or -1.
inline int stepTarget(const Board& b, int color, int from, int die) {
  if (own(b, color, from) == 0) return -1;
  int bar = color == 0 ? 0 : 25;
  if (own(b, color, bar) > 0 && from != bar) return -1;
  int to = color == 0 ? from + die : from - die;
  bool offBoard = color == 0 ? to >= 25 : to <= 0;
  if (offBoard) {
    if (!everyoneHome(b, color)) return -1;
    int exact = color == 0 ? 25 - from : from;
    if (die > exact) {
      // a larger die bears off only the checker farthest from home
      for (int p = 1; p <= 24; ++p) {
        int distance = color == 0 ? 25 - p : p;
        if (own(b, color, p) > 0 && distance > exact) return -1;
      }
    }
    return color == 0 ? 25 : 0;
  }
  if (own(b, 1 - color, to) >= 2) return -1;
  return to;
}

inline void play(Board& b, int color, int from, int to) {
  int sign = color == 0 ? 1 : -1;
  b.pt[from] -= sign;
  if (to == (color == 0 ? 25 : 0)) {
    b.off[color] += 1;
    return;
  }
  if (b.pt[to] == -sign) {
    b.pt[to] = 0;
    b.pt[color == 0 ? 25 : 0] -= sign;
  }
  b.pt[to] += sign;
}

struct Result {
  Board board;            // the position the plays start from
  std::vector<int> dice;  // the dice they were made with
  int maxDice = 0;
  std::vector<std::vector<Step>> plays;  // every play that obeys the dice rules
};

inline void extend(const Board& b, int color, const std::vector<int>& order, size_t depth, std::vector<Step>& line,
                   std::vector<std::pair<std::vector<Step>, int>>& all) {
  // a line uses the dice it has steps for, also when it took off the last checker
  all.emplace_back(line, static_cast<int>(line.size()));
  if (depth == order.size()) return;
  for (int from = 0; from <= 25; ++from) {
    int to = stepTarget(b, color, from, order[depth]);
    if (to < 0) continue;
    Board next = b;
    play(next, color, from, to);
    line.push_back({from, to, order[depth]});
    extend(next, color, order, depth + 1, line, all);
    line.pop_back();
  }
}

inline Result plays(const Board& b, int color, std::vector<int> dice) {
  std::vector<std::pair<std::vector<Step>, int>> all;
  std::sort(dice.begin(), dice.end());
  do {
    std::vector<Step> line;
    extend(b, color, dice, 0, line, all);
  } while (std::next_permutation(dice.begin(), dice.end()));
  Result result;
  result.board = b;
  result.dice = dice;
  for (auto& [line, used] : all) result.maxDice = std::max(result.maxDice, used);
  bool twoDifferent = dice.size() == 2 && dice[0] != dice[1];
  int high = dice.empty() ? 0 : *std::max_element(dice.begin(), dice.end());
  bool highPlayable = false;
  if (result.maxDice == 1 && twoDifferent)
    for (auto& [line, used] : all) highPlayable |= used == 1 && !line.empty() && line[0].die == high;
  for (auto& [line, used] : all) {
    if (used != result.maxDice || line.empty()) continue;
    if (highPlayable && line[0].die != high) continue;
    result.plays.push_back(line);
  }
  return result;
}

// Whether one of the dice moves a checker from `from` to `to` in one step.
inline bool oneDieMakes(const Result& result, int color, int from, int to) {
  for (int die : result.dice)
    if (stepTarget(result.board, color, from, die) == to) return true;
  return false;
}

// (from, to) pairs a player may start with: the first step of a permitted
// play, and the same checker carried on by the following steps. A pair that
// one die makes stands for that one step, so carrying a checker there
// through other points does not permit it.
inline std::set<std::pair<int, int>> permittedStarts(const Result& result, int color, bool singleStepsOnly = false) {
  std::set<std::pair<int, int>> starts;
  int home = color == 0 ? 25 : 0;
  for (const auto& line : result.plays) {
    int from = line[0].from, to = line[0].to;
    starts.insert({from, to});
    if (singleStepsOnly) continue;
    for (size_t k = 1; k < line.size() && to != home && line[k].from == to; ++k) {
      to = line[k].to;
      if (!oneDieMakes(result, color, from, to)) starts.insert({from, to});
    }
  }
  return starts;
}

}  // namespace oracle
