#pragma once
// Hands the push token to the install-attribution service as its
// uninstall-tracking token.
#include <string>

// Called when the push token is registered with the backend.
void AttributionUninstallToken(const std::string& token);
