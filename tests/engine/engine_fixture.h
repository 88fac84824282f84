/*
 * Turns a short list of signed checker counts into the position types of the table engine and the
 * simulation engine, so that one test board can be given to both. Positive counts are white and
 * negative ones black; borne-off counts are derived from the board. The two listing functions run
 * move generation and the rule check on either host and return the same structure, which makes
 * their results comparable.
 */
#pragma once
// Small helpers to set up positions for both engine hosts in tests.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/sim_engine.h"

namespace testing_board {

using Points = std::array<int, 26>;

// {point, signed count} pairs; points not named are empty.
inline Points points(std::initializer_list<std::pair<int, int>> counts) {
  Points p{};
  // Assigns and does not add, so a point named twice keeps its last count.
  for (auto [point, count] : counts) p[point] = count;
  return p;
}

// Borne-off counts: whatever is missing from the board.
inline std::array<int, 2> offCounts(const Points& p) {
  int white = 0, black = 0;
  // The bars at 0 and 25 count as on the board. Two white pairs and one black pair give {11, 13}.
  for (int c : p) (c > 0 ? white : black) += c > 0 ? c : -c;
  return {15 - white, 15 - black};
}

struct Roll {
  std::array<int, 4> dice{};
  std::array<bool, 4> used{};
  bool pasch = false;
};

// roll(3, 3) gives dice {3, 3, 3, 3} with pasch set, roll(3, 1) gives {3, 1, 0, 0}. No die is
// marked used.
inline Roll roll(int a, int b) {
  Roll r;
  r.dice = {a, b, a == b ? a : 0, a == b ? b : 0};
  r.pasch = a == b;
  return r;
}

inline Position tablePosition(const Points& p, int color, const Roll& r) {
  Position pos;
  pos.point = p;
  pos.home = offCounts(p);
  pos.dice = r.dice;
  pos.DiceUsed = r.used;
  pos.pasch = r.pasch;
  pos.currentColor = color;
  return pos;
}

// A frame's board record, borne-off counts from the checkers missing.
inline sim::Position boardRecord(const Points& p, int color) {
  sim::Position board;
  std::copy(p.begin(), p.end(), board.Point.begin());
  const auto off = offCounts(p);
  board.Home = {off[0], off[1]};
  board.CurrentColor = color;
  return board;
}

inline sim::Pos simPosition(const Points& p, int color, const Roll& r) {
  sim::Pos pos;
  pos.Point = p;
  pos.Home = offCounts(p);
  pos.Dice = r.dice;
  for (int i = 0; i < 4; ++i) pos.SetDiceUsed(i, r.used[i]);
  pos.Pasch = r.pasch;
  pos.CurrentColor = color;
  return pos;
}

using Pairs = std::vector<std::pair<int, int>>;

// Listed moves of the table host, rule-checked on the engine's mirror.
struct TableListing {
  // Both lists keep the host's listing order; illegal is a subset of moves.
  Pairs moves, illegal;
};

inline TableListing listTable(const Points& p, int color, const Roll& r) {
  Engine engine;
  engine.P = std::make_unique<Position>(tablePosition(p, color, r));
  // The colour is static and outlives this engine, so it is set anew before listing.
  Engine::currentColor = color;
  engine.ruleCheck = engine.getValidMoves(*engine.P);
  engine.CheckRules(engine.ruleCheck);
  TableListing out;
  for (const TurnClass& t : engine.ruleCheck) {
    out.moves.emplace_back(t.fromPin, t.toPin);
    if (engine.CheckIllegal(t.fromPin, t.toPin)) out.illegal.emplace_back(t.fromPin, t.toPin);
  }
  return out;
}

inline TableListing listSim(const Points& p, int color, const Roll& r) {
  sim::Pos pos = simPosition(p, color, r);
  sim::Engine::currentColor = color;
  // Here the rule check takes the position and runs before the moves are listed, while the table
  // host checks a finished list.
  sim::Engine::CheckRules(pos);
  TableListing out;
  for (const sim::Move& m : sim::Engine::GetValidMoves(pos)) {
    out.moves.emplace_back(m.from, m.to);
    if (sim::Engine::IsIllegal(m)) out.illegal.emplace_back(m.from, m.to);
  }
  return out;
}

}  // namespace testing_board
