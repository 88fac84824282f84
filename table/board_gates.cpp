/*
 * Answers by key whether a table action may run, judging only by the snapshot passed in; the Undo
 * rule builds on the Commit rule.
 */
#include "table/board_gates.h"

namespace {

// With noMoves set, neither the dice nor the chip status counts, but the throw must still be made
// and nothing working or pending.
bool commitAllowed(const GateState& s) {
  return s.rolled && !s.working && !s.pending && ((s.allDiceUsed && s.chip == ChipStatus::Off) || s.noMoves);
}

}  // namespace

bool CheckAllowed(std::string_view key, const GateState& s) {
  if (!s.controlsAttached || !s.relayReady) return false;
  if (key == "Autoroll")
    return s.autoRollOn && s.rollButton == ButtonStatus::Roll &&
           !(s.cubeEnabled && s.cubeButton == ButtonStatus::Available);
  if (key == "Commit") return commitAllowed(s);
  if (key == "Rolling") return !s.pending && s.rollButton == ButtonStatus::Roll;
  if (key == "onPointClicked") return s.rolled && !s.allDiceUsed && !s.working && !s.pending && s.moverIsHuman;
  if (key == "Undo")
    return s.rolled && !s.moverIsComputer && s.chip == ChipStatus::Off && !s.working && !s.pending &&
           !(s.automaticEnd && commitAllowed(s)) && s.anyDieUsed && s.undoAvailable;
  return false;
}
