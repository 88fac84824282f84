#pragma once
// A checker step on the frame's board as the turn system applies it. White's
// bar is point 0 and black's point 25; a step of white to or from 25, or of
// black to or from 0, goes to or from that colour's borne-off tray (Home),
// not to a point. A step onto a lone opposing checker sends it to its bar.
#include "engine/sim_records.h"
#include "simulation/turn_steps.h"

namespace sim {

// Applies the step; true when it hit a lone opposing checker.
bool ApplyCheckerStep(Position& board, int color, int from, int to);
// Takes back a step applied by ApplyCheckerStep, the hit checker included.
void RevertCheckerStep(Position& board, const AppliedStep& step);
// Checkers of the colour on the board, on its bar and borne off.
int CheckerCount(const Position& board, int color);

}  // namespace sim
