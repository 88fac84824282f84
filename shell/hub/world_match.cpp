// The hub's part in starting a match: the local and the networked start of
// the simulation and the names of online computer players.
#include <cstdio>

#include "config/debug.h"
#include "engine/engine.h"
#include "platform/base/random.h"
#include "shell/hub/backend_link.h"
#include "shell/hub/simulation_link.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/match/table_status.h"
#include "shell/settings/prefs.h"

namespace {

constexpr long long kLowestBot = 2146483647LL;
constexpr int kBotSpan = 1000000;  // the highest bot is kLowestBot + kBotSpan = INT32_MAX

Vestra::RuntimeConfigContainer* container(World& world) {
  if (!world.runtimeConfigContainer)
    world.runtimeConfigContainer =
        world.runtime().findFirst<Vestra::RuntimeConfigContainer>(platform::FindScope::IncludeInactive);
  return world.runtimeConfigContainer.get();
}

void clearTurnFlags() {
  Status::SetupComplete = false;
  Status::Rolled = false;
  Status::Chip = ChipStatus::Off;
}

}  // namespace

void World::CreateSinglePlayerGame() {
  const bool computer = Prefs::kiAktiv == 1;
  saveGame = true;
  clearTurnFlags();
  GameData::SetOfflinePlayerColors(continueGame);
  UpdateStartStatistics();
  Vestra::RuntimeConfigContainer* records = container(*this);
  if (!records || !SimulationLink::Get().StartSimulationOffline(*records, computer ? 1 : 2, computer ? 1 : 0,
                                                                Engine::currentColor, continueGame))
    Debug::LogError("World: no relay manager or start record to start a match with");
}

bool World::CreateMultiPlayerGame() {
  saveGame = false;
  clearTurnFlags();
  UpdateStartStatistics();
  Vestra::RuntimeConfigContainer* records = container(*this);
  return records && SimulationLink::Get().StartSimulationOnline(*records);
}

std::string World::BotName(long long n) {
  char text[32];
  std::snprintf(text, sizeof text, "Player#%010llX", n);
  return text;
}

std::string World::CreateBotName() { return BotName(kLowestBot + platform::random::range(0, kBotSpan + 1)); }

// The backend client comes with its own issue; until then a booking is one log line.
void World::CreateStatisticsStart() { Debug::Log("World.CreateStatisticsStart"); }

// The backend client keeps the account; until it exists the account has no id.
std::string World::backendId() { return BackendLink::Get().BackendId(); }

std::string World::displayName() { return BackendLink::Get().DisplayName(); }
