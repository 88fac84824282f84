/*
 * Seats human players as their start records arrive, seats computer players once a cooldown has
 * run out, and plays the computer seats tick by tick. Both kinds of seat go through CreatePlayer,
 * which settles seat number and colour before it fills the components. Filling rests on two
 * globals: FillRoomTimer, which also measures how long a slow online player is waited for, and
 * FilledRoom, which ends the filling. Update fills first and drives the seats afterwards, by each
 * seat's own turn status.
 */
#include "simulation/setup_system.h"

#include "config/debug.h"
#include "simulation/config_assets_helper.h"
#include "simulation/events.h"

namespace sim {
namespace {

bool isColor(int color) { return color == 0 || color == 1; }

// A seat entity from the prototype; without one (a record naming an asset
// this device does not have) a plain seat, so that the player still sits.
EntityRef createSeatEntity(Frame& frame, AssetRefOf<EntityPrototype> prototype) {
  EntityRef entity = frame.createFrom(prototype);
  if (!entity.isNone()) return entity;
  Debug::LogWarningFormat("Seat prototype {0} not found; a plain seat is made", AssetRef(prototype));
  entity = frame.create();
  frame.set(entity, Actor{});
  RollFields fields;
  // No prototype supplies the turn's configuration here, and CreatePlayer does not set it later.
  fields.Turn.ConfigRef = ConfigAssetsHelper::PlayTurnConfigRef(frame);
  frame.set(entity, fields);
  return entity;
}

}  // namespace

// --- seating

void SetupSystem::OnPlayerDataSet(Frame& frame, PlayerRef player) {
  const RuntimePlayer* record = frame.playerData(player.number());
  if (!record) return;
  // Once per player: a second record (or one for a player number a computer
  // seat has taken) seats nobody.
  if (GetEntityCount(frame) >= 2 || !CheckIfNeeded(frame, player)) {
    Debug::LogFormat("Start record of {0} seats nobody", player);
    return;
  }
  // The two -1 values are placeholders: online the player number decides seat and colour,
  // otherwise the record does.
  CreatePlayer(false, frame, player, record->PrototypeRef, record, -1, -1);
}

EntityRef SetupSystem::CreatePlayer(bool isComputer, Frame& frame, PlayerRef player,
                                    AssetRefOf<EntityPrototype> prototype, const RuntimePlayer* record, int seatNumber,
                                    int color) {
  const RuntimeConfig& config = frame.runtimeConfig();
  // Online the record's own id and Color are ignored, so a device cannot choose its seat or
  // colour.
  if (config.OnlineGame) {
    seatNumber = player.number();
    color = player.number() == 0 ? config.color0 : config.color1;
  } else if (record) {
    seatNumber = record->id;
    color = record->Color;
  }
  // A start record comes from a device: seat numbers and colours outside the
  // board's take the free ones.
  if (seatNumber != 0 && seatNumber != 1) seatNumber = GetFreeID(frame);
  if (!isColor(color)) color = GetFreeColor(frame);

  // Created only after the free number and colour are settled, so the look-ups above cannot count
  // the new seat itself.
  const EntityRef entity = createSeatEntity(frame, prototype);
  Actor* actor = frame.get<Actor>(entity);
  if (!actor) actor = frame.set(entity, Actor{});
  actor->Offline = false;
  actor->Player = player;
  actor->Active = true;
  actor->Working = !isComputer;  // a human seat works until its device's first report
  actor->EndState = EndState::None;
  actor->IsBot = isComputer;
  actor->ExpertPoints = 0;
  actor->id = seatNumber;
  actor->Color = color;
  RollFields* fields = frame.get<RollFields>(entity);
  if (!fields) fields = frame.set(entity, RollFields{});
  fields->Turn.Reset(entity, player);
  fields->Turn.SetStatus(TurnStatus::Inactive);
  frame.raise(EventOnCreatePlayer{{}, entity});
  return entity;
}

void SetupSystem::CheckFillRoom(Frame& frame) {
  _globals_& g = frame.global();
  if (g.FilledRoom) return;
  // The timer runs on past the cooldown while an online seat stays open, because NeedsBot measures
  // its longer wait on it too.
  g.FillRoomTimer += frame.deltaTime();
  const RuntimeConfig& config = frame.runtimeConfig();
  if (g.FillRoomTimer < config.FillRoomCooldown) return;
  if (config.FillRoomWithBots) {
    FillRoomWithBots(frame);
    // Online a player who is there may still be loading its table: its seat waits.
    if (config.OnlineGame && GetEntityCount(frame) < 2) return;
  }
  // With bot filling off this is reached as soon as the cooldown has passed, however many seats
  // exist.
  g.FilledRoom = true;
  frame.raise(EventSetupComplete{});
}

void SetupSystem::FillRoomWithBots(Frame& frame) {
  // The first computer seat exists before the second is worked out. On an empty offline table
  // player 0 gets seat 0 and colour 1, then player 1 gets seat 1 and colour 1 - 1 = 0.
  for (int number : {0, 1}) {
    const PlayerRef player = PlayerRef::player(number);
    if (!NeedsBot(frame, player)) continue;
    const int seatNumber = CheckIDFree(frame, 0) ? 0 : CheckIDFree(frame, 1) ? 1 : 2;
    CreateBot_GOAP(frame, frame.runtimeConfig().GOAPBot, player, seatNumber, GetFreeColor(frame));
  }
}

EntityRef SetupSystem::CreateBot_GOAP(Frame& frame, AssetRef plannerRoot, PlayerRef player, int seatNumber, int color) {
  (void)plannerRoot;  // the start record's GOAPBot; BotHelper plays the seat without it
  const EntityRef entity =
      CreatePlayer(true, frame, player, frame.runtimeConfig().BotPrototypeRef, nullptr, seatNumber, color);
  BotHelper::SetupGOAP(frame, entity);
  return entity;
}

// --- the computer seats

void SetupSystem::Update(Frame& frame) {
  CheckFillRoom(frame);
  for (size_t i = 0; i < static_cast<size_t>(frame.count<Actor>()); ++i) {
    auto& [entity, seat] = frame.each<Actor>()[i];
    if (!seat.IsBot) continue;
    const RollFields* fields = frame.get<RollFields>(entity);
    if (!fields) continue;
    Cube& cube = frame.global().Cube;
    switch (fields->Turn.Status) {
      case TurnStatus::Request:
        if (cube.WaitingForColor != seat.Color) break;
        seat.BotWait -= frame.deltaTime();
        // A wait of 0 drops below zero on its first tick, so such a seat answers at once.
        if (seat.BotWait < FP{}) {
          // A copy, so changes the answer makes to the stored seat do not reach the call's
          // argument.
          const Actor asked = seat;
          BotHelper::SendCubeDecision(frame, asked, bots_.rules().DecideCubeRequest(frame, asked.Color, true));
          // Cleared only after the answer: a take reads this colour as the cube's new owner. The
          // -1 matches neither colour, so the seat does not answer again on the next tick.
          frame.global().Cube.WaitingForColor = -1;
        }
        break;
      case TurnStatus::Active: bots_.UpdateBot(frame, entity, seat); break;
      default: break;
    }
  }
}

// --- queries

int SetupSystem::GetEntityCount(const Frame& frame) { return frame.count<Actor>(); }

bool SetupSystem::CheckIfNeeded(const Frame& frame, PlayerRef player) {
  for (const auto& [entity, actor] : frame.each<Actor>())
    if (actor.Player == player) return false;
  return true;
}

bool SetupSystem::NeedsBot(const Frame& frame, PlayerRef player) {
  if (!CheckIfNeeded(frame, player)) return false;
  if (!frame.runtimeConfig().OnlineGame) return true;
  // Asked only after the cooldown: with one of 2 s, an absent player's seat is filled at about 2
  // s, that of a present player without a record at 15 s.
  return !frame.isPresent(player.number()) || frame.global().FillRoomTimer >= FP::fromInt(kRecordWaitSeconds);
}

bool SetupSystem::CheckIDFree(const Frame& frame, int seatNumber) {
  return GetActorByActorID(frame, seatNumber) == nullptr;
}

const Actor* SetupSystem::GetActorByActorID(const Frame& frame, int seatNumber) {
  for (const auto& [entity, actor] : frame.each<Actor>())
    if (actor.id == seatNumber) return &actor;
  return nullptr;
}

int SetupSystem::GetFreeColor(const Frame& frame) {
  // Relies on colours being 0 or 1, which CreatePlayer ensures: 1 - 0 = 1 and 1 - 1 = 0.
  if (const Actor* first = GetActorByActorID(frame, 0)) return 1 - first->Color;
  if (const Actor* second = GetActorByActorID(frame, 1)) return 1 - second->Color;
  return 1;
}

int SetupSystem::GetFreeID(const Frame& frame) {
  if (CheckIDFree(frame, 0)) return 0;
  if (CheckIDFree(frame, 1)) return 1;
  return 2;
}

}  // namespace sim
