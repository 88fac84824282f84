#pragma once
// The doubling cube of a match.
#include <cstdint>
#include <tuple>

#include "simulation/types.h"

namespace sim {

struct Cube {
  int32_t Color = 0;            // owner; -1 = centred
  int32_t Crawford = 0;         // 1 = the Crawford game (the computer never doubles in it)
  int32_t Decision = 0;         // answer to the last offer: -1 none, 0 declined, 1 accepted
  int32_t Multiplier = 0;       // 1, 2, 4, ... 64
  int32_t WaitingForColor = 0;  // colour asked to answer an offer; -1 = none
  PlayerRef Looser;             // the player who declined the last offer
  bool Doubling = false;        // the cube is in play in this match
};

template <RecordOf<Cube> Self>
constexpr auto fieldsOf(Self& cube) {
  return std::tie(cube.Color, cube.Crawford, cube.Decision, cube.Multiplier, cube.WaitingForColor, cube.Looser,
                  cube.Doubling);
}

}  // namespace sim
