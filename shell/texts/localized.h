#pragma once
// The text of a key in the loaded language, through the single text table.
#include <string>
#include <string_view>

// As LocalizationManager::GetLocalizedValue; while no table exists, as from an empty table.
std::string Localized(std::string_view key);
