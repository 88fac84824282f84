#pragma once
// The board records the match simulation keeps in every frame. They live with
// the engine because the engine's simulation host reads and writes them; the
// simulation stores them in its frames and serialises them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One checker step: the unit of every move command and of the computer's result.
struct Move {
  int32_t color = 0;
  int32_t from = 0;
  int32_t to = 0;
  bool single = true;  // set by the step constructor and by Copy

  Move() = default;
  Move(int from_, int to_, int color_) : color(color_), from(from_), to(to_), single(true) {}
  // A new step with the colour and points of `other` and `single` set. Plain
  // copies (lists, frames) keep every field as it is, so a copied frame has
  // the same checksum as its original.
  static Move Copy(const Move& other) { return Move(other.from, other.to, other.color); }

  bool operator==(const Move& other) const = default;
  // "from->to " with one trailing blank.
  std::string ToString() const { return std::to_string(from) + "->" + std::to_string(to) + " "; }
};

// The board inside the simulation, in the shared numbering: points 0..25 hold
// signed counts (white positive), Home the borne-off checkers per colour.
struct Position {
  std::array<uint8_t, 4> DiceUsed{};  // 1 = the die at that index is used
  int32_t CurrentColor = 0;
  std::array<int32_t, 4> Dice{};  // a doublet fills all four
  std::array<int32_t, 2> Home{};
  int32_t NormalMoveCount = 0;
  std::array<int32_t, 26> Point{};
  std::vector<Move> Moves;  // room for 8 steps, never filled
  bool EndMovesAllowed = false;
  bool Pasch = false;

  bool operator==(const Position& other) const = default;
};

}  // namespace sim
