#pragma once
// The table engine's conversions from and to the simulation's records: a
// verified frame's board into its mirror, its position into the match start
// record, and a frame's seats for the end of a game.
#include <vector>

#include "engine/engine.h"
#include "simulation/runtime_config.h"
#include "simulation/types.h"

namespace sim {

void SetPosition(::Engine& engine, const Frame& frame);
void SetDices(::Engine& engine, const Frame& frame);
// Writes `source` (the engine's mirror when null) into the start record's
// position fields, with the arrays at their standard lengths.
void CopyPositionTo(::Engine& engine, RuntimeConfig& config, const ::Position* source);
// The frame's seat records in storage order, as the engine's end-of-game
// rules read them.
std::vector<EndSeat> SeatsOf(const Frame& frame);

}  // namespace sim
