#pragma once
// What the house-ads kit reads from the start configuration JSON a bridge
// sends with "orvexInit" (unknown keys are ignored; a key of the wrong type
// keeps its default, with a log line).
#include <string>
#include <string_view>

namespace platform::ads {

struct KitConfiguration {
  bool consentRequired = true;   // "ConsentRequired"
  std::string initialRules;      // "InitialRules": a document used when none can be had
  bool shouldCacheRules = true;  // "ShouldCacheRules": keep the last good document
  bool shouldSkipRules = false;  // "ShouldSkipRules": no download, the cached or initial one only
  bool useDebugShake = true;     // "UseDebugShake"
  int consentType = 5;           // "Consent"."Type"
};

// Reads the configuration; false (with the reason) when the text is not a JSON object.
bool readKitConfiguration(std::string_view json, KitConfiguration& out, std::string* error);

}  // namespace platform::ads
