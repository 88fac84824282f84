/*
 * Fills a SocialSettings value from the packaged JSON asset. The object starts with its in-class
 * defaults, and a field is overwritten only by a JSON value of the matching type, so a partial
 * asset still gives a complete object.
 */
#include "modules/sharing/social_settings.h"

#include <nlohmann/json.hpp>

#include "config/debug.h"
#include "platform/files/resources.h"

namespace SocialManager {

std::optional<SocialSettings> SocialSettings::Load(const platform::files::Resources* resources) {
  // A null resources pointer ends in the same warning and empty result as an absent asset.
  const std::optional<nlohmann::json> json = resources ? resources->readJson(ASSET_NAME) : std::nullopt;
  if (!json || !json->is_object()) {
    Debug::LogWarning(std::string(ASSET_NAME) + " is missing or broken");
    return std::nullopt;
  }
  SocialSettings settings;
  // The field's own type picks the check at compile time. An absent key is skipped without a log,
  // while a wrong type is logged: a supportedLanguagesNr written as 12.0 or "12" is no JSON
  // integer, so 15 stays.
  auto take = [&](const char* key, auto& field) {
    const auto found = json->find(key);
    if (found == json->end()) return;
    using Field = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, int>) {
      if (found->is_number_integer()) field = found->get<int>();
      else Debug::LogWarning(std::string(ASSET_NAME) + ": " + key + " is not a whole number; the default is kept");
    } else {
      if (found->is_string()) field = found->get<std::string>();
      else Debug::LogWarning(std::string(ASSET_NAME) + ": " + key + " is not a text; the default is kept");
    }
  };
  // The key strings must match the asset's spelling exactly, as a misspelt one just leaves the
  // default in place.
  take("appName", settings.appName);
  take("supportedLanguagesNr", settings.supportedLanguagesNr);
  take("languagesList", settings.languagesList);
  take("dezazUraziSite", settings.dezazUraziSite);
  take("gameSite", settings.gameSite);
  take("playerName", settings.playerName);
  take("opponentName", settings.opponentName);
  take("facebookInviteUrl", settings.facebookInviteUrl);
  take("instagramTexture", settings.instagramTexture);
  take("gameIconAdress", settings.gameIconAdress);
  take("gameImageAdress", settings.gameImageAdress);
  take("appNameRegex", settings.appNameRegex);
  take("languagesNrRegex", settings.languagesNrRegex);
  take("languagesListRegex", settings.languagesListRegex);
  take("dezazUraziSiteRegex", settings.dezazUraziSiteRegex);
  take("gameSiteRegex", settings.gameSiteRegex);
  take("usernameRegex", settings.usernameRegex);
  take("opponentNameRegex", settings.opponentNameRegex);
  take("rankNrRegex", settings.rankNrRegex);
  return settings;
}

}  // namespace SocialManager
