#pragma once
// The computer's search written plainly for tests: every line of every pass
// through the generator's full listing, each legal whole play scored in
// search order. The engine's search must choose exactly what this one does.
#include <algorithm>
#include <vector>

#include "engine/play_rules.h"
#include "engine/sim_evaluate.h"

namespace reference {

struct Search {
  sim::RandomSource& random;
  sim::Pos pos;
  int pass = 0, plies = 2, maxDice = 0, requiredDie = 0, firstDie = 0;
  double best = -1000000.0;
};

inline void freeOnly(sim::Pos& pos, int die) {
  for (int i = 0; i < 4; ++i) pos.SetDiceUsed(i, i != die);
}

inline void line(Search& s, int played) {
  auto leaf = [&](bool maybeInvalid) {
    if (played != s.maxDice || (s.requiredDie && s.firstDie != s.requiredDie)) return;
    s.best = sim::Engine::BewertePos(s.random, s.pos, s.best, maybeInvalid);
  };
  if (played == s.plies) return leaf(false);
  freeOnly(s.pos, s.pos.Pasch ? played : (played == 0 ? s.pass : 1 - s.pass));
  const std::vector<sim::Move> moves = sim::Engine::GetValidMoves(s.pos);
  if (moves.empty()) return leaf(played == 1 && sim::Engine::IsIllegal(sim::Engine::tc[0]));
  for (const sim::Move& m : moves) {
    const UnMove undo = sim::Engine::move(m.from, m.to, s.pos, sim::Engine::currentColor);
    sim::Engine::tc[played] = sim::Move(m.from, m.to, sim::Engine::currentColor);
    for (int k = played + 1; k < 4; ++k) sim::Engine::tc[k] = sim::Move(-1, -1, 0);
    line(s, played + 1);
    sim::Engine::unmove(undo, m.from, m.to, s.pos);
  }
}

// Moves for the board after the engine's own MakeMoves has set up the shared
// state (level, aggro, pip, pub_race, illegalMoves) for the same board.
inline std::vector<sim::Move> makeMoves(const sim::Position& board, sim::RandomSource& random) {
  Search s{random, sim::Pos(board)};
  s.plies = board.Pasch ? 4 : 2;
  const std::vector<int> dice(board.Dice.begin(), board.Dice.begin() + s.plies);
  const bg::PlayRules rules(board.Point, sim::Engine::currentColor, dice);
  s.maxDice = rules.maxDiceUsable();
  s.requiredDie = rules.requiredDie();
  sim::Engine::Moves.clear();
  if (s.maxDice == 0) return {};
  for (s.pass = 0; s.pass < (board.Pasch ? 1 : 2); ++s.pass) {
    freeOnly(s.pos, s.pass);
    if (sim::Engine::AllHomeField(s.pos) && s.pos.Dice[0] > s.pos.Dice[1]) std::swap(s.pos.Dice[0], s.pos.Dice[1]);
    if (sim::Engine::GetValidMoves(s.pos).empty()) std::swap(s.pos.Dice[0], s.pos.Dice[1]);
    s.firstDie = s.pos.Dice[s.pass];
    line(s, 0);
  }
  return sim::Engine::Moves;
}

}  // namespace reference
