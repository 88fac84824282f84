#pragma once
// The text of a key in the loaded language, through the single text table.
#include <string>
#include <string_view>

// As LocalizationManager::GetLocalizedValue; while no table exists, as from an empty table.
std::string Localized(std::string_view key);

// The text of a key said of a named player: "Player" (localised), the name, the text
// ("Player Anna starts."); a name that already begins with the word ("Player 2") is not
// given it twice; without a name, the key's text alone.
std::string PlayerText(std::string_view playername, std::string_view key);
