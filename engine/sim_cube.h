#pragma once
// The computer player's doubling-cube decisions: whether to offer the cube
// and whether to take an offered one, from the race counts of the board.
#include "engine/random_source.h"
#include "engine/sim_engine.h"
#include "engine/sim_records.h"

namespace sim::Engine {

// Offering (BotWasAsked false): true to offer the cube. Answering
// (BotWasAsked true): true to take, false to pass. Only a take decision in
// the uncertain range draws from `random`; offering never draws.
bool DecideCubeRequest(const Position& board, int botColor, bool BotWasAsked, RandomSource& random);

// The colour's effective count late in a race: every checker still on the
// board costs ceil(distance / 3.5) rolls, the colour on roll gets two back.
double GetEPC(const Pos& pos, int colorOnRoll, int color);

}  // namespace sim::Engine
