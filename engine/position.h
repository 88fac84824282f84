#pragma once
// The table's position model: the board the table shows and the human plays on.
#include <array>
#include <string>
#include <vector>

// One listed legal single-checker move of the table host.
struct Move {
  int color = 0;
  int from = 0;
  int to = 0;
  bool single = false;  // the move uses exactly one die

  Move() = default;
  // A colour of -1 means the table engine's current colour.
  Move(int from_, int to_, int color_);
};

// One checker move as listed to the table and the rule check.
struct TurnClass {
  int fromPin = -1;
  int toPin = -1;
  bool illegal = false;

  TurnClass() = default;
  TurnClass(int from, int to) : fromPin(from), toPin(to) {}
  bool operator==(const TurnClass&) const = default;
  std::string ToString() const { return std::to_string(fromPin) + "->" + std::to_string(toPin); }
};

// One shown checker move kept for taking it back.
struct UndoMove {
  int fromPin = -1;
  int toPin = -1;
  int color = 0;

  UndoMove() = default;
  UndoMove(int from, int to, int color_) : fromPin(from), toPin(to), color(color_) {}
  bool operator==(const UndoMove&) const = default;
};

struct Position {
  std::array<int, 26> point{};
  std::array<int, 2> home{};
  std::array<int, 4> dice{};
  std::array<bool, 4> DiceUsed{};
  bool pasch = false;
  int currentColor = 0;
  int hitValue = 0;
  std::vector<Move> moves;
  int outerPoint = 0;
  int normalMoveCount = 0;
  bool endMovesAllowed = false;
  std::vector<UndoMove> undoMoves;
  std::vector<TurnClass> move;

  bool GetDiceUsed(int i) const { return DiceUsed[i]; }
  void SetDiceUsed(int i, bool value) { DiceUsed[i] = value; }
  void decPoint(int wer, int welcher);
  void incPoint(int wer, int welcher);  // hits a lone opposing checker
  int GetMoveCount(int from) const;
  std::vector<Move> GetMoves(int from) const;
  void RemoveMoves(int from);
  void RemoveMove(const TurnClass& turn);
  bool MovesContains(int from, int to) const;
  void AddUndoMove(const UndoMove& undo) { undoMoves.push_back(undo); }
  void LogDiceUsed() const {}

  // "p0,p1,...,p25"
  std::string ToString() const;
  // The four dice separated by single blanks.
  std::string GetDiceString() const;
  // The four used flags as "True"/"False" separated by single blanks.
  std::string GetDiceUsedString() const;
};
