#pragma once
// The enumerations of the match records; 32-bit, numbered from 0.
#include <cstdint>

namespace sim {

enum class TurnStatus : int32_t { Inactive, Active, Rolling, Moving, Request, Resolving, Resetting };
enum class TurnType : int32_t { Play, Countdown };
// No system ends a turn with Skip or Play.
enum class TurnEndReason : int32_t { Time, Skip, Play, Resolved, Disconnect, GivenUp };
enum class EndReason : int32_t { Normal, Timeout, GivenUp, Quit };
// No seat ends in Draw.
enum class EndState : int32_t { None, Win, Lost, Draw };

}  // namespace sim
