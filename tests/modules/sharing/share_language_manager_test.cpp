/*
 * Starts the app under a chosen device language, wakes a ShareLanguageManager and checks which
 * code, game text number and share texts result. Further tests cover its registration, its lookups
 * and the entries it adds from parsed documents. The last one runs the whole first start of the
 * game, where the same choice decides the game texts, the stored setting and the feedback mail
 * template. In each test the device language is set before the app starts, and tests that loop
 * close the app before the next round.
 */
#include "modules/sharing/share_language_manager.h"

#include <gtest/gtest.h>

#include "platform/runtime/scene_object.h"
#include "platform/view/controls.h"
#include "sharing_fixture.h"
#include "shell/platform_bridge/platform_helper.h"
#include "shell/settings/prefs.h"
#include "support/log_capture.h"
#include "support/started_app.h"

namespace {

using ShareModule::ShareLanguageManager;
using Languages = ShareLanguageManager::ShareGameLanguages;

class ShareLanguageManagerTest : public SharingApp {
 protected:
  // A manager woken with the given language and reader.
  ShareLanguageManager& manager(Languages language = Languages::AUTO, bool light = true) {
    platform::SceneObject& holder = app->runtime().createObject("ShareLanguageManager");
    // With the holder inactive, adding the component does not wake it yet. Language and reader are
    // set in between, and activating the holder then wakes the manager with them; otherwise it
    // would wake with its defaults.
    holder.setActive(false);
    auto& created = holder.addComponent<ShareLanguageManager>();
    created.gameLanguage = language;
    created.isEnabledLightXml = light;
    holder.setActive(true);
    return created;
  }
};

// The game text number and the share code are separate results. Dutch has share texts of its own
// under "nl" but plays with game texts 0, the English ones.
struct DeviceCase {
  const char* locale;
  Languages language;
  int gameText;
  const char* code;
  const char* title;  // the share title as packaged for the code
};

// A chosen language changes the share code but not the game text number, which follows the device:
// fr_FR with HUNGARIAN gives code "hu" and still number 4, French. Titles come back with
// @Gametitle in place, since the lookup fills in no names.
TEST_F(ShareLanguageManagerTest, TheDeviceOrTheChosenLanguageGivesTheCodeAndTheTexts) {
  const DeviceCase cases[] = {
      {"nl_NL.UTF-8", Languages::AUTO, 0, "nl", "Ik heb net @Gametitle van Zelvo Games ontdekt!"},
      {"ko_KR.UTF-8", Languages::AUTO, 0, "en", "I\u2019ve just discovered @Gametitle by Zelvo Games!"},
      {"de_DE.UTF-8", Languages::AUTO, 1, "de", "Ich habe gerade @Gametitle von Zelvo Games entdeckt!"},
      {"en_US.UTF-8", Languages::CHINESE, 0, "zh-rCN", "我刚发现了Zelvo Games的@Gametitle！"},
      {"zh_TW.UTF-8", Languages::AUTO, 0, "zh-rCN", "我刚发现了Zelvo Games的@Gametitle！"},
      {"de_DE.UTF-8", Languages::SWEDISH, 1, "sv", "Jag har precis upptäckt @Gametitle från Zelvo Games!"},
      {"fr_FR.UTF-8", Languages::HUNGARIAN, 4, "hu", "Most fedeztem fel a Zelvo Games @Gametitle játékát!"},
  };
  for (bool light : {true, false}) {
    for (const DeviceCase& c : cases) {
      DeviceLanguage device(c.locale);
      startApp();
      ShareLanguageManager& texts = manager(c.language, light);
      EXPECT_EQ(texts.GetCountryCodeID(), c.gameText) << c.locale;
      EXPECT_EQ(texts.GetCountryCode(), c.code) << c.locale;
      EXPECT_EQ(texts.GetFBShareFileName(), std::string(c.code) + "_fb_share") << c.locale;
      EXPECT_EQ(texts.GetLangString("fb_share_title_paragraph"), c.title) << c.locale << " light " << light;
      // The app is started anew for each case, so it is closed by hand here. GoogleTest calls
      // TearDown once more after the test, so it must cope with being called twice in a row.
      TearDown();
    }
  }
}

TEST_F(ShareLanguageManagerTest, TheFirstManagerStaysRegisteredAndAnswersTheDeviceLanguage) {
  DeviceLanguage device("it_IT.UTF-8");
  startApp();
  ShareLanguageManager& first = manager();
  // The manager registers in two places, its own Instance and the DeviceTextLanguage that other
  // modules ask. Both must name the same object and, as checked at the end, both must be cleared
  // when it goes.
  EXPECT_EQ(ShareLanguageManager::Instance(), &first);
  EXPECT_EQ(DeviceTextLanguage::Registered(), &first);
  LogCapture log;
  EXPECT_EQ(DeviceTextLanguage::Registered()->GetCountryCodeID(), 3);
  EXPECT_TRUE(log.contains("GetCountryCodeID: Italian"));
  // A later manager gives way to the first and is removed during the next step. Only a weak
  // pointer is kept, because a reference would dangle after that.
  const auto second = manager(Languages::GERMAN).weakSelf();
  driver->step();
  EXPECT_TRUE(second.expired());
  EXPECT_EQ(ShareLanguageManager::Instance(), &first);
  first.object().destroy();
  driver->step();
  EXPECT_EQ(ShareLanguageManager::Instance(), nullptr);
  EXPECT_EQ(DeviceTextLanguage::Registered(), nullptr);
}

TEST_F(ShareLanguageManagerTest, LookupsAndLabelsReportWhatIsMissing) {
  DeviceLanguage device("en_US.UTF-8");
  startApp();
  ShareLanguageManager& texts = manager();
  LogCapture log;
  EXPECT_EQ(texts.GetLangString("nope"), "");
  EXPECT_EQ(texts.GetLangStringWithDefault("nope", "fallback"), "fallback");
  platform::TextView label;
  // A missing key and a missing label both give false, even where the key exists. The variant with
  // a default returns true for a missing key, as it still has a text to write, but a null label
  // fails there too.
  EXPECT_FALSE(texts.TranslateText(&label, "nope"));
  EXPECT_FALSE(texts.TranslateText(nullptr, "fb_abbr"));
  EXPECT_FALSE(texts.TranslateTextWithDefault(nullptr, "fb_abbr", "x"));
  EXPECT_TRUE(texts.TranslateTextWithDefault(&label, "nope", "given"));
  EXPECT_EQ(label.text(), "given");
  EXPECT_TRUE(texts.TranslateText(&label, "fb_abbr"));
  EXPECT_EQ(label.text(), "FB");
  EXPECT_TRUE(log.contains("GetLangString method failed for key: nope. Empty string is used"));
  EXPECT_TRUE(log.contains("TranslateText method failed for key: nope"));
}

TEST_F(ShareLanguageManagerTest, AParsedDocumentAddsItsEntriesWithEitherReader) {
  DeviceLanguage device("en_US.UTF-8");
  startApp();
  ShareLanguageManager& texts = manager();
  // In the raw string the backslashes belong to the document. Entries carry escaped quotes, and
  // the stored text must have lost the backslash: \" becomes " and, with the light reader below,
  // \' becomes '.
  const auto document =
      platform::xml::parse(R"(<r><string name="extra">say \"hi\"</string></r>)", platform::xml::Reader::Standard);
  ASSERT_TRUE(document);
  texts.InitWithStandardXml(*document);
  EXPECT_EQ(texts.GetLangString("extra"), "say \"hi\"");
  // The element is called x on purpose: the light reader goes by the name attribute and does not
  // insist on a string element.
  const auto light = platform::xml::parse(R"(<r><x name="other">it\'s</x></r>)", platform::xml::Reader::Lightweight);
  ASSERT_TRUE(light);
  texts.InitWithLightXml(*light);
  EXPECT_EQ(texts.GetLangString("other"), "it's");
}

struct FirstStartCase {
  const char* locale;
  int language;
  const char* file;
  const char* feedbackMail;  // the platform bridge's mail template, by the share-text code
};

class FirstStart : public StartedApp {};

// Japanese shows the two choices parting: game texts 0 from the English file, but the ja mail
// template. Korean has neither and gets English for both.
TEST_F(FirstStart, TheDeviceLanguageChoosesTheGameTextsThroughTheShareTextManager) {
  const FirstStartCase cases[] = {
      {"nl_NL.UTF-8", 0, "localizedtext_en.json", "mail_lang/nl_strings_mail.xml"},
      {"ja_JP.UTF-8", 0, "localizedtext_en.json", "mail_lang/ja_strings_mail.xml"},
      {"de_DE.UTF-8", 1, "localizedtext_de.json", "mail_lang/de_strings_mail.xml"},
      {"pt_BR.UTF-8", 5, "localizedtext_pt-BR.json", "mail_lang/pt_strings_mail.xml"},
      {"ko_KR.UTF-8", 0, "localizedtext_en.json", "mail_lang/en_strings_mail.xml"},
  };
  for (const FirstStartCase& c : cases) {
    DeviceLanguage device(c.locale);
    // Capturing begins before the start, because the line naming the loaded text file is written
    // while the app comes up.
    LogCapture log;
    start();
    ASSERT_TRUE(reachMainMenu()) << c.locale;
    EXPECT_TRUE(log.contains(std::string("Lade: ") + c.file)) << c.locale;
    EXPECT_EQ(Prefs::language, c.language) << c.locale;
    // The default of -1 tells a setting that was never saved from a saved 0, which is English.
    EXPECT_EQ(app->store().getInt("prevs_language", -1), c.language) << c.locale;
    EXPECT_EQ(PlatformHelper::GetMailFileName(), c.feedbackMail) << c.locale;
    TearDown();
    // The data folder is emptied once the app is closed, so that the next round is a first start
    // again. A language left in the store would otherwise be used in place of the device's.
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
  }
}

}  // namespace
