#pragma once
// The rules a move command of a peer is held to before its steps touch the
// board. Forward steps must be single-die moves of the mover for the board
// and the dice not yet used, each with its die the first step of a play
// that the rules permit (most dice, the higher die when only one can be
// used; a move that needs several dice arrives as its single-die steps), and
// the used flags sent must mark exactly the dice they use. A take-back must undo exactly the last move of the turn,
// hit checkers included, and restore the used flags from before it.
#include <string>

#include "engine/sim_records.h"
#include "simulation/commands.h"
#include "simulation/turn_steps.h"

namespace sim {

class StepCheck {
 public:
  static bool ForwardStepsAreLegal(const Position& board, int color, const MoveCommandData& data, std::string* reason);
  static bool IsExactTakeBack(const Position& board, const TurnSteps& record, int color, const MoveCommandData& data,
                              std::string* reason);
  // Whether the colour can still play a die not yet used (false once all its
  // checkers are borne off).
  static bool AnyStepLeft(const Position& board, int color);
};

}  // namespace sim
