#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "shell/localization/text_language.h"

namespace {

struct FileCase {
  int language;
  const char* file;
};

TEST(TextLanguageTest, FileOfEveryNumber) {
  const FileCase cases[] = {
      {0, "localizedtext_en.json"},
      {1, "localizedtext_de.json"},
      {2, "localizedtext_es.json"},
      {3, "localizedtext_it.json"},
      {4, "localizedtext_fr.json"},
      {5, "localizedtext_pt-BR.json"},
      {6, "localizedtext_ru.json"},
      {7, "localizedtext_tr.json"},
      {8, "localizedtext_fa.json"},
      // Numbers without a language of their own read English.
      {9, "localizedtext_en.json"},
      {-1, "localizedtext_en.json"},
      {-3, "localizedtext_en.json"},
      {INT_MAX, "localizedtext_en.json"},
      {INT_MIN, "localizedtext_en.json"},
  };
  for (const FileCase& c : cases) EXPECT_EQ(TextLanguage::FileName(c.language), c.file) << "language " << c.language;
}

struct DeviceCase {
  const char* device;
  int language;
};

TEST(TextLanguageTest, DeviceLanguageChoosesTheTexts) {
  const DeviceCase cases[] = {
      {"de", TextLanguage::German},
      {"de_DE.UTF-8", TextLanguage::German},
      {"DE-at", TextLanguage::German},
      {"es_MX", TextLanguage::Spanish},
      {"it_IT@euro", TextLanguage::Italian},
      {"fr-CA", TextLanguage::French},
      {"pt_BR.UTF-8", TextLanguage::BrazilianPortuguese},
      {"pt_PT", TextLanguage::BrazilianPortuguese},
      {"ru_RU", TextLanguage::Russian},
      {"tr", TextLanguage::Turkish},
      {"German", TextLanguage::German},
      {"Portuguese", TextLanguage::BrazilianPortuguese},
      {"Turkish", TextLanguage::Turkish},
      // Every other language starts in English, Persian and Japanese included.
      {"fa_IR", TextLanguage::English},
      {"Persian", TextLanguage::English},
      {"ja_JP", TextLanguage::English},
      {"Japanese", TextLanguage::English},
      {"nl_NL", TextLanguage::English},
      {"en_US", TextLanguage::English},
      {"C", TextLanguage::English},
      {"POSIX", TextLanguage::English},
      {"", TextLanguage::English},
      {"_de", TextLanguage::English},
      {"deutsch", TextLanguage::English},
      {"Germany", TextLanguage::English},
  };
  for (const DeviceCase& c : cases)
    EXPECT_EQ(TextLanguage::ForDeviceLanguage(c.device), c.language) << "device language \"" << c.device << '"';
}

struct StartUpCase {
  int stored;
  const char* device;
  const char* file;
};

TEST(TextLanguageTest, StoredChoiceWinsOverTheDevice) {
  const StartUpCase cases[] = {
      {TextLanguage::NotChosen, "de_DE", "localizedtext_de.json"},  // first start follows the device
      {TextLanguage::NotChosen, "ja_JP", "localizedtext_en.json"},
      {TextLanguage::NotChosen, "fa_IR", "localizedtext_en.json"},
      {8, "de_DE", "localizedtext_fa.json"},
      {0, "fr_FR", "localizedtext_en.json"},
      {5, "en_US", "localizedtext_pt-BR.json"},
      {9, "de_DE", "localizedtext_en.json"},
      {-3, "de_DE", "localizedtext_en.json"},
  };
  for (const StartUpCase& c : cases)
    EXPECT_EQ(TextLanguage::FileName(TextLanguage::AtStartUp(c.stored, c.device)), c.file)
        << "stored " << c.stored << ", device " << c.device;
}

TEST(TextLanguageTest, OnlyPersianIsRightToLeft) {
  for (int language = -1; language <= TextLanguage::Count; ++language) {
    const bool persian = language == TextLanguage::Persian;
    EXPECT_EQ(TextLanguage::IsRightToLeft(language), persian) << language;
    EXPECT_EQ(TextLanguage::UsesRightToLeft(language, false), persian) << language;
    EXPECT_FALSE(TextLanguage::UsesRightToLeft(language, true)) << language << " with the tag DontRTL";
  }
}

}  // namespace
