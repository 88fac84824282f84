#include "engine/sim_search.h"

#include <algorithm>
#include <utility>

#include "config/assert.h"
#include "engine/opening_book.h"
#include "engine/play_rules.h"
#include "engine/search_memo.h"
#include "engine/sim_evaluate.h"

namespace sim::Engine {
namespace {

constexpr double kNoScore = -1000000.0;

// Scratch of the search, written before it is read: the moves listed at
// each ply of the line being tried, and the positions met.
thread_local std::array<DieMoves, 4> plyMoves;
thread_local SearchMemo memo;

// What one search knows beside the engine's shared state.
struct Search {
  RandomSource& random;
  Pos& pos;
  int pass = 0;
  int plies = 2;         // dice of the roll: 2, or 4 for a doublet
  int maxDice = 0;       // the most dice any play of the roll uses
  int requiredDie = 0;   // the die a one-die play must use, or 0
  int firstDie = 0;      // value of the die the line's first move used
  bool useMemo = false;  // the level draws no random numbers
  double best = kNoScore;
  bool sawLegal = false;
  std::array<Move, 4> firstLegal{};
};

void markAllUsedExcept(Pos& pos, int die) {
  for (int i = 0; i < 4; ++i) pos.SetDiceUsed(i, i != die);
}

// The die that plays the move after `played` moves of the line.
int dieAfter(const Search& s, int played) {
  if (s.pos.Pasch) return played;
  return played == 0 ? s.pass : 1 - s.pass;
}

void clearSlotsFrom(int slot) {
  for (int k = slot; k < 4; ++k) tc[k] = Move(kEmptySlot, kEmptySlot, currentColor);
}

// Scores the line in tc when it is a legal whole play: it uses as many dice
// as some play can (a line that takes off the last checker has used only
// the dice it played), and the higher die when only one die can be played.
void evaluate(Search& s, int played, bool maybeInvalid) {
  if (played != s.maxDice) return;
  if (s.requiredDie != 0 && s.firstDie != s.requiredDie) return;
  if (!s.sawLegal) {
    s.sawLegal = true;
    s.firstLegal = tc;
  }
  if (s.useMemo && !maybeInvalid && memo.seen(s.pos.Point, s.pos.hitValue, played, true)) return;
  s.best = BewertePos(s.random, s.pos, s.best, maybeInvalid);
}

template <int Played>
void extend(Search& s);

// Plays each listed move as move number Played + 1 and goes on from there.
template <int Played>
void playEach(Search& s, const DieMoves& moves, int count) {
  BG_ASSERT(count >= 0 && count <= int(moves.size()), "the ply's moves are listed before they are played");
  for (int i = 0; i < count; ++i) {
    const Move& m = moves[i];
    const UnMove undo = move(m.from, m.to, s.pos, currentColor);
    tc[Played] = Move(m.from, m.to, currentColor);
    clearSlotsFrom(Played + 1);
    extend<Played + 1>(s);
    unmove(undo, m.from, m.to, s.pos);
  }
}

// Tries every move of the next die after Played moves; a line ends when all
// dice are played or no move is left.
template <int Played>
void extend(Search& s) {
  if constexpr (Played == 4) {
    evaluate(s, Played, false);
  } else {
    if (Played == s.plies) {
      evaluate(s, Played, false);
      return;
    }
    // The same part-played position of a doublet has the same lines below it.
    if (Played >= 2 && s.useMemo && memo.seen(s.pos.Point, s.pos.hitValue, Played, false)) return;
    markAllUsedExcept(s.pos, dieAfter(s, Played));
    DieMoves& moves = plyMoves[Played];
    const int count = ListMovesOfDie(s.pos, dieAfter(s, Played), moves);
    if (count == 0) {
      evaluate(s, Played, Played == 1 && IsIllegal(tc[0]));
      return;
    }
    playEach<Played>(s, moves, count);
  }
}

void runPass(Search& s) {
  Pos& pos = s.pos;
  const int die = s.pass;
  markAllUsedExcept(pos, die);
  if (AllHomeField(pos) && pos.Dice[0] > pos.Dice[1]) std::swap(pos.Dice[0], pos.Dice[1]);
  DieMoves& moves = plyMoves[0];
  int count = ListMovesOfDie(pos, die, moves);
  if (count == 0) {
    std::swap(pos.Dice[0], pos.Dice[1]);
    count = ListMovesOfDie(pos, die, moves);
  }
  s.firstDie = pos.Dice[die];
  playEach<0>(s, moves, count);
}

}  // namespace

void MakeMoves(const Position& board, const ComputerSettings& settings, RandomSource& random) {
  Moves.clear();
  const int mover = board.CurrentColor == bg::kBlack ? bg::kBlack : bg::kWhite;
  level = mover == bg::kBlack ? settings.KILevelBlack : settings.KILevelWhite;
  aggro = mover == bg::kBlack ? settings.KIAggroBlack : settings.KIAggroWhite;
  currentColor = mover;
  const int die1 = board.Dice[0], die2 = board.Dice[1];
  if (die1 < 1 || die1 > 6 || die2 < 1 || die2 > 6) return;

  Pos check(board);
  CheckRules(check);

  Pos pos(board);
  // The search plays the whole roll; the board's dice 3 and 4 and its
  // doublet flag follow from dice 1 and 2.
  pos.Pasch = die1 == die2;
  pos.Dice = {die1, die2, pos.Pasch ? die1 : 0, pos.Pasch ? die1 : 0};
  pip = {GetPip(&pos, bg::kWhite), GetPip(&pos, bg::kBlack)};

  if (settings.StartOfGame && level >= 2 && RunOpeningBook(random, pos, std::min(die1, die2), std::max(die1, die2)))
    return;

  pub_race = CheckRacePosition(pos);
  Search s{random, pos};
  s.plies = pos.Pasch ? 4 : 2;
  const std::vector<int> dice(pos.Dice.begin(), pos.Dice.begin() + s.plies);
  const bg::PlayRules rules(pos.Point, mover, dice);
  s.maxDice = rules.maxDiceUsable();
  s.requiredDie = rules.requiredDie();
  if (s.maxDice == 0) return;
  s.useMemo = level != 0;
  if (s.useMemo) memo.startSearch();

  const int passes = pos.Pasch ? 1 : 2;
  for (s.pass = 0; s.pass < passes; ++s.pass) runPass(s);
  // Scores that never beat the start value (a hit weight that is not a
  // number, say) still leave a legal play: the first one found.
  if (Moves.empty() && s.sawLegal) SetMoves(s.firstLegal);
}

}  // namespace sim::Engine
