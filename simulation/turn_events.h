#pragma once
// Events of the turn records: raised by the TurnData operations and, for the
// end of a turn or game, by the turn system. Each carries a copy of the turn
// record at the moment it was raised. `ID` is the event's id in the event
// table (events.h).
#include <cstdint>

#include "simulation/enums.h"
#include "simulation/turn_data.h"

namespace sim {

// Family base; never raised.
struct EventTurnEvent {
  static constexpr int32_t ID = 0;
  TurnData Turn;
};

struct EventTurnTypeChanged : EventTurnEvent {
  static constexpr int32_t ID = 1;
  TurnType PreviousType = TurnType::Play;
};

struct EventTurnStatusChanged : EventTurnEvent {
  static constexpr int32_t ID = 2;
  TurnStatus PreviousStatus = TurnStatus::Inactive;
};

// The end of a Play turn, and every end of a game. The values are read after
// the changes the end made: the game's state, how and why it ended, the end
// states of seat numbers 0 and 1 (None without such a seat), the game value
// and the cube.
struct EventTurnEnded : EventTurnEvent {
  static constexpr int32_t ID = 3;
  bool GameOver = false;
  sim::EndReason EndReason = sim::EndReason::Normal;
  TurnEndReason Reason = TurnEndReason::Time;
  EndState EndState0 = EndState::None;
  EndState EndState1 = EndState::None;
  int32_t GameValue = 0;
  int32_t Multiplier = 0;
};

struct EventTurnTimerReset : EventTurnEvent {
  static constexpr int32_t ID = 4;
};

struct EventTurnActivated : EventTurnEvent {
  static constexpr int32_t ID = 5;
};

}  // namespace sim
