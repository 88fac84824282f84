#include "shell/texts/localized.h"

#include "platform/base/format.h"
#include "shell/localization/localization_manager.h"

std::string Localized(std::string_view key) {
  if (const LocalizationManager* table = LocalizationManager::Instance()) return table->GetLocalizedValue(key);
  if (key.empty()) return {};
  return platform::concat(LocalizationManager::missingTextString, key);
}
