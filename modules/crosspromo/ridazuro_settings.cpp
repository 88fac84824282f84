/*
 * Loads the settings asset over the defaults declared in the class, field by field, so a partly
 * filled asset still gives complete settings.
 */
#include "modules/crosspromo/ridazuro_settings.h"

#include <nlohmann/json.hpp>

#include "config/debug.h"
#include "platform/files/resources.h"

namespace RidAzuroModule::Logic {

// Null resources are treated like a missing asset. resourcesDir appears only in the log message
// and does not affect the lookup.
RidAzuroSettings RidAzuroSettings::CreateOrLoad(const platform::files::Resources* resources, const char* resourcesDir,
                                                const char* assetName) {
  RidAzuroSettings settings;
  const std::optional<nlohmann::json> json = resources ? resources->readJson(assetName) : std::nullopt;
  if (!json || !json->is_object()) {
    Debug::LogWarningFormat("{0}/{1} is missing or broken; the defaults are used", resourcesDir, assetName);
    return settings;
  }
  // A missing key keeps the default silently; a value of another type is logged. An empty text is
  // accepted and does replace the default.
  const auto take = [&](const char* key, std::string& field) {
    const auto found = json->find(key);
    if (found == json->end()) return;
    if (found->is_string()) field = found->get<std::string>();
    else Debug::LogWarningFormat("{0}: {1} is not a text; the default is kept", assetName, key);
  };
  take("baseServerAddress", settings.baseServerAddress);
  take("serverAppNameFolder", settings.serverAppNameFolder);
  take("serverConfigFileName", settings.serverConfigFileName);
  take("mainLanguageISOCode", settings.mainLanguageISOCode);
  take("defaultBackupLanguageISOCode", settings.defaultBackupLanguageISOCode);
  return settings;
}

}  // namespace RidAzuroModule::Logic
