/*
 * Gives the simulation its engine calls by tying the shared generator and rule check to the state
 * in Engine. Listing reads currentColor, writes the position's own list and overwrites d0, d1 and
 * d2. CheckRules lists again and collects the forbidden moves in illegalMoves, which IsIllegal
 * then consults. ListMovesOfDie is a direct route for one die that leaves the position alone, and
 * move and unmove step the board forward and back.
 */
#include "engine/sim_engine.h"

#include <algorithm>

#include "config/assert.h"
#include "config/debug.h"
#include "engine/play_rules.h"

namespace sim {

// Takes over board, dice and generation flags, but not a move list or hit value.
Pos::Pos(const Position& board)
    : Point(board.Point),
      Home(board.Home),
      Dice(board.Dice),
      DiceUsed(board.DiceUsed),
      Pasch(board.Pasch),
      CurrentColor(board.CurrentColor),
      NormalMoveCount(board.NormalMoveCount),
      EndMovesAllowed(board.EndMovesAllowed) {}

void Pos::DecPoint(int wer, int welcher) { bg::removeChecker(Point, wer, welcher); }

void Pos::IncPoint(int wer, int welcher) { bg::placeChecker(Point, hitValue, wer, welcher); }

void Pos::RemoveMoves(int from) {
  std::erase_if(Moves, [&](const Move& m) { return m.from == from; });
}

std::vector<Move> Pos::GetMoves(int from) const {
  std::vector<Move> result;
  for (const Move& m : Moves)
    if (m.from == from) result.push_back(m);
  return result;
}

bool Pos::MovesContains(int from, int to, int color) const {
  return std::any_of(Moves.begin(), Moves.end(),
                     [&](const Move& m) { return m.from == from && m.to == to && m.color == color; });
}

std::string Pos::ToString() const { return bg::joinPoints(Point, " ", true); }

namespace Engine {

using Generator = detail::SimGenerator;

int GetChipCount(const Pos& pos, int wer, int pointNr) { return Generator::getChipCount(pos, wer, pointNr); }

bool AllHomeField(const Pos& pos) { return Generator::allHomeField(pos, currentColor); }

bool ValidMove(const Pos& pos, int fromPoint, int wurf, int color, bool includeHomeMoves) {
  return Generator::validMove(pos, fromPoint, wurf, color, includeHomeMoves);
}

int AddMove(Pos& pos, int color, int from, int to) { return Generator::AddMove(pos, color, from, to); }

int GetValidPoints(Pos& pos, int fromPoint, int color, bool includeHomeMoves, int barCount) {
  // The counters go in with their present values and come back, so counts add up over calls for
  // several points.
  bg::GenerationCounters c{d0, d1, d2};
  const int normal = Generator::getValidPoints(pos, fromPoint, color, includeHomeMoves, barCount, c);
  d0 = c.d0, d1 = c.d1, d2 = c.d2;
  return normal;
}

void CheckEndMoves(Pos& pos, int from, int color) { Generator::checkEndMoves(pos, from, color); }

namespace {

// Orders the moves by source point and gives each copy the current colour with `single` cleared,
// whatever the generator had marked.
void copyAllMovesInto(const Pos& pos, std::vector<Move>& list) {
  list.clear();
  list.reserve(pos.Moves.size());
  Generator::forEachBySource(pos, [&](const Move& m) {
    Move copy(m.from, m.to, currentColor);
    copy.single = false;
    list.push_back(copy);
  });
}

}  // namespace

std::vector<Move> CopyAllMoves(const Pos& pos) {
  std::vector<Move> list;
  copyAllMovesInto(pos, list);
  return list;
}

// `out` must not be pos.Moves itself, because it is cleared before the position's list is read.
void ListValidMoves(Pos& pos, std::vector<Move>& out) {
  bg::GenerationCounters c;
  Generator::generate(pos, currentColor, c);
  d0 = c.d0, d1 = c.d1, d2 = c.d2;
  copyAllMovesInto(pos, out);
}

std::vector<Move> GetValidMoves(Pos& pos) {
  std::vector<Move> list;
  ListValidMoves(pos, list);
  return list;
}

// Writes the moves to the front of `out` and returns how many there are. DiceUsed is not looked
// at, so the caller has to pick a die that is still free.
int ListMovesOfDie(const Pos& pos, int dieIndex, DieMoves& out) {
  const int color = currentColor;
  const int sign = color == bg::kWhite ? 1 : -1;  // own checkers count positive times sign
  const int step = pos.Dice[dieIndex] * sign;
  const bg::Points& point = pos.Point;
  // At -1 a lone opposing checker stands there and can be hit; from -2 on the point is blocked.
  auto open = [&](int target) { return point[target] * sign >= -1; };
  // Listed like the generator's output: the colour on roll, `single` false.
  auto listed = [&](int from, int to) {
    Move m(from, to, color);
    m.single = false;
    return m;
  };
  const int bar = bg::barOf(color), home = bg::homeOf(color);
  // However many checkers wait on the bar, one die gives a single entering move or none, and no
  // other checker may move.
  if (point[bar] * sign > 0) {
    const int target = bar + step;
    if (step == 0 || !open(target)) return 0;
    out[0] = listed(bar, target);
    return 1;
  }
  if (step == 0) return 0;
  int allHome = -1;  // found out when a checker first reaches the home side
  int count = 0, normal = 0, rear = -1;
  bool overshoots = false;
  for (int from = 1; from <= 24; ++from) {
    if (point[from] * sign <= 0) continue;
    // The loop climbs, so white keeps the first point found while black overwrites it up to the
    // last.
    if (rear < 0 || color == bg::kBlack) rear = from;  // white's lowest, black's highest
    const int target = from + step;
    if (target >= 1 && target <= 24) {
      if (open(target)) {
        BG_ASSERT(count < int(out.size()), "more source points than checkers of a side");
        out[count++] = listed(from, target);
        ++normal;
      }
      continue;
    }
    if (allHome < 0) allHome = bg::allHome(point, color) ? 1 : 0;
    if (!allHome) continue;
    BG_ASSERT(count < int(out.size()), "more source points than checkers of a side");
    // Stored with `home` as target even when the die overshoots; the pass below recognises an
    // overshoot by working out from + step again.
    out[count++] = listed(from, home);
    if (target == home) ++normal;
    else overshoots = true;  // judged below
  }
  if (!overshoots) return count;
  // Every overshoot is dropped except the rearmost checker's, which bears off
  // while the generator would allow it (always with one die of two; for a
  // doublet only when no move lands exactly).
  int kept = 0;
  // Compacts in place, which works because `kept` never passes `i`. White on 20 and 22 with a 6,
  // not a doublet, lists both at first; 22 is dropped and 20 to 25 remains.
  for (int i = 0; i < count; ++i) {
    const bool overshoot = out[i].to == home && out[i].from + step != home;
    if (overshoot && !(out[i].from == rear && (!pos.Pasch || normal == 0))) continue;
    out[kept++] = out[i];
  }
  return kept;
}

// Keep the returned record for unmove, with the same two points. Several moves must be taken back
// in reverse order, as each record fits the board right after its own move.
UnMove move(int from, int to, Pos& pos, int wer) { return bg::applyStep(pos.Point, pos.hitValue, wer, from, to); }

void unmove(const UnMove& undo, int from, int to, Pos& pos) { bg::revertStep(pos.Point, pos.hitValue, undo, from, to); }

// A null position counts as 0 pips.
int GetPip(const Pos* pos, int color) { return pos ? bg::pipCount(pos->Point, color) : 0; }

int CheckRacePosition(const Pos& pos) { return bg::racePosition(pos.Point, currentColor); }

void CheckRules(Pos& pos) {
  // Cleared before the early return, so a position without moves leaves no old entries behind. The
  // listing that follows replaces pos.Moves.
  illegalMoves.clear();
  const std::vector<Move> listed = GetValidMoves(pos);
  if (listed.empty()) return;
  std::vector<int> freeDice;
  // Only a doublet has four dice to play; otherwise the last two entries of Dice are ignored.
  const int dieCount = pos.Pasch ? 4 : 2;
  for (int i = 0; i < dieCount; ++i)
    if (!pos.GetDiceUsed(i)) freeDice.push_back(pos.Dice[i]);
  const bg::PlayRules rules(pos.Point, currentColor, freeDice);
  for (const Move& m : listed) {
    const bg::Judgement judgement = rules.judge({m.from, m.to});
    if (judgement.verdict == bg::StepVerdict::Legal) continue;
    illegalMoves.push_back(m);
    if (judgement.verdict == bg::StepVerdict::LowerDie)
      Debug::LogFormat("SimEngine: {0} turns after move: {1} -> Illegal (Sonderfall 2)", m.ToString(),
                       std::max(judgement.diceUsed - 1, 0));
  }
}

// Valid only for the position last given to CheckRules; colour is not compared.
bool IsIllegal(const Move& move) {
  return std::any_of(illegalMoves.begin(), illegalMoves.end(),
                     [&](const Move& m) { return m.from == move.from && m.to == move.to; });
}

int CountMoves(int from, const std::vector<Move>& moves) {
  return static_cast<int>(std::count_if(moves.begin(), moves.end(), [&](const Move& m) { return m.from == from; }));
}

}  // namespace Engine
}  // namespace sim
