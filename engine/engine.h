#pragma once
// The table's engine: lists and checks the human's moves on its mirror of the
// latest verified board, and counts pips for the table.
#include <memory>
#include <vector>

#include "engine/board.h"
#include "engine/evaluation.h"
#include "engine/move_generator.h"
#include "engine/position.h"
#include "engine/sim_records.h"
#include "engine/table_bridge.h"

class Engine {
 public:
  static constexpr int whiteBar = 0;
  static constexpr int blackBar = 25;
  static constexpr int whiteHome = 25;
  static constexpr int blackHome = 0;
  static inline int currentColor = 0;  // colour whose moves are generated
  // Forced dice and recorded throw of a continued save game.
  static inline int nextDice0 = 0, nextDice1 = 0, nextDiceSample = 0;

  std::unique_ptr<Position> P;       // mirror of the latest verified board
  std::vector<TurnClass> ruleCheck;  // the human's last listed and checked moves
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

  // --- Mirror of the verified board, undo stack and start-record bridge ---
  static inline int currentPlayer = 0;  // seat number of the colour to move, written by the table
  bool startOfGame = true;

  // A new empty position, which becomes P.
  Position& NewPosition();
  // A copy of the source's points, dice, used flags, borne-off counts,
  // doubles flag and colour on roll; P is unchanged.
  static Position NewPosition(const Position& source);
  void resetDices();
  // Sets the roll on P for the engine's colour; a doublet fills all four dice.
  void setDices(int die0, int die1);
  void setDicesFromUndo(int die0, int die1);  // as setDices, keeping the used flags
  void clearBoard();
  void SetDices(const sim::Position& board);
  // Mirrors a verified frame's board into P and takes its colour on roll.
  void SetPosition(const sim::Position& board);
  // Writes `source` (P when null) into the match start record; the
  // borne-off counts are whatever is missing from the board.
  void CopyPositionTo(StartPosition& record, const Position* source);
  // Writes the end states into the local seat and its opponent and the
  // result into the hub; returns the winner's colour, -1 when neither won.
  int ReadEndStates(const GameEndReport& report, ResultSeat& me, ResultSeat& opponent, ResultFields& hub) const;
  // Applies one shown checker move of `color` to P; a lone opposing
  // checker on the target goes to its bar.
  void updatePosition(const PointView& from, const PointView& to, int color);

  // The undo stack holds one snapshot of P per recorded human move; the
  // returned entry stays valid while it is on the stack.
  Position& CreateUndo(const UndoMove& move);
  // Pops the newest snapshot and restores its dice, used flags, doubles flag
  // and colour on roll into P; returns it, or null when the stack is empty.
  std::unique_ptr<Position> Undo();
  bool UndoAvailable() const { return !undo.empty(); }
  void deleteUndos() { undo.clear(); }
  int undoPos() const { return static_cast<int>(undo.size()); }
  Position* TopUndo() { return undo.empty() ? nullptr : undo.back().get(); }

 private:
  // One entry per recorded move: the count of entries is the undo position,
  // so no order of calls can index past the stack.
  std::vector<std::unique_ptr<Position>> undo;
  Position& mirror();

  struct Host;
  using Generator = bg::MoveGenerator<Host>;
  bg::GenerationCounters counters() const { return {d0, d1, d2}; }
  void storeCounters(const bg::GenerationCounters& c) { d0 = c.d0, d1 = c.d1, d2 = c.d2; }

 public:
  // Position evaluation, the table's trace copy (engine_evaluate.cpp).
  using DefaultEval = bg::DefaultEval;
  static inline int level = 3;
  static inline std::array<int, 2> pip{};  // written by the table before a trace evaluation
  int pub_race = 0;
  std::array<int, 28> pub_pos{};
  std::array<double, 122> pub_x{};
  std::array<TurnClass, 4> tc{};  // the line being scored; fromPin -1 marks an empty slot
  std::vector<TurnClass> turns;   // the best line of the last evaluations
  void make_pub_pos(const Position& position, int ich, bool trace);
  void setx(const std::array<int, 28>& view);
  double pub_eval(int race, const std::array<int, 28>& view);
  DefaultEval getDefaultEval() const;
  int EvaluatePoints(int ich) const;
  double EvaluateCheckers(int race, const std::array<int, 28>& view, int ich) const;
  int GetOpponentMin(const std::array<int, 28>& view) const;
  // The larger of `best` and the position's score at `lvl`, tracing every
  // term; a new best replaces `turns` by the filled slots of tc.
  double pub_bewertePos(Position& position, int ich, double best, int lvl, bool maybeInvalid);
  double bewertePos(Position& position, double best, bool maybeInvalid);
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
