#pragma once
// The turn clock: on verified frames, once the seats are filled, it runs the
// current turn's clock, except while a reset is shown and during the opening
// roll's Play turn.
#include "simulation/game.h"

namespace sim {

class TurnTimerSystem : public SystemBase {
 public:
  void Update(Frame& frame) override;
};

}  // namespace sim
