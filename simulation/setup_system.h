#pragma once
// Seating and the computer seats. A seat is created for every player whose
// start record arrives (once per player, while fewer than two seats exist);
// once the fill-room cooldown has passed, a computer seat takes every player
// number still without a seat and the filled table is announced. Online it
// takes only the seat of a player who is not there (the tick's presence
// flags), or who is there and has sent no record within 15 s: a peer whose
// table loads slowly sends its record late. Every tick
// it then drives the computer seats: their answer to an offer, and through
// BotHelper their roll, move, commit and offers.
#include "simulation/bot_helper.h"
#include "simulation/components.h"
#include "simulation/game.h"
#include "simulation/match_rules.h"
#include "simulation/runtime_player.h"

namespace sim {

class SetupSystem : public SystemBase, public PlayerDataSignal {
 public:
  explicit SetupSystem(const MatchRules& rules) : bots_(rules) {}

  // A player's start record: a human seat, unless the player has one already
  // or both seats are taken (then the record seats nobody).
  void OnPlayerDataSet(Frame& frame, PlayerRef player) override;
  // The fill-room check, then the computer seats.
  void Update(Frame& frame) override;

  // A new seat for the player from the prototype; online its seat number and
  // colour follow the player number, otherwise the start record's (when
  // there is one) or the given ones. None when no entity can be made.
  static EntityRef CreatePlayer(bool isComputer, Frame& frame, PlayerRef player, AssetRefOf<EntityPrototype> prototype,
                                const RuntimePlayer* record, int seatNumber, int color);
  static void CheckFillRoom(Frame& frame);
  static void FillRoomWithBots(Frame& frame);
  static EntityRef CreateBot_GOAP(Frame& frame, AssetRef plannerRoot, PlayerRef player, int seatNumber, int color);

  // --- queries over the seats
  static int GetEntityCount(const Frame& frame);
  // True when no seat has the player.
  static bool CheckIfNeeded(const Frame& frame, PlayerRef player);
  // True when a computer seat is to take the player's place now (the player
  // has no seat; online, it is absent or has sent no record for kRecordWaitSeconds).
  static bool NeedsBot(const Frame& frame, PlayerRef player);
  static constexpr int kRecordWaitSeconds = 15;
  // True when no seat has the seat number.
  static bool CheckIDFree(const Frame& frame, int seatNumber);
  static const Actor* GetActorByActorID(const Frame& frame, int seatNumber);
  // The colour other than seat 0's; else other than seat 1's; else black.
  static int GetFreeColor(const Frame& frame);
  // The first seat number 0 or 1 no seat uses; 2 when both are used.
  static int GetFreeID(const Frame& frame);

 private:
  BotHelper bots_;
};

}  // namespace sim
