#pragma once
// The engine's cube decision and game-end rules on a frame: the board, the
// match fields and the seats are read from the frame, and what the rules
// change is written back.
#include "engine/sim_cube.h"
#include "engine/sim_game_end.h"
#include "simulation/enums.h"
#include "simulation/types.h"

namespace sim::Engine {

// Offering (BotWasAsked false) or answering an offer; a take in the uncertain
// range draws from the frame's random source.
bool DecideCubeRequest(Frame& frame, int botColor, bool BotWasAsked);
void CheckGameOver(Frame& frame);
void SetGameOver(Frame& frame, PlayerRef loser, sim::EndReason reason);
void SetEndStates(Frame& frame, int winningColor);
int GetGameValue(const Frame& frame, int winningColor, sim::EndReason reason);
void SetGameValue(Frame& frame, int winningColor, sim::EndReason reason);

}  // namespace sim::Engine
