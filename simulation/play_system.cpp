#include "simulation/play_system.h"

namespace sim {

Actor* PlaySystem::GetActorByColor(Frame& frame, int color, EntityRef* entity) {
  for (auto& [seat, actor] : frame.each<Actor>()) {
    if (actor.Color != color) continue;
    if (entity) *entity = seat;
    return &actor;
  }
  if (entity) *entity = EntityRef::none();
  return nullptr;
}

}  // namespace sim
