#pragma once
// The play system: turns command signals into game signals and runs the
// working handshake. So far it holds the seat look-up the global record needs.
#include "simulation/components.h"
#include "simulation/game.h"

namespace sim {

class PlaySystem : public SystemBase {
 public:
  // The first seat, in storage order, whose colour matches; none when there is
  // none. Its entity goes to *entity when asked for.
  static Actor* GetActorByColor(Frame& frame, int color, EntityRef* entity = nullptr);
};

}  // namespace sim
