// The install-attribution service is not part of the app yet: the token is
// not handed over (and never logged).
#include "online/attribution_token.h"

#include "config/debug.h"

void AttributionUninstallToken(const std::string&) {
  Debug::Log("AttributionManager: no attribution service yet, the uninstall token is not handed over");
}
