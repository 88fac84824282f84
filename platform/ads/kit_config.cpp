/*
 * Parses the start configuration without exceptions and copies only the keys it recognises onto
 * the caller's struct, so whatever that struct held before stands for an absent or mistyped flag.
 */
#include "platform/ads/kit_config.h"

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace platform::ads {

bool readKitConfiguration(std::string_view json, KitConfiguration& out, std::string* error) {
  // The last argument turns exceptions off: malformed text yields a discarded value, which the
  // next check turns into a false return with out untouched.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    if (error) *error = "the configuration is not a JSON object";
    return false;
  }
  auto flag = [&](const char* key, bool& field) {
    if (!parsed.contains(key)) return;
    if (parsed[key].is_boolean()) field = parsed[key].get<bool>();
    else log::write(log::Level::Warning, std::string("house ads: configuration ") + key + " is not a boolean");
  };
  flag("ConsentRequired", out.consentRequired);
  flag("ShouldCacheRules", out.shouldCacheRules);
  flag("ShouldSkipRules", out.shouldSkipRules);
  flag("UseDebugShake", out.useDebugShake);
  if (parsed.contains("InitialRules")) {
    if (parsed["InitialRules"].is_string()) out.initialRules = parsed["InitialRules"].get<std::string>();
    else log::write(log::Level::Warning, "house ads: configuration InitialRules is not a text");
  }
  // Each test guards the next one, because indexing a const JSON object with a key it lacks is
  // undefined behaviour.
  if (parsed.contains("Consent") && parsed["Consent"].is_object() && parsed["Consent"].contains("Type") &&
      parsed["Consent"]["Type"].is_number_integer())
    out.consentType = parsed["Consent"]["Type"].get<int>();
  return true;
}

}  // namespace platform::ads
