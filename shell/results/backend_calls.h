#pragma once
// The backend client's operations that the result screens call, until the
// client itself is part of the app: each writes one log line and answers as
// for a player who is not logged in.
#include <string>

#include "shell/results/result_services.h"

namespace BackendManagerCalls {

// BackendManager::IsLoggedIn: false.
bool IsLoggedIn();
// BackendManager::HasInternet: false.
bool HasInternet();
// BackendManager::GetStatistics: no request is made, so neither answer comes.
void GetStatistics(ResultServices::StatisticsAnswer ok, ResultServices::StatisticsFailure error);
// BackendManager::soll_joinen: no invitation room.
std::string SollJoinen();
// BackendManager::soll_joinen = none.
void ForgetSollJoinen();

}  // namespace BackendManagerCalls
