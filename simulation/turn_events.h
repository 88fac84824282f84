#pragma once
// Events of the turn records, raised by the TurnData operations. Each carries
// a copy of the turn record at the moment it was raised.
#include "simulation/enums.h"
#include "simulation/turn_data.h"

namespace sim {

struct EventTurnEvent {
  TurnData Turn;
};

struct EventTurnTypeChanged : EventTurnEvent {
  TurnType PreviousType = TurnType::Play;
};

struct EventTurnStatusChanged : EventTurnEvent {
  TurnStatus PreviousStatus = TurnStatus::Inactive;
};

struct EventTurnTimerReset : EventTurnEvent {};

struct EventTurnActivated : EventTurnEvent {};

}  // namespace sim
