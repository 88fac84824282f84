/*
 * Maps a language, given either as a device language name or as the game's own number, to the
 * two-letter code the texts are looked up by. Both functions are stateless lookups in a constant
 * table and answer "en" when the input has no entry, so callers have no failure to handle.
 */
#include "modules/crosspromo/ridazuro_language_manager.h"

#include <utility>

namespace RidAzuroModule::Utils {

std::string RidAzuroLanguageManager::GetLanguageAbbr(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {{"Afrikaans", "af"},
                                                                             {"Arabic", "ar"},
                                                                             {"Chinese", "zh"},
                                                                             {"ChineseSimplified", "zh"},
                                                                             {"ChineseTraditional", "zh"},
                                                                             {"Dutch", "nl"},
                                                                             {"English", "en"},
                                                                             {"French", "fr"},
                                                                             {"German", "de"},
                                                                             {"Hungarian", "hu"},
                                                                             {"Italian", "it"},
                                                                             {"Japanese", "ja"},
                                                                             {"Korean", "ko"},
                                                                             {"Polish", "pl"},
                                                                             {"Portuguese", "pt"},
                                                                             {"Romanian", "ro"},
                                                                             {"Russian", "ru"},
                                                                             {"Spanish", "es"},
                                                                             {"Swedish", "sv"},
                                                                             {"Turkish", "tr"}};
  // The match is exact and case-sensitive, walking the table from the top: "ChineseTraditional"
  // gives "zh" like the other two Chinese names, while "german" finds nothing and falls through.
  for (const auto& [language, code] : kCodes)
    if (language == name) return std::string(code);
  return "en";
}

std::string RidAzuroLanguageManager::GameTextLanguageCode(int language) {
  // The position in the list is the language number, so a new code belongs at the end, and the
  // bound of 9 below has to grow with it.
  static constexpr const char* kCodes[] = {"en", "de", "es", "it", "fr", "pt", "ru", "tr", "fa"};
  // The range test runs before the array is touched: 5 gives "pt", while -1 and 9 never index it.
  return language >= 0 && language < 9 ? kCodes[language] : "en";
}

}  // namespace RidAzuroModule::Utils
