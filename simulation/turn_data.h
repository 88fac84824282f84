#pragma once
// A turn record: the frame's current turn and every seat's own turn.
#include <array>
#include <cstdint>
#include <tuple>

#include "simulation/config_assets.h"
#include "simulation/enums.h"
#include "simulation/types.h"

namespace sim {

// The throw of a turn: the two dice as thrown and the number of the recorded
// throw the view replays.
struct Roll {
  std::array<int32_t, 2> dice{};
  int32_t sample = 0;
};

template <RecordOf<Roll> Self>
constexpr auto fieldsOf(Self& roll) {
  return std::tie(roll.dice, roll.sample);
}

struct TurnData {
  int32_t Number = 0;  // in a seat's record: the turns the seat has committed
  int32_t Ticks = 0;   // ticks of this turn; in a seat's record: its used ticks over committed turns
  PlayerRef Player;
  bool Working = false;
  TurnStatus Status = TurnStatus::Inactive;
  TurnType Type = TurnType::Play;
  AssetRefOf<TurnConfig> ConfigRef;
  EntityRef Entity;
  sim::Roll Roll;

  // Operations. With a frame given they raise the turn events on it; without
  // one they change the record silently.

  // Nothing when unchanged; otherwise EventTurnStatusChanged and, for Active,
  // EventTurnActivated.
  void SetStatus(TurnStatus status, Frame* frame = nullptr);
  // Takes entity, player and configuration each only when not none; sets
  // status and type and zeroes Ticks (Number and Roll stay). Raises
  // EventTurnTypeChanged when the type changed, then the status events when
  // the status changed, then always EventTurnTimerReset.
  void ResetData(TurnType type, TurnStatus status, EntityRef entity, PlayerRef player, AssetRefOf<TurnConfig> config,
                 Frame* frame = nullptr);
  // Keeps entity and player.
  void Reset(AssetRefOf<TurnConfig> config, TurnType type, TurnStatus status, Frame* frame = nullptr);
  void Reset(AssetRefOf<TurnConfig> config, TurnType type, TurnStatus status, EntityRef entity, PlayerRef player,
             Frame* frame = nullptr);
  // Keeps type, status and configuration.
  void Reset(EntityRef entity, PlayerRef player, Frame* frame = nullptr);
  // Number plus one, Ticks plus the Ticks of `from`.
  void AccumulateStats(const TurnData& from);
  // The turn clock of the frame's current turn, once per verified tick: it
  // counts while the turn is Active (a Play turn's clock against the match's
  // MaxTime, none when it is -1; a Countdown's under its configuration's
  // UsesTimer) and ends the turn (OnTurnEnded with Time) when its time is up.
  void Update(Frame& frame);
};

template <RecordOf<TurnData> Self>
constexpr auto fieldsOf(Self& turn) {
  return std::tie(turn.Number, turn.Ticks, turn.Player, turn.Working, turn.Status, turn.Type, turn.ConfigRef,
                  turn.Entity, turn.Roll);
}

}  // namespace sim
