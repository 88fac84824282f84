#pragma once
// The computer's opening book: for each non-doublet opening roll, a few
// well-known plays from the standard start position.
#include <map>
#include <string>
#include <vector>

#include "engine/random_source.h"
#include "engine/sim_engine.h"

// One book play: two checker moves in black's point numbering (white plays
// each number x as 25 - x). The table engine's book uses the same record.
struct OpeningMove {
  int from1 = 0, to1 = 0, from2 = 0, to2 = 0;
  OpeningMove() = default;
  OpeningMove(int from1_, int to1_, int from2_, int to2_) : from1(from1_), to1(to1_), from2(from2_), to2(to2_) {}
  bool operator==(const OpeningMove&) const = default;
};

namespace bg {

// Key: the lower die, "x", the higher die ("1x2").
using OpeningBook = std::map<std::string, std::vector<OpeningMove>>;

// The book's content: 15 keys, 23 entries.
const OpeningBook& standardOpeningBook();

std::string openingKey(int lowDie, int highDie);

}  // namespace bg

namespace sim {

using OpeningMove = ::OpeningMove;

namespace Engine {

inline thread_local bg::OpeningBook OpeningMoves;

// Fills OpeningMoves unless it already has entries.
void CreateOpeningBook();

// Picks one book entry of the roll with random2(0, n - 1) and, when it is a
// legal play of the dice from `pos` for currentColor, puts it in Moves and
// answers true. False without an entry, or when the entry does not fit the
// position (a game that did not begin from the start position).
bool RunOpeningBook(RandomSource& random, const Pos& pos, int lowDie, int highDie);

}  // namespace Engine
}  // namespace sim
