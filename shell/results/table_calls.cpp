#include "shell/results/table_calls.h"

#include "config/debug.h"

namespace BoardCalls {

void ShowGui() { Debug::Log("Board.ShowGui: no table controls"); }

void resetUIElements() { Debug::Log("Board.resetUIElements: no table controls"); }

bool pending() {
  static bool logged = false;  // asked every frame: one line is enough
  if (!logged) Debug::Log("Board.pending: no table, not waiting");
  logged = true;
  return false;
}

void ShutDownSimulation() { Debug::Log("Board.ShutDownSimulation: no table, no simulation to stop"); }

void StatsOk(const PlayerStatistics& statistics) {
  Debug::Log("Board.StatsOk: no table for " + std::to_string(statistics.size()) + " statistics");
}

void StatsError(const std::string& report) { Debug::Log("Board.StatsError: no table; " + report); }

}  // namespace BoardCalls
