/*
 * Advances the current turn's clock; before the opening roll is settled a countdown still runs,
 * while other turn types stand still.
 */
#include "simulation/turn_timer_system.h"

namespace sim {

void TurnTimerSystem::Update(Frame& frame) {
  _globals_& g = frame.global();
  if (!frame.isVerified() || !g.FilledRoom || g.CurrentTurn.Status == TurnStatus::Resetting) return;
  if (g.CurrentTurn.Type != TurnType::Countdown && g.FirstRoll) return;
  g.CurrentTurn.Update(frame);
}

}  // namespace sim
