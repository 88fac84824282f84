/*
 * Derives button states from the inputs alone and stores nothing, so equal inputs give equal
 * results. For the roll button and the cube the first matching test wins, so their order is part
 * of the rule.
 */
#include "table/button_status.h"

ButtonStatus GetRollButtonStatus(const RollButtonInputs& in) {
  if (!in.setupComplete || in.offerWaiting) return ButtonStatus::Hidden;
  if (!in.rolled && in.moverIsLocal) return ButtonStatus::Roll;
  return in.commitAllowed ? ButtonStatus::EndOfTurn : ButtonStatus::Hidden;
}

ButtonStatus GetCubeStatus(const CubeInputs& in) {
  if (in.turnWorking || !in.doubling || in.rolled || in.multiplier == 64) return ButtonStatus::Deactivated;
  if ((in.cubeColor == -1 || in.cubeColor == in.myColor) && in.crawford != 1) return ButtonStatus::Available;
  return ButtonStatus::Deactivated;
}

SeatButtons GetSeatButtonStatus(const SeatButtonInputs& in) {
  using enum ButtonStatus;
  const ButtonStatus undo = in.undoAllowed ? Available : Hidden;
  SeatButtons out;
  // A computer seat keeps both defaults, Hidden. For other seats the cube test comes last, so it
  // hides the automatic-roll switch whichever branch ran.
  if (in.computer) return out;
  if (in.online)
    out =
        in.mine && in.myColorOnMove ? SeatButtons{undo, Available} : SeatButtons{Hidden, in.mine ? Available : Hidden};
  else if (in.firstRoll) out = {Hidden, Deactivated};
  else if (in.seatOnMove) out = {undo, Available};
  else out = {Hidden, in.hotseat ? Deactivated : Available};
  // Automatic rolling and the cube exclude each other.
  if (in.cubeEnabled) out.autoRoll = Hidden;
  return out;
}
