/*
 * Passes the login and network questions on to the backend link, asking for the link anew on each
 * call; the other operations only write a log line.
 */
#include "shell/results/backend_calls.h"

#include "config/debug.h"
#include "shell/hub/backend_link.h"

namespace BackendManagerCalls {

bool IsLoggedIn() { return BackendLink::Get().IsLoggedIn(); }

bool HasInternet() { return BackendLink::Get().HasInternet(); }

// Neither callback is run, so a caller must not wait for one.
void GetStatistics(ResultServices::StatisticsAnswer, ResultServices::StatisticsFailure) {
  Debug::Log("BackendManager.GetStatistics: no backend client, nothing requested");
}

std::string SollJoinen() {
  Debug::Log("BackendManager.soll_joinen: no backend client, no invitation room");
  return {};
}

void ForgetSollJoinen() { Debug::Log("BackendManager.soll_joinen = none: no backend client"); }

}  // namespace BackendManagerCalls
