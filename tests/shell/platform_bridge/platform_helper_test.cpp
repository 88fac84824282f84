/*
 * Exercises the static PlatformHelper calls and the Android bridge in the started app: store name,
 * volume, version, mail and links. Each test starts the app and waits for the main menu before it
 * uses the instances. What opens outside the app is judged by the log lines it leaves.
 */
#include "shell/platform_bridge/platform_helper.h"

#include <gtest/gtest.h>

#include "shell/platform_bridge/android_platform_helper.h"
#include "support/log_capture.h"
#include "support/started_app.h"

namespace {

class PlatformHelperTest : public StartedApp {
 protected:
  void TearDown() override {
    // The hook is static and outlives the app. Left set, it would give a later test the zh-rCN
    // template where en is expected.
    PlatformHelper::countryCode = nullptr;
    StartedApp::TearDown();
  }
};

}  // namespace

TEST_F(PlatformHelperTest, OnThisPlatformTheStoreIsStoreAndWithoutAnAudioDeviceTheVolumeIsOff) {
  start();
  ASSERT_TRUE(reachMainMenu());
  ASSERT_NE(PlatformHelper::instance, nullptr);
  ASSERT_NE(AndroidPlatformHelper::plugin, nullptr);  // our plugin exists here
  EXPECT_EQ(PlatformHelper::GetStoreName(), "Store");
  // -1 stands for no readable volume and counts as switched off.
  EXPECT_EQ(PlatformHelper::GetPhoneVolume(), -1);
  EXPECT_FALSE(PlatformHelper::PhoneVolumeIsEnabled());
  EXPECT_FALSE(PlatformHelper::isAmazonVersion());
  EXPECT_EQ(PlatformHelper::GetAppVersion(), "1.0.0");
  EXPECT_EQ(PlatformHelper::GetPreviousStats("wins"), 0);
  // The volume is asked for at each call, so the new source counts at once, without a restart.
  app->platformPlugin().setVolume([] { return 40; });
  EXPECT_EQ(PlatformHelper::GetPhoneVolume(), 40);
  EXPECT_TRUE(PlatformHelper::PhoneVolumeIsEnabled());
}

TEST_F(PlatformHelperTest, TheMailTemplateFollowsTheShareLanguageCodeAndTheMailOpensThroughThePlugin) {
  start();
  ASSERT_TRUE(reachMainMenu());
  EXPECT_EQ(PlatformHelper::GetMailFileName(), "mail_lang/en_strings_mail.xml");
  PlatformHelper::countryCode = [] { return std::string("zh-rCN"); };
  EXPECT_EQ(PlatformHelper::GetMailFileName(), "mail_lang/zh-rCN_strings_mail.xml");
  // Capturing starts only here, so the lines found below come from OpenMailbox().
  LogCapture log;
  PlatformHelper::OpenMailbox();
  EXPECT_TRUE(log.contains("Name: mail_lang/zh-rCN_strings_mail.xml"));
  EXPECT_TRUE(log.contains("Open Mail: unknown , Backgammon , mail_lang/zh-rCN_strings_mail.xml"));
  EXPECT_FALSE(log.contains("not opened"));  // en's template stood in, the link was handed to the opener
}

TEST_F(PlatformHelperTest, TheConfiguredLinksAreHttpsAndASecondBridgeDestroysItself) {
  start();
  ASSERT_TRUE(reachMainMenu());
  AndroidPlatformHelper* bridge = AndroidPlatformHelper::instance;
  ASSERT_NE(bridge, nullptr);
  for (const std::string& link : {bridge->moreGamesGooglePlay, bridge->moreGamesAmazon, bridge->rateThisGame,
                                  bridge->makerSite, bridge->socialPage, bridge->coDeveloperSite})
    EXPECT_TRUE(link.starts_with("https://")) << link;
  EXPECT_NE(bridge->supportMail.find('@'), std::string::npos);
  LogCapture log;
  // Plain http is refused with a log line, in keeping with the https check on the configured
  // links.
  bridge->LoadSite("http://example.org");
  EXPECT_TRUE(log.contains("not allowed"));
  app->runtime().createObject("Second").addComponent<AndroidPlatformHelper>();
  // The second bridge gets a frame to remove itself; the static instance must still be the first
  // one afterwards.
  driver->step();
  EXPECT_EQ(AndroidPlatformHelper::instance, bridge);
}
