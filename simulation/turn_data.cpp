/*
 * Changes turn records and, when given a frame, raises events that describe the change. The Reset
 * overloads all end in ResetData, where a none argument means keep the present value. Update runs
 * the clock on the current turn, and AccumulateStats adds a turn to a seat's record, whose ticks
 * Update reads back when time is counted per game.
 */
#include "simulation/turn_data.h"

#include "simulation/components.h"
#include "simulation/game.h"
#include "simulation/signals.h"
#include "simulation/turn_events.h"

namespace sim {

void TurnData::SetStatus(TurnStatus status, Frame* frame) {
  if (Status == status) return;
  TurnStatus previous = Status;
  Status = status;
  if (!frame) return;
  // Raised after the field is written, so the copy in the event holds the new status and
  // `previous` the old one.
  frame->raise(EventTurnStatusChanged{{*this}, previous});
  if (status == TurnStatus::Active) frame->raise(EventTurnActivated{{*this}});
}

void TurnData::ResetData(TurnType type, TurnStatus status, EntityRef entity, PlayerRef player,
                         AssetRefOf<TurnConfig> config, Frame* frame) {
  if (!entity.isNone()) Entity = entity;
  if (!player.isNone()) Player = player;
  if (!config.isNone()) ConfigRef = config;
  // Saved before the overwrite, as the events below depend on comparing old with new.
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
  // Passing the record's own type and status means neither counts as changed, so only the timer
  // reset event is raised.
  ResetData(Type, Status, entity, player, AssetRefOf<TurnConfig>{}, frame);
}

void TurnData::AccumulateStats(const TurnData& from) {
  Number += 1;
  Ticks += from.Ticks;
}

void TurnData::Update(Frame& frame) {
  const TurnConfig* config = frame.findAsset(ConfigRef);
  if (!config || Status != TurnStatus::Active) return;
  bool over = false;
  if (config->PlayCounter) {
    // A Play turn's clock is the match's: the start record's limit, which
    // every peer and the relay run alike (the asset is each device's own).
    // It counts while its seat's device is not showing a step (a computer
    // seat always), less the seat's earlier turns when it runs per game.
    _globals_& g = frame.global();
    if (g.MaxTime < 0) return;
    const Actor* seat = frame.get<Actor>(Entity);
    if (!seat || seat->IsBot || !seat->Working) Ticks += 1;
    const RollFields* fields = frame.get<RollFields>(Entity);
    // With a MaxTime of 1000 and 400 ticks used in earlier turns, this turn ends when Ticks
    // reaches 600. If the earlier turns used up everything, it ends at once, even on a tick that
    // was not counted.
    g.TurnTime = g.MaxTime - (g.TimePerGame && fields ? fields->Turn.Ticks : 0);
    over = Ticks >= g.TurnTime;
  } else {
    if (!config->UsesTimer) return;
    Ticks += 1;
    over = Ticks >= config->TurnDurationInTicks;
  }
  // Handlers run inside this call and may reset this very record, so they get a copy. Status is
  // not changed here: a turn left Active and over its limit signals again on the next update.
  if (over) frame.signal(&ISignalOnTurnEnded::OnTurnEnded, TurnData(*this), TurnEndReason::Time);
}

}  // namespace sim
