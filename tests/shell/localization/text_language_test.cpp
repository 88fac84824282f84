/*
 * Checks the rules that turn a language number into a file name, choose the language at start-up
 * and decide on right-to-left text. They are called as static functions, so no set-up is needed
 * and the order of the tests does not matter.
 */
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
  // The first nine rows fix the numbering that stored settings depend on. The rest try both sides
  // of the range and the extreme int values, which must not index outside the table.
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

struct StartUpCase {
  int stored;
  int device;  // the device language's text language
  const char* file;
};

TEST(TextLanguageTest, StoredChoiceWinsOverTheDevice) {
  // Only NotChosen hands over to the device. A stored 9 or -3 still counts as a choice, so the
  // result is English even on a German device.
  const StartUpCase cases[] = {
      {TextLanguage::NotChosen, TextLanguage::German, "localizedtext_de.json"},  // first start follows the device
      {TextLanguage::NotChosen, TextLanguage::English, "localizedtext_en.json"},
      {8, TextLanguage::German, "localizedtext_fa.json"},
      {0, TextLanguage::French, "localizedtext_en.json"},
      {5, TextLanguage::English, "localizedtext_pt-BR.json"},
      {9, TextLanguage::German, "localizedtext_en.json"},
      {-3, TextLanguage::German, "localizedtext_en.json"},
  };
  for (const StartUpCase& c : cases)
    EXPECT_EQ(TextLanguage::FileName(TextLanguage::AtStartUp(c.stored, c.device)), c.file)
        << "stored " << c.stored << ", device " << c.device;
}

TEST(TextLanguageTest, OnlyPersianIsRightToLeft) {
  // Starts one below the first language and includes Count, so both neighbours of the valid range
  // are tested too.
  for (int language = -1; language <= TextLanguage::Count; ++language) {
    const bool persian = language == TextLanguage::Persian;
    EXPECT_EQ(TextLanguage::IsRightToLeft(language), persian) << language;
    EXPECT_EQ(TextLanguage::UsesRightToLeft(language, false), persian) << language;
    // The second argument switches right-to-left off for a single text, so even Persian gives
    // false.
    EXPECT_FALSE(TextLanguage::UsesRightToLeft(language, true)) << language << " with the tag DontRTL";
  }
}

}  // namespace
