/*
 * Builds the settings in layers: the member defaults, then the asset's string values, then the
 * environment override, which comes last so that it wins over the asset's serverAddress.
 */
#include "modules/hints/hints_settings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "config/debug.h"
#include "modules/hints/hints_document.h"
#include "platform/files/resources.h"

namespace HintsManager {

HintsSettings HintsSettings::Load(const platform::files::Resources* resources) {
  HintsSettings settings;
  const std::optional<nlohmann::json> asset = resources ? resources->readJson(ASSET_NAME) : std::nullopt;
  if (asset && asset->is_object()) {
    // A key that is absent or holds a non-string leaves its field at the default, so one wrong
    // value does not discard the rest.
    const auto text = [&](const char* key, void (HintsSettings::*setter)(const std::string&)) {
      const auto at = asset->find(key);
      if (at != asset->end() && at->is_string()) (settings.*setter)(at->get<std::string>());
    };
    text("serverAddress", &HintsSettings::ServerAddress);
    text("headerFileName", &HintsSettings::HeaderFileName);
    text("baseServerAddress", &HintsSettings::BaseServerAddress);
    text("serverAppNameFolder", &HintsSettings::ServerAppNameFolder);
    text("serverConfigFileName", &HintsSettings::ServerConfigFileName);
    text("mainLanguageISOCode", &HintsSettings::MainLanguageISOCode);
    text("defaultBackupLanguageISOCode", &HintsSettings::DefaultBackupLanguageISOCode);
  } else {
    Debug::LogWarning(std::string("HintsSettings: no asset ") + ASSET_NAME + ", the defaults are used.");
  }
  // The header is kept in the cache under its own name: only a plain file name is taken.
  if (!IsPlainJsonFileName(settings.headerFileName)) settings.headerFileName = "hintsHeader.json";
  // Only the variable's presence is tested: an empty one still replaces the asset's address.
  if (const char* server = std::getenv(kServerOverride)) settings.ServerAddress(server);
  return settings;
}

}  // namespace HintsManager
