// The statistics and match-history steps of the login. The statistics
// feature is not built yet: each step writes one log line.
#include "config/debug.h"
#include "online/backend_manager.h"

void BackendManager::CheckForAlltime() { Debug::Log("BackendManager.CheckForAlltime: no statistics feature yet"); }

void BackendManager::ReadStats(const Json&) { Debug::Log("BackendManager.ReadStats: no statistics feature yet"); }

void BackendManager::ReadOldMatches(const Json&) {
  Debug::Log("BackendManager.ReadOldMatches: no match history feature yet");
}
