/*
 * Starts from the built-in addresses and lets the packaged JSON replace them field by field, so a
 * refused field leaves the others unaffected.
 */
#include "modules/sharing/share_addresses.h"

#include <nlohmann/json.hpp>

#include "config/debug.h"
#include "platform/files/resources.h"

namespace ShareModule {

ShareAddresses ShareAddresses::Load(const platform::files::Resources* resources) {
  ShareAddresses addresses;
  // A null resources pointer takes the same path as an unreadable file: no JSON, one warning,
  // built-in values.
  const std::optional<nlohmann::json> json = resources ? resources->readJson("Sharing/ShareAddresses") : std::nullopt;
  if (!json || !json->is_object()) {
    Debug::LogWarning("Sharing/ShareAddresses is missing or broken: the built-in addresses are used");
    return addresses;
  }
  auto take = [&](const char* key, std::string& field, bool address) {
    const auto found = json->find(key);
    if (found == json->end()) return;
    if (!found->is_string() || (address && !found->get<std::string>().starts_with("https://"))) {
      Debug::LogWarning(std::string("Sharing/ShareAddresses: ") + key + " is not an https address; kept built in");
      return;
    }
    field = found->get<std::string>();
  };
  take("makerSite", addresses.makerSite, true);
  take("androidStorePage", addresses.androidStorePage, true);
  take("iosStorePrefix", addresses.iosStorePrefix, true);
  // The https test is off here: a string is enough, even an empty one.
  take("iosAppId", addresses.iosAppId, false);
  take("promoPicture", addresses.promoPicture, true);
  take("socialAppLink", addresses.socialAppLink, true);
  take("appLink", addresses.appLink, true);
  return addresses;
}

}  // namespace ShareModule
