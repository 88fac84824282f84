#pragma once
// The install-attribution service's operations that the hint and the invite
// screen call, until the service is part of the app: each writes one log line.
#include <string>

namespace AttributionManagerCalls {

// AttributionManager::StartPush: the platform's notification-permission request.
void StartPush();
// The app's share link; the configured link until the service makes one.
std::string ShareLink();

}  // namespace AttributionManagerCalls
