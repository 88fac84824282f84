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
