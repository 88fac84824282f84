/*
 * Checks how LocalizedText and LocalizedTextMesh fill the TextView on their object with the text
 * of a key, and which way that text runs. The fixture supplies a text table from inline JSON and a
 * bare runtime. A component looks its key up when it is added to an active object, LocalizedText
 * does so again when it starts, and TranslateTaggedTexts repeats it for tagged objects. The words
 * come from the table and the direction from Prefs::language, so a real change of language sets
 * both.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/localization/localization_manager.h"
#include "shell/settings/prefs.h"
#include "shell/texts/localized_text.h"
#include "support/log_capture.h"
#include "support/runtime_driver.h"

namespace {

// Both tables have the same keys, so the text on show tells which of them was used last.
constexpr const char* kEnglish = R"({"items": [
  {"key": "Settings_Title", "value": "Settings"},
  {"key": "Popup_OK", "value": "OK"}
]})";
constexpr const char* kPersian = R"({"items": [
  {"key": "Settings_Title", "value": "تنظیمات"},
  {"key": "Popup_OK", "value": "تأیید"}
]})";

class LocalizedTexts : public ::testing::Test {
 protected:
  LocalizedTexts() {
    // Held in an optional so that a test can take the table away halfway through.
    texts.emplace();
    texts->LoadLocalizedTextFromString(kEnglish, "en");
    texts->Register();
  }
  // The language is static and would otherwise carry over into the next test.
  ~LocalizedTexts() override { Prefs::language = 0; }

  // A text object with its component, made in one frame the way a scene makes it.
  template <class Component>
  platform::SceneObject& textObject(std::string name, std::string key, std::string_view tag = {}, bool active = true) {
    // The order counts: the tag, the active state and the TextView have to be there before the
    // component is added, because that is when it looks up its text and direction.
    platform::SceneObject& object = runtime.createObject(std::move(name));
    if (!tag.empty()) object.addTag(tag);
    object.setActive(active);
    object.addComponent<platform::TextView>("(scene text)");
    object.addComponent<Component>(std::move(key));
    return object;
  }
  static const platform::TextView& view(const platform::SceneObject& object) {
    return *object.getComponent<platform::TextView>();
  }
  // Texts already on show are not touched by this; they change at their start or by a
  // re-translation.
  void switchLanguage(int language, const char* file) {
    Prefs::language = language;
    texts->LoadLocalizedTextFromString(file, "file");
  }

  // Members are destroyed in reverse order, so the driver goes before the runtime it refers to,
  // and the objects go before the table they read from.
  std::optional<LocalizationManager> texts;
  platform::Runtime runtime;
  RuntimeDriver driver{runtime};
};

struct LookupCase {
  const char* key;
  const char* shown;
};

TEST_F(LocalizedTexts, BothComponentsShowTheTextOfTheirKey) {
  // An unknown key shows a message with its name, while an empty key shows nothing.
  const LookupCase cases[] = {
      {"Settings_Title", "Settings"}, {"Foo", "Localized text not found for key: Foo"}, {"", ""}};
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.key);
    platform::SceneObject& plain = textObject<LocalizedText>("Plain", c.key);
    platform::SceneObject& rich = textObject<LocalizedTextMesh>("Rich", c.key);
    // No frame has run yet, so the text must have been set when the component was added.
    EXPECT_EQ(view(plain).text(), c.shown);
    EXPECT_EQ(view(rich).text(), c.shown);
    EXPECT_TRUE(view(rich).style().richText);
  }
}

TEST_F(LocalizedTexts, LocalizedTextLooksUpAgainWhenItStarts) {
  platform::SceneObject& plain = textObject<LocalizedText>("Plain", "Settings_Title");
  switchLanguage(8, kPersian);  // between creation and start
  driver.step();
  // Without the second lookup the title would still be the English one from its creation.
  EXPECT_EQ(view(plain).text(), "تنظیمات");
  EXPECT_TRUE(view(plain).style().rightToLeft);
  EXPECT_FALSE(view(plain).style().richText);
}

struct DirectionCase {
  int language;
  bool dontRtl;
  bool rightToLeft;
};

TEST_F(LocalizedTexts, TextsRunRightToLeftInPersianUnlessTaggedDontRTL) {
  // Language 7 sits next to 8 and still runs left to right, so the check is for 8 itself and not
  // for high numbers.
  const DirectionCase cases[] = {{8, false, true}, {8, true, false}, {0, false, false}, {7, false, false}};
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << (c.dontRtl ? " DontRTL" : ""));
    // The table stays English here, which shows that the direction follows the language number and
    // not the letters.
    Prefs::language = c.language;
    platform::SceneObject& rich = textObject<LocalizedTextMesh>("Rich", "Popup_OK", c.dontRtl ? "DontRTL" : "");
    platform::SceneObject& plain = textObject<LocalizedText>("Plain", "Popup_OK", c.dontRtl ? "DontRTL" : "");
    EXPECT_EQ(view(rich).style().rightToLeft, c.rightToLeft);
    EXPECT_EQ(view(plain).style().rightToLeft, c.rightToLeft);
  }
}

TEST_F(LocalizedTexts, ReTranslationReachesEveryTaggedTextInactiveOnesIncluded) {
  switchLanguage(8, kPersian);
  platform::SceneObject& shown = textObject<LocalizedTextMesh>("Shown", "Settings_Title", kTranslateTag);
  platform::SceneObject& hidden = textObject<LocalizedTextMesh>("Hidden", "Popup_OK", kTranslateTag, false);
  platform::SceneObject& untagged = textObject<LocalizedTextMesh>("Untagged", "Popup_OK");
  driver.step();
  EXPECT_EQ(view(shown).text(), "تنظیمات");
  EXPECT_TRUE(view(shown).style().rightToLeft);
  EXPECT_EQ(view(hidden).text(), "(scene text)");  // not awake yet

  switchLanguage(0, kEnglish);
  // Has to find inactive objects too: the hidden one has not looked up its text so far and gets it
  // here for the first time.
  TranslateTaggedTexts(runtime);
  EXPECT_EQ(view(shown).text(), "Settings");
  EXPECT_FALSE(view(shown).style().rightToLeft);
  EXPECT_EQ(view(hidden).text(), "OK");
  EXPECT_EQ(view(untagged).text(), "تأیید");  // the main menu refreshes tagged texts only
}

TEST_F(LocalizedTexts, FaultsAreLoggedAndLeaveTheTextAsItIs) {
  LogCapture log;
  platform::SceneObject& bare = runtime.createObject("Bare");
  // The object has no TextView, so adding the component can only log the key.
  bare.addComponent<LocalizedTextMesh>("Popup_OK");
  EXPECT_TRUE(log.contains("No text component found for key: Popup_OK"));

  // Destroys the table, so the next component finds none. It logs the key and leaves the text of
  // the scene in place.
  texts.reset();  // no text table
  platform::SceneObject& early = textObject<LocalizedText>("Early", "Popup_OK");
  EXPECT_TRUE(log.contains("Text nicht gefunden: Popup_OK"));
  EXPECT_EQ(view(early).text(), "(scene text)");
}

}  // namespace
