/*
 * Carries the table board's checker changes, move list queries and text forms. Checker changes go
 * through the shared board steps and leave `moves` as it was, so a list made before them describes
 * the earlier board. The queries scan the whole list.
 */
#include "engine/position.h"

#include <algorithm>

#include "engine/board_steps.h"
#include "engine/engine.h"

// A colour of -1 is resolved at construction; a later change of the current colour does not reach
// the move.
Move::Move(int from_, int to_, int color_)
    : color(color_ == -1 ? Engine::currentColor : color_), from(from_), to(to_), single(false) {}

void Position::decPoint(int wer, int welcher) { bg::removeChecker(point, wer, welcher); }

void Position::incPoint(int wer, int welcher) { bg::placeChecker(point, hitValue, wer, welcher); }

int Position::GetMoveCount(int from) const {
  return static_cast<int>(std::count_if(moves.begin(), moves.end(), [&](const Move& m) { return m.from == from; }));
}

// Hands out copies in list order, so editing them does not affect the position.
std::vector<Move> Position::GetMoves(int from) const {
  std::vector<Move> result;
  for (const Move& m : moves)
    if (m.from == from) result.push_back(m);
  return result;
}

void Position::RemoveMoves(int from) {
  std::erase_if(moves, [&](const Move& m) { return m.from == from; });
}

// Compares the two points only, ignoring colour, and removes every match.
void Position::RemoveMove(const TurnClass& turn) {
  std::erase_if(moves, [&](const Move& m) { return m.from == turn.fromPin && m.to == turn.toPin; });
}

bool Position::MovesContains(int from, int to) const {
  return std::any_of(moves.begin(), moves.end(), [&](const Move& m) { return m.from == from && m.to == to; });
}

std::string Position::ToString() const { return bg::joinPoints(point, ","); }

std::string Position::GetDiceString() const {
  return std::to_string(dice[0]) + " " + std::to_string(dice[1]) + " " + std::to_string(dice[2]) + " " +
         std::to_string(dice[3]);
}

std::string Position::GetDiceUsedString() const {
  std::string text;
  for (int i = 0; i < 4; ++i) text += std::string(i ? " " : "") + (DiceUsed[i] ? "True" : "False");
  return text;
}
