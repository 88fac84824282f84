#pragma once
// The packaged language files: one JSON object whose member "items" is an array of
// {"key": ..., "value": ...} objects.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LocalizationItem {
  std::string key;
  std::string value;
};

struct LocalizationData {
  std::vector<LocalizationItem> items;  // in file order, repeated keys included
};

// Reads a language file's text. Returns nothing when the text is not JSON (or not UTF-8) or has no
// "items" array; an item that is not an object with a non-empty string "key" and a string "value"
// is left out. Every such fault adds a line to problems.
std::optional<LocalizationData> ParseLocalizationData(std::string_view fileText, std::vector<std::string>& problems);
