/*
 * Reads the configuration text into a record that keeps the whole document beside the few values
 * taken from it. Only text that fails to parse or is no object is refused; a field of the wrong
 * type is treated as absent.
 */
#include "modules/crosspromo/config_document.h"

#include "modules/crosspromo/compact_form.h"
#include "modules/crosspromo/crosspromo_rules.h"

namespace RidAzuroModule::Logic {

std::optional<ConfigDocument> ConfigDocument::Read(std::string_view text, std::string* reason) {
  std::optional<nlohmann::json> parsed = CompactForm::ParseText(text, CrossPromoRules::kMostDocumentBytes, reason);
  if (!parsed) return std::nullopt;
  if (!parsed->is_object()) {
    if (reason) *reason = "not a JSON object";
    return std::nullopt;
  }
  ConfigDocument config;
  config.document = std::move(*parsed);
  const nlohmann::json& doc = config.document;
  const auto version = doc.find("version");
  if (version != doc.end() && version->is_string())
    config.version = CrossPromoRules::PlainText(version->get<std::string>());
  const auto assets = doc.find("assets");
  if (assets != doc.end() && assets->is_array()) config.assetCount = assets->size();
  // One list is added per key even when the key is missing, so lists[0] is always the common one
  // and lists[1] Android's.
  for (const char* key : {"assetsCommon", "assetsAndroid"}) {
    std::vector<std::string> paths;
    const auto list = doc.find(key);
    if (list != doc.end() && list->is_array())
      for (const nlohmann::json& entry : *list)
        paths.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
    // An entry that is no string became an empty path, which keeps positions: ["a",7,"b"] gives
    // "a", "", "b".
    config.lists.push_back(std::move(paths));
  }
  return config;
}

}  // namespace RidAzuroModule::Logic
