#include "simulation/turn_data.h"

#include "simulation/game.h"
#include "simulation/turn_events.h"

namespace sim {

void TurnData::SetStatus(TurnStatus status, Frame* frame) {
  if (Status == status) return;
  TurnStatus previous = Status;
  Status = status;
  if (!frame) return;
  frame->raise(EventTurnStatusChanged{{*this}, previous});
  if (status == TurnStatus::Active) frame->raise(EventTurnActivated{{*this}});
}

void TurnData::ResetData(TurnType type, TurnStatus status, EntityRef entity, PlayerRef player,
                         AssetRefOf<TurnConfig> config, Frame* frame) {
  if (!entity.isNone()) Entity = entity;
  if (!player.isNone()) Player = player;
  if (!config.isNone()) ConfigRef = config;
  TurnType previousType = Type;
  TurnStatus previousStatus = Status;
  Status = status;
  Type = type;
  Ticks = 0;
  if (!frame) return;
  if (type != previousType) frame->raise(EventTurnTypeChanged{{*this}, previousType});
  if (status != previousStatus) {
    frame->raise(EventTurnStatusChanged{{*this}, previousStatus});
    if (status == TurnStatus::Active) frame->raise(EventTurnActivated{{*this}});
  }
  frame->raise(EventTurnTimerReset{{*this}});
}

void TurnData::Reset(AssetRefOf<TurnConfig> config, TurnType type, TurnStatus status, Frame* frame) {
  ResetData(type, status, EntityRef::none(), PlayerRef::none(), config, frame);
}

void TurnData::Reset(AssetRefOf<TurnConfig> config, TurnType type, TurnStatus status, EntityRef entity,
                     PlayerRef player, Frame* frame) {
  ResetData(type, status, entity, player, config, frame);
}

void TurnData::Reset(EntityRef entity, PlayerRef player, Frame* frame) {
  ResetData(Type, Status, entity, player, AssetRefOf<TurnConfig>{}, frame);
}

void TurnData::AccumulateStats(const TurnData& from) {
  Number += 1;
  Ticks += from.Ticks;
}

}  // namespace sim
