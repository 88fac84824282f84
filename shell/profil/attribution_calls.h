#pragma once
// The install-attribution service's operations that the hint and the invite
// screen call: the notification-permission request and the share link.
#include <string>

namespace platform {
class Runtime;
}

namespace AttributionManagerCalls {

// AttributionManager::StartPush: the platform's notification-permission request.
void StartPush();
// The app's share link: the attribution service's link, else the configured one.
std::string ShareLink(const platform::Runtime& runtime);

}  // namespace AttributionManagerCalls
