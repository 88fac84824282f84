#pragma once
// The backend client's operations that the result screens call. The login
// state comes from the backend link; the statistics and invitation calls wait
// for their features and write one log line each.
#include <string>

#include "shell/results/result_services.h"

namespace BackendManagerCalls {

// BackendManager::IsLoggedIn.
bool IsLoggedIn();
// BackendManager::HasInternet.
bool HasInternet();
// BackendManager::GetStatistics: no request is made, so neither answer comes.
void GetStatistics(ResultServices::StatisticsAnswer ok, ResultServices::StatisticsFailure error);
// BackendManager::soll_joinen: no invitation room.
std::string SollJoinen();
// BackendManager::soll_joinen = none.
void ForgetSollJoinen();

}  // namespace BackendManagerCalls
