#pragma once
// Field lists of the board records the engine shares with the simulation, for
// the frame's checksum and serialised form.
#include <tuple>

#include "engine/sim_records.h"
#include "simulation/types.h"

namespace sim {

template <RecordOf<Move> Self>
constexpr auto fieldsOf(Self& move) {
  return std::tie(move.color, move.from, move.to, move.single);
}

template <RecordOf<Position> Self>
constexpr auto fieldsOf(Self& position) {
  return std::tie(position.DiceUsed, position.CurrentColor, position.Dice, position.Home, position.NormalMoveCount,
                  position.Point, position.Moves, position.EndMovesAllowed, position.Pasch);
}

}  // namespace sim
