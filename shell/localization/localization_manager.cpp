/*
 * Holds the texts of one language in memory and answers look-ups by key. Loading goes from the
 * file reader through the parser into localizedText, replacing what an earlier load left, and sets
 * isReady whether or not it succeeded. Look-ups do not check isReady; before a load, or after a
 * failed one, they find nothing. One instance at a time can be registered for Instance().
 */
#include "shell/localization/localization_manager.h"

#include <utility>
#include <vector>

#include "config/debug.h"
#include "platform/base/log.h"
#include "shell/localization/localization_file.h"

namespace {
LocalizationManager* registered = nullptr;
}

LocalizationManager::LocalizationManager(FileReader readFile) : readFile(std::move(readFile)) {}

LocalizationManager::~LocalizationManager() {
  // Only the registered instance clears the pointer; the end of another one must not withdraw it.
  if (registered == this) registered = nullptr;
}

LocalizationManager* LocalizationManager::Instance() { return registered; }

bool LocalizationManager::Register() {
  // The first instance keeps its place: a second gets false, while registering the same one again
  // succeeds.
  if (registered != nullptr && registered != this) return false;
  registered = this;
  return true;
}

void LocalizationManager::LoadLocalizedText(std::string_view fileName, std::string_view /*socialName*/) {
  PackagedFile file = readFile ? readFile(fileName) : PackagedFile{false, std::string(fileName), {}};
  if (file.found) {
    LoadLocalizedTextFromString(file.text, file.path);
    return;
  }
  localizedText.clear();
  localizedSocialText.clear();
  Debug::Log(platform::concat("Cannot find file: ", platform::log::printable(file.path)));
  // isReady means that the load is over, not that there are texts to find.
  isReady = true;
}

bool LocalizationManager::LoadLocalizedTextFromString(std::string_view fileText, std::string_view origin) {
  localizedText.clear();
  localizedSocialText.clear();

  std::vector<std::string> problems;
  std::optional<LocalizationData> data = ParseLocalizationData(fileText, problems);
  const std::string name = platform::log::printable(origin);
  for (const std::string& problem : problems)
    Debug::LogError(platform::concat("Localized text file ", name, ": ", platform::log::printable(problem)));
  if (data) {
    localizedText.reserve(data->items.size());
    for (LocalizationItem& item : data->items) {
      // The first text of a key stays; a repeated key is a fault of the file.
      auto [where, added] = localizedText.try_emplace(std::move(item.key), std::move(item.value));
      if (!added)
        Debug::LogError(
            platform::concat("Localized text file ", name, ": repeated key ", platform::log::printable(where->first)));
    }
  } else {
    Debug::LogError(platform::concat("Localized text file ", name, " is not usable; every text reads as not found"));
  }
  isReady = true;
  return data.has_value();
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
  // An empty key gives an empty text rather than the missing-text marker.
  if (key.empty()) return {};
  if (auto found = localizedText.find(key); found != localizedText.end()) return found->second;
  return MissingText(key);
}

std::optional<std::string> LocalizationManager::FindLocalizedValue(std::string_view key) const {
  if (auto found = localizedText.find(key); found != localizedText.end()) return found->second;
  // Unlike GetLocalizedValue, this lets the caller tell an absent key from a text.
  return std::nullopt;
}

std::string LocalizationManager::GetLocalizedSocialValue(std::string_view key) const {
  if (auto found = localizedSocialText.find(key); found != localizedSocialText.end()) return found->second;
  return MissingText(key);
}

std::string LocalizationManager::MissingText(std::string_view key) { return platform::concat(missingTextString, key); }
