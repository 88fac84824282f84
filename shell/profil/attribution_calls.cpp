/*
 * Routes both calls to the attribution objects when they exist, and falls back to a log line or a
 * configured link when they do not.
 */
#include "shell/profil/attribution_calls.h"

#include "config/debug.h"
#include "config/links.h"
#include "platform/analytics/attribution.h"
#include "platform/runtime/runtime.h"
#include "shell/hub/attribution_manager.h"

namespace AttributionManagerCalls {

void StartPush() {
  if (AttributionManager* attribution = AttributionManager::Instance()) attribution->StartPush();
  else Debug::Log("AttributionManager.StartPush: no attribution manager, no permission asked");
}

std::string ShareLink(const platform::Runtime& runtime) {
  // An empty link from the service counts as none, so the configured one is returned.
  if (const auto* attribution = runtime.service<platform::analytics::Attribution>())
    if (std::string link = attribution->shareLink(); !link.empty()) return link;
  return std::string(Links::kShareLink);
}

}  // namespace AttributionManagerCalls
