/*
 * Starts the runner with the match's systems for two players, then sends it the record of each
 * local player.
 */
#include "simulation/local_match.h"

#include "platform/base/format.h"
#include "simulation/system_setup.h"

namespace sim {

bool StartLocalMatch(LocalRunner& runner, const RuntimeConfig& config, const std::vector<LocalPlayer>& players,
                     std::string* error, const MatchRules& rules) {
  LocalRunner::Options options;
  options.playerCount = 2;
  // The list is replaced, not extended, so only the given players are local. A bad number returns
  // before the runner is started.
  options.localPlayers.clear();
  for (const LocalPlayer& local : players) {
    if (local.player != 0 && local.player != 1) {
      if (error) *error = platform::concat("no player ", local.player, " in a match of two");
      return false;
    }
    options.localPlayers.push_back(local.player);
  }
  if (!runner.start(config, SystemSetup::CreateSystems(rules), options, error)) return false;
  for (const LocalPlayer& local : players) {
    if (!runner.sendPlayerData(local.player, local.record, error)) {
      // A match lacking one of its players' records must not go on, so the started runner is
      // stopped again.
      runner.stop();
      return false;
    }
  }
  return true;
}

}  // namespace sim
