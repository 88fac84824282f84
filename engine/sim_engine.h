#pragma once
// The engine as the match simulation uses it: functions on a scratch
// position built from a frame's board. The scratch state is per thread: one
// simulation at a time runs its systems on each thread.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/move_generator.h"
#include "engine/sim_records.h"

namespace sim {

// A scratch position owned by one search or one decision.
struct Pos {
  std::array<int, 26> Point{};
  std::array<int, 2> Home{};
  std::array<int, 4> Dice{};
  std::array<uint8_t, 4> DiceUsed{};  // a die is used when its byte is 1
  std::vector<Move> Moves;
  bool Pasch = false;
  int CurrentColor = 0;
  int NormalMoveCount = 0;
  bool EndMovesAllowed = false;
  int hitValue = 0;
  int outerPoint = 0;

  Pos() = default;
  explicit Pos(const Position& board);

  bool GetDiceUsed(int i) const { return DiceUsed[i] == 1; }
  void SetDiceUsed(int i, bool used) { DiceUsed[i] = used ? 1 : 0; }
  void DecPoint(int wer, int welcher);
  void IncPoint(int wer, int welcher);
  void RemoveMoves(int from);
  std::vector<Move> GetMoves(int from) const;
  bool MovesContains(int from, int to, int color) const;
  // Each of the 26 counts followed by one blank.
  std::string ToString() const;
};

namespace detail {
struct SimHost {
  using PositionType = Pos;
  using MoveType = Move;
  static constexpr bool kMarksSingleDieMoves = false;
  static bg::Points& points(Pos& p) { return p.Point; }
  static const bg::Points& points(const Pos& p) { return p.Point; }
  static const std::array<int, 4>& dice(const Pos& p) { return p.Dice; }
  static bool diceUsed(const Pos& p, int i) { return p.DiceUsed[i] == 1; }
  static bool pasch(const Pos& p) { return p.Pasch; }
  static std::vector<Move>& moves(Pos& p) { return p.Moves; }
  static const std::vector<Move>& moves(const Pos& p) { return p.Moves; }
  static int& normalMoveCount(Pos& p) { return p.NormalMoveCount; }
  static int& outerPoint(Pos& p) { return p.outerPoint; }
  static int outerPoint(const Pos& p) { return p.outerPoint; }
  static bool& endMovesAllowed(Pos& p) { return p.EndMovesAllowed; }
  static Move makeMove(int from, int to, int color) { return Move(from, to, color); }
  static constexpr int blockingCount() { return 2; }
};
using SimGenerator = bg::MoveGenerator<SimHost>;
}  // namespace detail

// The simulation's engine is a set of functions with shared scratch state;
// its parts (moves, evaluation, search, cube) live in files of their own.
namespace Engine {

inline constexpr int whiteBar = 0;
inline constexpr int blackBar = 25;
inline constexpr int whiteHome = 25;
inline constexpr int blackHome = 0;
inline thread_local int currentColor = 0;
inline thread_local int d0 = 0, d1 = 0, d2 = 0;
inline thread_local std::vector<Move> illegalMoves;  // marked by the last CheckRules

int GetChipCount(const Pos& pos, int wer, int pointNr);
bool AllHomeField(const Pos& pos);
bool ValidMove(const Pos& pos, int fromPoint, int wurf, int color, bool includeHomeMoves);
int AddMove(Pos& pos, int color, int from, int to);
int GetValidPoints(Pos& pos, int fromPoint, int color, bool includeHomeMoves, int barCount);
void CheckEndMoves(Pos& pos, int from, int color);
std::vector<Move> CopyAllMoves(const Pos& pos);
std::vector<Move> GetValidMoves(Pos& pos);
// GetValidMoves into a list the caller keeps, so that a search reuses its
// storage instead of allocating one per listing.
void ListValidMoves(Pos& pos, std::vector<Move>& out);
// The search's listing: the moves GetValidMoves lists, in the same order,
// when die `dieIndex` is the only free one, found without building the
// position's move list. Returns how many were written (one per source point
// at most).
// One move per source point at most, and a side never covers more points
// than it has checkers.
using DieMoves = std::array<Move, bg::kCheckersPerSide>;
int ListMovesOfDie(const Pos& pos, int dieIndex, DieMoves& out);
UnMove move(int from, int to, Pos& pos, int wer);
void unmove(const UnMove& undo, int from, int to, Pos& pos);
int GetPip(const Pos* pos, int color);
int CheckRacePosition(const Pos& pos);

// Lists the moves of the position's colour on roll and records in
// illegalMoves those the rules forbid (see the table engine's twin).
void CheckRules(Pos& pos);
bool IsIllegal(const Move& move);
int CountMoves(int from, const std::vector<Move>& moves);

}  // namespace Engine

}  // namespace sim
