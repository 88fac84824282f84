#pragma once
// The table's engine: lists and checks the human's moves on its mirror of the
// latest verified board, and counts pips for the table.
#include <memory>
#include <vector>

#include "engine/board.h"
#include "engine/move_generator.h"
#include "engine/position.h"

class Engine {
 public:
  static constexpr int whiteBar = 0;
  static constexpr int blackBar = 25;
  static constexpr int whiteHome = 25;
  static constexpr int blackHome = 0;
  static inline int currentColor = 0;  // colour whose moves are generated
  // Forced dice and recorded throw of a continued save game.
  static inline int nextDice0 = 0, nextDice1 = 0, nextDiceSample = 0;

  std::unique_ptr<Position> P;        // mirror of the latest verified board
  std::vector<TurnClass> ruleCheck;   // the human's last listed and checked moves
  int d0 = 0, d1 = 0, d2 = 0;

  int getChipCount(const Position& position, int wer, int pointNr) const;
  bool allHomeField(const Position& position) const;
  bool validMove(const Position& position, int fromPoint, int wurf, int color, bool includeHomeMoves) const;
  int AddMove(Position& position, int color, int from, int to);
  int getValidPoints(Position& position, int fromPoint, int color, bool includeHomeMoves, int barCount);
  void checkEndMoves(Position& position, int from, int color);
  std::vector<TurnClass> copyAllMoves(const Position& position) const;
  std::vector<TurnClass> getValidMoves(Position& position);
  UnMove move(int from, int to, Position& position, int wer);
  void unmove(const UnMove& undo, int from, int to, Position& position);
  int getPip(int color) const;
  int checkRacePosition(const Position& position) const;

  // Marks the listed moves of the colour on roll that the rules forbid, on the
  // mirror position: a move after which fewer dice can be used than some
  // other play uses, or the lower die when only one of two can be played.
  void CheckRules(std::vector<TurnClass>& turns);
  // The mark of the first checked move from -> to; false when not listed.
  bool CheckIllegal(int from, int to) const;
  static int CountMoves(int from, const std::vector<TurnClass>& turns);

 private:
  struct Host;
  using Generator = bg::MoveGenerator<Host>;
  bg::GenerationCounters counters() const { return {d0, d1, d2}; }
  void storeCounters(const bg::GenerationCounters& c) { d0 = c.d0, d1 = c.d1, d2 = c.d2; }
};

struct Engine::Host {
  using PositionType = Position;
  using MoveType = Move;
  static constexpr bool kMarksSingleDieMoves = true;
  static bg::Points& points(Position& p) { return p.point; }
  static const bg::Points& points(const Position& p) { return p.point; }
  static const std::array<int, 4>& dice(const Position& p) { return p.dice; }
  static bool diceUsed(const Position& p, int i) { return p.DiceUsed[i]; }
  static bool pasch(const Position& p) { return p.pasch; }
  static std::vector<Move>& moves(Position& p) { return p.moves; }
  static const std::vector<Move>& moves(const Position& p) { return p.moves; }
  static int& normalMoveCount(Position& p) { return p.normalMoveCount; }
  static int& outerPoint(Position& p) { return p.outerPoint; }
  static int outerPoint(const Position& p) { return p.outerPoint; }
  static bool& endMovesAllowed(Position& p) { return p.endMovesAllowed; }
  static Move makeMove(int from, int to, int color) { return Move(from, to, color); }
  static int blockingCount();
};
