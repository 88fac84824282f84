/*
 * Opens share mails through a ShareManager and takes apart the mailto link that reaches the
 * opener. The template follows the share code of the device language, so each case sets the
 * locale, starts the app and only then creates the managers. The other tests cover a template that
 * is absent and a mail service that is not there.
 */
#include "modules/sharing/share_manager.h"

#include <gtest/gtest.h>

#include "modules/sharing/share_language_manager.h"
#include "platform/device/url_escape.h"
#include "platform/runtime/scene_object.h"
#include "sharing_fixture.h"
#include "support/log_capture.h"

namespace {

class ShareManagerTest : public SharingApp {
 protected:
  // The language manager comes first because the share manager's template depends on its code. The
  // step lets both components start before a test uses them.
  ShareModule::ShareManager& manager() {
    app->runtime().createObject("ShareLanguageManager").addComponent<ShareModule::ShareLanguageManager>();
    auto& created = app->runtime().createObject("ShareManager").addComponent<ShareModule::ShareManager>();
    driver->step();
    return created;
  }
};

struct MailCase {
  const char* locale;
  const char* file;
  const char* subject;
};

TEST_F(ShareManagerTest, TheShareMailOfTheShareTextLanguageOpensAsOneMailtoLink) {
  const MailCase cases[] = {
      {"de_DE.UTF-8", "ShareMailTranslations/de_strings_share_mail.xml", "Backgammon: spiel eine Partie gegen mich"},
      {"sv_SE.UTF-8", "ShareMailTranslations/sv_strings_share_mail.xml", "Backgammon: spela ett parti mot mig"},
      {"ko_KR.UTF-8", "ShareMailTranslations/en_strings_share_mail.xml", "Backgammon: play a match against me"},
  };
  for (const MailCase& c : cases) {
    DeviceLanguage device(c.locale);
    startApp();
    ShareModule::ShareManager& share = manager();
    EXPECT_EQ(ShareModule::ShareManager::GetShareMailFileName(), c.file);
    LogCapture log;
    // The name holds &, ? and = on purpose: put into the link unescaped, it would end the body
    // early and add a part of its own.
    ASSERT_TRUE(share.OpenMailbox("Anna & Bob?cc=x", "Backgammon"));
    const std::string link = lastLink();
    ASSERT_TRUE(link.starts_with("mailto:?subject=")) << link;
    const std::size_t body = link.find("&body=");
    ASSERT_NE(body, std::string::npos) << link;
    // 16 is the length of "mailto:?subject=", and the 6 below is that of "&body=". Both parts are
    // cut out while still escaped, since unescaping the whole link first would bring back the & of
    // the name and blur where the body ends.
    EXPECT_EQ(platform::device::unescape(link.substr(16, body - 16), false), c.subject);
    const std::string text = platform::device::unescape(link.substr(body + 6), false);
    EXPECT_NE(text.find("Anna & Bob?cc=x"), std::string::npos) << text;
    EXPECT_NE(text.find("https://www.zelvogames.example/backgammon"), std::string::npos) << text;
    EXPECT_EQ(link.find('&', body + 1), std::string::npos) << "only the two parts: " << link;
    EXPECT_TRUE(log.contains("Open Mailbox"));
    TearDown();
  }
}

TEST_F(ShareManagerTest, AMissingTemplateOfTheCodeReadsTheEnglishOne) {
  startApp();
  ShareModule::ShareManager& share = manager();
  // No template exists for xx, so the English one is read and the call still succeeds. A path
  // leading out of the folder gets no such fallback and returns false.
  ASSERT_TRUE(share.OpenAndroidMailbox("ShareMailTranslations/xx_strings_share_mail.xml", "Backgammon", "Anna"));
  EXPECT_NE(platform::device::unescape(lastLink(), false).find("play a match against me"), std::string::npos);
  EXPECT_FALSE(share.OpenAndroidMailbox("../../etc/passwd", "Backgammon", "Anna"));
}

TEST_F(ShareManagerTest, WithoutThePluginObjectNothingOpens) {
  startApp();
  // The mail service is replaced by null before the manager is created, and OpenMailbox must then
  // report false instead of using it.
  app->runtime().provide<platform::device::ShareMailManager>(nullptr);
  ShareModule::ShareManager& share = manager();
  EXPECT_FALSE(share.OpenMailbox("Anna", "Backgammon"));
}

}  // namespace
