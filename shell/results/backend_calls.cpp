#include "shell/results/backend_calls.h"

#include "config/debug.h"

namespace BackendManagerCalls {

bool IsLoggedIn() {
  Debug::Log("BackendManager.IsLoggedIn: no backend client, not logged in");
  return false;
}

bool HasInternet() {
  Debug::Log("BackendManager.HasInternet: no backend client, no network");
  return false;
}

void GetStatistics(ResultServices::StatisticsAnswer, ResultServices::StatisticsFailure) {
  Debug::Log("BackendManager.GetStatistics: no backend client, nothing requested");
}

std::string SollJoinen() {
  Debug::Log("BackendManager.soll_joinen: no backend client, no invitation room");
  return {};
}

void ForgetSollJoinen() { Debug::Log("BackendManager.soll_joinen = none: no backend client"); }

}  // namespace BackendManagerCalls
