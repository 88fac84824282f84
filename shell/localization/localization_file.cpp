/*
 * Turns the text of a language file into key and value pairs with the JSON library. A fault of the
 * whole text ends the reading with no result, while a faulty item is only reported and skipped, so
 * one bad entry does not cost the others.
 */
#include "shell/localization/localization_file.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"

std::optional<LocalizationData> ParseLocalizationData(std::string_view fileText, std::vector<std::string>& problems) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(fileText.begin(), fileText.end());
  } catch (const nlohmann::json::exception& error) {  // parse errors, numbers out of range, ...
    problems.push_back(platform::concat("not a JSON text: ", error.what()));
    return std::nullopt;
  }
  const auto items = document.find("items");  // end() for anything but an object
  if (items == document.end() || !items->is_array()) {
    problems.emplace_back("no \"items\" array");
    return std::nullopt;
  }

  LocalizationData data;
  data.items.reserve(items->size());
  std::size_t index = 0;
  for (const nlohmann::json& item : *items) {
    // find gives end() for an item that is not an object, so such an item falls into the first
    // branch below.
    const auto key = item.find("key");
    const auto value = item.find("value");
    if (key == item.end() || !key->is_string() || key->get_ref<const std::string&>().empty()) {
      problems.push_back(platform::concat("item ", index, " has no key text"));
    } else if (value == item.end() || !value->is_string()) {
      problems.push_back(
          platform::concat("item ", index, " (", key->get_ref<const std::string&>(), ") has no value text"));
    } else {
      data.items.push_back({key->get<std::string>(), value->get<std::string>()});
    }
    // Skipped items count too, so a reported index is the zero-based place in the array.
    ++index;
  }
  return data;
}
