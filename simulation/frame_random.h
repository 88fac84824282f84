#pragma once
// The match's random source behind the engine's random interface, so that
// the engine's draws inside a tick come from the frame.
#include "engine/random_source.h"
#include "simulation/game.h"

namespace sim {

class FrameRandom final : public RandomSource {
 public:
  explicit FrameRandom(Frame& frame) : frame_(frame) {}
  int random2(int low, int high) override { return frame_.random2(low, high); }

 private:
  Frame& frame_;
};

}  // namespace sim
