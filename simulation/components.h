#pragma once
// The components of a seat entity, and the entity prototype that holds their
// initial values.
#include <cstdint>
#include <tuple>

#include "platform/lockstep/entities.h"
#include "simulation/config_assets.h"
#include "simulation/enums.h"
#include "simulation/turn_data.h"
#include "simulation/types.h"

namespace sim {

// Who sits in a seat and how the game ended for it.
struct Actor {
  sim::EndState EndState = sim::EndState::None;
  int32_t Color = 0;
  int32_t ExpertPoints = 0;  // expert mode: points won over the games of the match
  int32_t id = 0;            // seat number 0 or 1
  PlayerRef Player;          // a bot seat has a player number too
  bool Active = false;
  bool IsBot = false;
  bool Offline = false;  // counts as the loser at the end of a game
  bool Working = false;  // this (human) seat's device still shows the last step
  FP BotWait;            // seconds the computer still waits before its next action
  FP WorkingTime;        // seconds this (human) seat has been working without a break, on verified ticks
};

template <RecordOf<Actor> Self>
constexpr auto fieldsOf(Self& actor) {
  return std::tie(actor.EndState, actor.Color, actor.ExpertPoints, actor.id, actor.Player, actor.Active, actor.IsBot,
                  actor.Offline, actor.Working, actor.BotWait, actor.WorkingTime);
}

// The seat's own turn record.
struct RollFields {
  AssetRefOf<PlayerSpec> spec;  // read nowhere
  TurnData Turn;
};

template <RecordOf<RollFields> Self>
constexpr auto fieldsOf(Self& fields) {
  return std::tie(fields.spec, fields.Turn);
}

// The component types in registration order, and a seat's prototype.
using Components = platform::lockstep::ComponentList<Actor, RollFields>;
using EntityPrototype = Components::Prototype;

}  // namespace sim
