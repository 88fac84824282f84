#pragma once
// Language codes of hint messages: for a language name, for the device's
// language and for the game's text language, and the reading direction of a text.
#include <string>
#include <string_view>

namespace HintsManager {

// The code for a language name, any case ("GERMAN" "de", "PERSIAN" "fa"); every other name "en".
std::string LangCodeForName(std::string_view languageName);
// The code for the device's language (its name from the platform; unknown languages "en").
std::string DeviceLangCode();
// The name of one of the game's text languages (0 English ... 8 Persian; others English).
std::string GameTextLanguageName(int language);
// The name of the language the game's texts are shown in now.
std::string CurrentGameTextLanguageName();
// Whether a text starts in a right-to-left script (its first letter is Arabic or Hebrew).
bool IsRightToLeftText(std::string_view text);

}  // namespace HintsManager
