#include "shell/localization/text_language.h"

#include <array>
#include <cctype>
#include <string>

namespace {

constexpr std::array<std::string_view, TextLanguage::Count> kFileNames = {
    "localizedtext_en.json", "localizedtext_de.json", "localizedtext_es.json",
    "localizedtext_it.json", "localizedtext_fr.json", "localizedtext_pt-BR.json",
    "localizedtext_ru.json", "localizedtext_tr.json", "localizedtext_fa.json"};

struct DeviceLanguage {
  std::string_view code;
  std::string_view name;
  int language;
};

// Device languages with texts of their own; everything else reads English.
constexpr std::array<DeviceLanguage, 7> kDeviceLanguages = {{
    {"de", "german", TextLanguage::German},
    {"es", "spanish", TextLanguage::Spanish},
    {"it", "italian", TextLanguage::Italian},
    {"fr", "french", TextLanguage::French},
    {"pt", "portuguese", TextLanguage::BrazilianPortuguese},
    {"ru", "russian", TextLanguage::Russian},
    {"tr", "turkish", TextLanguage::Turkish},
}};

// The leading letters of a locale ("pt" of "pt_BR.UTF-8"), lower-cased.
std::string PrimaryLanguage(std::string_view deviceLanguage) {
  std::string letters;
  for (char c : deviceLanguage) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return letters;
}

}  // namespace

std::string_view TextLanguage::FileName(int language) {
  if (language < 0 || language >= Count) language = English;
  return kFileNames[static_cast<std::size_t>(language)];
}

int TextLanguage::ForDeviceLanguage(std::string_view deviceLanguage) {
  const std::string primary = PrimaryLanguage(deviceLanguage);
  for (const DeviceLanguage& entry : kDeviceLanguages)
    if (primary == entry.code || primary == entry.name) return entry.language;
  return English;
}

int TextLanguage::AtStartUp(int storedLanguage, std::string_view deviceLanguage) {
  return storedLanguage == NotChosen ? ForDeviceLanguage(deviceLanguage) : storedLanguage;
}
