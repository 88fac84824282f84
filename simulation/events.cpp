/*
 * Answers lookups in the event table by comparing ids with the ranges of each family.
 */
#include "simulation/events.h"

#include "platform/base/format.h"

namespace sim {

int32_t FrameEvents::GetParentEventID(int32_t id) {
  // Id 3 lies in 1 to 5 and gives 0. The bases 0, 6 and 11 fall between the ranges and reach -1.
  if (id >= EventTurnTypeChanged::ID && id <= EventTurnActivated::ID) return EventTurnEvent::ID;
  if (id >= EventPlayCommandReceived::ID && id <= EventCubeCommandReceived::ID) return EventCommandEvent::ID;
  if (id >= EventSetupComplete::ID && id <= EventOnWorkingDone::ID) return EventEmptyEvent::ID;
  return -1;
}

std::optional<EventType> FrameEvents::GetEventType(int32_t id, std::string* error) {
  if (id < 0 || id >= kEventCount) {
    if (error) *error = platform::concat("eventID: there is no event with id ", id);
    return std::nullopt;
  }
  // The cast holds because EventType lists the events in id order from 0.
  return static_cast<EventType>(id);
}

}  // namespace sim
