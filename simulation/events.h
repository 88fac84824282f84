#pragma once
// The events the match reports to the view, with their ids and families.
// Every event reaches listeners only from verified frames, once, as a copy
// made when it was raised; during delivery the runner's verified frame is the
// frame that raised it.
//
//   id  event                        parent
//    0  EventTurnEvent               -       family base (turn_events.h)
//   1-5 turn type/status/end/timer/activated   0
//    6  EventCommandEvent            -       family base
//   7-10 play/commit/move/cube received        6
//   11  EventEmptyEvent              -       family base
//   12  EventSetupComplete           11
//   13  EventOnCreatePlayer          11
//   14  EventOnPlayerLeftGame        11
//   15  EventOnWorkingDone           11
#include <cstdint>
#include <optional>
#include <string>

#include "simulation/commands.h"
#include "simulation/turn_events.h"
#include "simulation/types.h"

namespace sim {

// Family base of the command events; never raised.
struct EventCommandEvent {
  static constexpr int32_t ID = 6;
  PlayerRef Player;
};

// A command event carries the command's data as sent (a human's roll its
// zeros; the dice thrown are in the frame's CurrentTurn.Roll).
struct EventPlayCommandReceived : EventCommandEvent {
  static constexpr int32_t ID = 7;
  PlayCommandData Data;
};
struct EventCommitCommandReceived : EventCommandEvent {
  static constexpr int32_t ID = 8;
  CommitCommandData Data;
};
struct EventMoveCommandReceived : EventCommandEvent {
  static constexpr int32_t ID = 9;
  MoveCommandData Data;
};
struct EventCubeCommandReceived : EventCommandEvent {
  static constexpr int32_t ID = 10;
  CubeCommandData Data;
};

// Family base of the events without fields; never raised.
struct EventEmptyEvent {
  static constexpr int32_t ID = 11;
};

// The seats are filled (once per run).
struct EventSetupComplete : EventEmptyEvent {
  static constexpr int32_t ID = 12;
};
// A seat was created.
struct EventOnCreatePlayer : EventEmptyEvent {
  static constexpr int32_t ID = 13;
  EntityRef entity;
};
// Self-play handed the human seat with this seat number to the computer.
struct EventOnPlayerLeftGame : EventEmptyEvent {
  static constexpr int32_t ID = 14;
  int32_t id = 0;
};
// Every seat has shown the last step: the match moves on.
struct EventOnWorkingDone : EventEmptyEvent {
  static constexpr int32_t ID = 15;
};

// The event table by id.
enum class EventType : int32_t {
  EventTurnEvent,
  EventTurnTypeChanged,
  EventTurnStatusChanged,
  EventTurnEnded,
  EventTurnTimerReset,
  EventTurnActivated,
  EventCommandEvent,
  EventPlayCommandReceived,
  EventCommitCommandReceived,
  EventMoveCommandReceived,
  EventCubeCommandReceived,
  EventEmptyEvent,
  EventSetupComplete,
  EventOnCreatePlayer,
  EventOnPlayerLeftGame,
  EventOnWorkingDone,
};

struct FrameEvents {
  static constexpr int32_t kEventCount = 16;
  // The id of the event's family base; -1 for the bases and unknown ids.
  static int32_t GetParentEventID(int32_t id);
  // The event with the id; none for an unknown id, with a reason naming
  // "eventID" in *error.
  static std::optional<EventType> GetEventType(int32_t id, std::string* error = nullptr);
};

}  // namespace sim
