/*
 * Checks the three lookups that turn a device language name into a game text number, a share code
 * and a social code.
 */
#include "modules/sharing/texts/share_languages.h"

#include <gtest/gtest.h>

namespace {

struct LanguageCase {
  const char* language;
  int gameText;
  const char* shareCode;
  const char* socialCode;
};

// Each lookup falls back to English on its own: Swedish has share texts but no social ones, Korean
// the reverse. The three Chinese names share one code. Names match with their exact case, so
// "german" is treated as unknown and gives 0, "en" and "en". A new language needs a row with all
// three results.
TEST(ShareLanguages, EachLanguageHasItsGameTextsShareCodeAndSocialCode) {
  const LanguageCase cases[] = {
      {"English", 0, "en", "en"},
      {"German", 1, "de", "de"},
      {"Spanish", 2, "es", "es"},
      {"Italian", 3, "it", "it"},
      {"French", 4, "fr", "fr"},
      {"Portuguese", 5, "pt", "pt"},
      {"Russian", 6, "ru", "ru"},
      {"Turkish", 7, "tr", "tr"},
      {"Dutch", 0, "nl", "nl"},
      {"Japanese", 0, "ja", "ja"},
      {"Polish", 0, "pl", "pl"},
      {"Swedish", 0, "sv", "en"},
      {"Hungarian", 0, "hu", "en"},
      {"Korean", 0, "en", "ko"},
      {"Thai", 0, "en", "th"},
      {"Indonesian", 0, "en", "id"},
      {"Chinese", 0, "zh-rCN", "zh-rCN"},
      {"ChineseSimplified", 0, "zh-rCN", "zh-rCN"},
      {"ChineseTraditional", 0, "zh-rCN", "zh-rCN"},
      {"Romanian", 0, "en", "en"},
      {"Persian", 0, "en", "en"},
      {"Unknown", 0, "en", "en"},
      {"", 0, "en", "en"},
      {"german", 0, "en", "en"},
  };
  for (const LanguageCase& c : cases) {
    EXPECT_EQ(ShareModule::GameTextLanguageFor(c.language), c.gameText) << c.language;
    EXPECT_EQ(ShareModule::ShareCodeFor(c.language), c.shareCode) << c.language;
    EXPECT_EQ(ShareModule::SocialCodeFor(c.language), c.socialCode) << c.language;
  }
}

}  // namespace
