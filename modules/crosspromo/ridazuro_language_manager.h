#pragma once
// The two-letter codes the cross-promotion texts are read in: the device's
// language (the module's own list) and the game's text language.
#include <string>
#include <string_view>

namespace RidAzuroModule::Utils {

class RidAzuroLanguageManager {
 public:
  // The code of a device language name ("German" -> "de"); "en" for every language not in the list.
  static std::string GetLanguageAbbr(std::string_view deviceLanguageName);
  // The code of the game's text language number (0 English ... 8 Persian "fa"); "en" outside 0..8.
  static std::string GameTextLanguageCode(int language);
};

}  // namespace RidAzuroModule::Utils
