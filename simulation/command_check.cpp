#include "simulation/command_check.h"

#include "platform/base/format.h"
#include "simulation/components.h"
#include "simulation/game.h"
#include "simulation/play_system.h"

namespace sim {
namespace {

bool refuse(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

// Game commands come from the player of a human seat; a computer seat's
// player number sends none (online a late human may hold it).
bool fromHumanSeat(const Frame& frame, PlayerRef player, std::string* reason) {
  const Actor* seat = PlaySystem::GetActorByPlayerRef(frame, player);
  if (!seat) return refuse(reason, platform::concat(player, " has no seat"));
  if (seat->IsBot) return refuse(reason, platform::concat(player, " holds a computer seat"));
  return true;
}

}  // namespace

bool CommandCheck::Admit(const Frame& frame, PlayerRef player, const PlayCommandData&, std::string* reason) {
  return fromHumanSeat(frame, player, reason);
}

bool CommandCheck::Admit(const Frame& frame, PlayerRef player, const MoveCommandData&, std::string* reason) {
  return fromHumanSeat(frame, player, reason);
}

bool CommandCheck::Admit(const Frame& frame, PlayerRef player, const CommitCommandData&, std::string* reason) {
  return fromHumanSeat(frame, player, reason);
}

bool CommandCheck::Admit(const Frame& frame, PlayerRef player, const CubeCommandData&, std::string* reason) {
  return fromHumanSeat(frame, player, reason);
}

bool CommandCheck::Admit(const Frame& frame, PlayerRef player, const StatusCommandData& data, std::string* reason) {
  const Actor* seat = frame.get<Actor>(data.entityRef);
  if (!seat) return refuse(reason, platform::concat(data.entityRef, " is not a seat"));
  if (seat->Player != player) return refuse(reason, platform::concat(data.entityRef, " is not a seat of ", player));
  if (seat->IsBot) return refuse(reason, platform::concat(data.entityRef, " is a computer seat"));
  return true;
}

}  // namespace sim
