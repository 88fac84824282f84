/*
 * Maps language names to two-letter codes and decides whether a text reads right to left. A device
 * language name goes straight through the table, and a name the table lacks ends as "en". The
 * game's language is kept as a number in Prefs, so it is first turned into a name that
 * LangCodeForName can take.
 */
#include "modules/hints/hints_languages.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/device/device_info.h"
#include "platform/view/utf8.h"
#include "shell/localization/text_language.h"
#include "shell/settings/prefs.h"

namespace HintsManager {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kCodes = {{
    {"AFRIKAANS", "af"},
    {"ARABIC", "ar"},
    {"CHINESE", "zh"},
    {"CHINESESIMPLIFIED", "zh"},
    {"CHINESETRADITIONAL", "zh"},
    {"DUTCH", "nl"},
    {"ENGLISH", "en"},
    {"FRENCH", "fr"},
    {"GERMAN", "de"},
    {"HUNGARIAN", "hu"},
    {"ITALIAN", "it"},
    {"JAPANESE", "ja"},
    {"KOREAN", "ko"},
    {"POLISH", "pl"},
    {"PORTUGUESE", "pt"},
    {"ROMANIAN", "ro"},
    {"RUSSIAN", "ru"},
    {"SPANISH", "es"},
    {"SWEDISH", "sv"},
    {"TURKISH", "tr"},
    {"PERSIAN", "fa"},
    {"FARSI", "fa"},
}};

// In the order of the game's text language numbers.
constexpr std::array<std::string_view, TextLanguage::Count> kGameLanguageNames = {
    "ENGLISH", "GERMAN", "SPANISH", "ITALIAN", "FRENCH", "PORTUGUESE", "RUSSIAN", "TURKISH", "PERSIAN"};

bool IsRightToLeftPoint(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// A rough test: from U+00C0 on, everything counts except the symbol and punctuation blocks cut out
// here. isalpha gets only values below 0x80, as larger ones may lie outside the range it is
// defined for.
bool IsLetter(char32_t c) {
  if (c < 0x80) return std::isalpha(int(c)) != 0;
  return c >= 0x00C0 && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F);
}

}  // namespace

std::string LangCodeForName(std::string_view languageName) {
  std::string upper(languageName);
  // toupper is undefined for a negative char, which a byte of UTF-8 text can be.
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& [name, code] : kCodes)
    if (name == upper) return std::string(code);
  return "en";
}

std::string DeviceLangCode() { return LangCodeForName(platform::device::DeviceInfo::languageName()); }

std::string GameTextLanguageName(int language) {
  // Replaced before it is used as an index, so -1 reads as English.
  if (language < 0 || language >= TextLanguage::Count) language = TextLanguage::English;
  return std::string(kGameLanguageNames[std::size_t(language)]);
}

std::string CurrentGameTextLanguageName() { return GameTextLanguageName(Prefs::language); }

bool IsRightToLeftText(std::string_view text) {
  // Digits, spaces and punctuation decide nothing: "10%" before an Arabic word still gives true,
  // "OK" before it gives false.
  for (char32_t c : platform::utf8::decode(text)) {
    if (IsRightToLeftPoint(c)) return true;
    if (IsLetter(c)) return false;
  }
  return false;
}

}  // namespace HintsManager
