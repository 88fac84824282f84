#pragma once
// The doubling cube on the table: it follows the running match's cube every
// frame, lying on the bar with the face of its multiplier up and printed
// upright for the player the board is turned to, in the middle while nobody
// owns it and on its owner's half once taken. Hidden when the match plays
// without the cube or no match runs.
#include "platform/runtime/runtime.h"
#include "platform/runtime/vec_math.h"

class CubeView : public platform::Behaviour {
 public:
  // Where the cube lies for an owner (-1 centred) and the rotation for a board colour.
  static platform::Vec3 Place(int owner);
  static platform::Quat Turn(int boardColor);
  // Shows the cube for a multiplier and owner, or hides it (multiplier 0).
  void Show(int multiplier, int owner, int boardColor);

  void lateUpdate() override;
};
