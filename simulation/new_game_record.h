#pragma once
// The start record of a new game from the start position with the project's
// assets: the opening roll thrown by the start colour, the cube centred at 1
// and not in play, no clock, ten recorded throws. Who sits where, the
// computer's levels and the cube's use are the caller's to add.
#include <cstdint>

#include "simulation/runtime_config.h"

namespace sim {

RuntimeConfig NewGameRecord(int32_t seed, int startColor);

// An online start as the match start builds it (the record the relay admits):
// the new game above, online, computer level 3 with hit weights from 0.25 to
// 1, seats filled after 2 s, 2,400 ticks a turn, colours and a generated
// computer player drawn from the seed, the cube in play only in expert mode.
RuntimeConfig NewOnlineGameRecord(int32_t seed, bool expertMode = false);

}  // namespace sim
