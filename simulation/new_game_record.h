#pragma once
// The start record of a new game from the start position with the project's
// assets: the opening roll thrown by the start colour, the cube centred at 1
// and not in play, no clock, ten recorded throws. Who sits where, the
// computer's levels and the cube's use are the caller's to add.
#include <cstdint>

#include "simulation/runtime_config.h"

namespace sim {

RuntimeConfig NewGameRecord(int32_t seed, int startColor);

}  // namespace sim
