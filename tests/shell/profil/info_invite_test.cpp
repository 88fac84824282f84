// The about screen's version lines, links and feedback, and the invite
// screen's share operations and copied link.
#include "shell/profil/info.h"
#include "shell/profil/invite.h"
#include "shell/profil/versions_file.h"

#include <gtest/gtest.h>

#include "platform/device/clipboard.h"
#include "profile_fixture.h"
#include "shell/popups/popup_alert.h"
#include "shell/texts/localized.h"
#include "support/log_capture.h"

namespace {

TEST(VersionsFile, ReadsTheEngineVersionAndTheBuildDateFromTwoLines) {
  const VersionsFile file = VersionsFile::Parse("2.4.1\r\n2026-12-29\n");
  EXPECT_EQ(file.engineVersion, "2.4.1");
  EXPECT_EQ(file.buildDate, "2026-12-29");
  const VersionsFile empty = VersionsFile::Parse("");
  EXPECT_EQ(empty.engineVersion, "");
  EXPECT_EQ(empty.buildDate, "");
}

TEST_F(ProfileScreens, TheAboutScreenShowsTheVersionsTheBuildWrote) {
  LogCapture log;
  startWithStandIns();
  pressAll({mainmenu_layout::kProfile, "Profil_UI/Panel/btn_about"});
  ASSERT_TRUE(loaded(scenes::Info));
  const std::string first = text("Info_UI/Panel/Versions/txttechnics1");
  EXPECT_EQ(first.rfind("Backgammon_v: " + app->device().appVersion() + " , 20", 0), 0u) << first;
  EXPECT_EQ(text("Info_UI/Panel/Versions/txttechnics2"), "Simulation_v: 1.0.0");
  EXPECT_EQ(text("Info_UI/Panel/Versions/txttechnics3"), "");
  EXPECT_EQ(text("Info_UI/Panel/Versions/txttechnics4"), "Orvex_v: ");  // the kit is on, its version not yet known
  EXPECT_TRUE(log.contains("Build_date: 20"));
  EXPECT_TRUE(log.contains("OrvexBinding.GetVersion"));
}

TEST_F(ProfileScreens, EveryAboutButtonLogsAndActs) {
  const std::pair<const char*, const char*> buttons[] = {
      {"btn_site", "Link pressed"},          {"btn_facebook", "FB-Link pressed"},
      {"btn_imprint", "Impressum pressed"},  {"btn_terms", "AGB-Link pressed"},
      {"btn_privacy", "Daten-Link pressed"}, {"btn_feedback", "Feedback"}};
  startWithStandIns();
  pressAll({mainmenu_layout::kProfile, "Profil_UI/Panel/btn_about"});
  for (auto [button, line] : buttons) {
    SCOPED_TRACE(button);
    LogCapture log;
    pressAll({std::string("Info_UI/Panel/") + button});
    EXPECT_TRUE(log.contains(line));
    EXPECT_FALSE(log.contains("URL not opened"));  // every configured link is an https page
    EXPECT_TRUE(loaded(scenes::Info));
  }
  LogCapture log;
  pressAll({"Info_UI/Panel/btn_rate"});
  EXPECT_FALSE(log.contains("URL not opened"));
}

TEST_F(ProfileScreens, TheInviteScreenSharesThroughTheShareServiceAndCopiesTheLink) {
  LogCapture log;
  startWithStandIns();
  pressAll({mainmenu_layout::kInvite});
  ASSERT_TRUE(loaded(scenes::Invite));
  EXPECT_TRUE(world().in_profilscreen);
  pressAll({"Invite_UI/Panel/btn_mail", "Invite_UI/Panel/btn_twitter", "Invite_UI/Panel/btn_whatsapp"});
  for (const char* call : {"SocialScript.SendInviteMailPreFilled", "SocialScript.SendTwitterMessagePreFilled",
                           "SocialScript.SendWhatsAppMessagePreFilled"})
    EXPECT_TRUE(log.contains(call)) << call;
  pressAll({"Invite_UI/Panel/btn_copy"});
  EXPECT_EQ(app->clipboard().text(), "https://www.bg-tavla.example/play");
  ASSERT_TRUE(driver->loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10));
  EXPECT_EQ(text("PopupAlert_UI/Panel/txt"), Localized("Invite_LinkCopied"));
}

TEST_F(ProfileScreens, AMissingMessengerAppShowsTheNoAppAlert) {
  startWithStandIns();
  pressAll({mainmenu_layout::kInvite});
  Invite* invite = app->runtime().findFirst<Invite>();
  ASSERT_NE(invite, nullptr);
  invite->del();
  ASSERT_TRUE(driver->loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10));
  EXPECT_EQ(text("PopupAlert_UI/Panel/txt"), Localized("No_app"));
  EXPECT_EQ(text("PopupAlert_UI/Panel/headline"), Localized("Sorry"));
}

}  // namespace
