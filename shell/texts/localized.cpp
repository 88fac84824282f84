/*
 * Looks up texts by key and puts a player's name in front of them, with a fallback for the time
 * before a text table exists.
 */
#include "shell/texts/localized.h"

#include "platform/base/format.h"
#include "shell/localization/localization_manager.h"

std::string Localized(std::string_view key) {
  if (const LocalizationManager* table = LocalizationManager::Instance()) return table->GetLocalizedValue(key);
  if (key.empty()) return {};
  return platform::concat(LocalizationManager::missingTextString, key);
}

std::string PlayerText(std::string_view playername, std::string_view key) {
  if (playername.empty()) return Localized(key);
  const std::string word = Localized("Player_Txt");
  // Compares only the leading characters, so a name shorter than the word never matches and gets
  // the word in front.
  if (playername.substr(0, word.size()) == word) return platform::concat(playername, " ", Localized(key));
  return platform::concat(word, " ", playername, " ", Localized(key));
}
