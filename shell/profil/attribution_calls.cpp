#include "shell/profil/attribution_calls.h"

#include "config/debug.h"
#include "config/links.h"

namespace AttributionManagerCalls {

void StartPush() { Debug::Log("AttributionManager.StartPush: no attribution service, no permission asked"); }

std::string ShareLink() {
  Debug::Log("AttributionManager share link: no attribution service, the configured link");
  return std::string(Links::kShareLink);
}

}  // namespace AttributionManagerCalls
