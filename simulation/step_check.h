#pragma once
// The rules a move command of a peer is held to before its steps touch the
// board. Forward steps must be legal single-checker moves of the mover for
// the board and the dice not yet used, each one passing the rules check
// (most dice, the higher die), and the used flags sent must mark exactly the
// dice they use. A take-back must undo exactly the last move of the turn,
// hit checkers included, and restore the used flags from before it.
#include <string>

#include "engine/sim_records.h"
#include "simulation/commands.h"
#include "simulation/turn_steps.h"

namespace sim {

class StepCheck {
 public:
  static bool ForwardStepsAreLegal(const Position& board, int color, const MoveCommandData& data,
                                   std::string* reason);
  static bool IsExactTakeBack(const Position& board, const TurnSteps& record, int color, const MoveCommandData& data,
                              std::string* reason);
  // Whether the colour can still play a die not yet used (false once all its
  // checkers are borne off).
  static bool AnyStepLeft(const Position& board, int color);
};

}  // namespace sim
