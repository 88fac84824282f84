// The about screen's version lines, links and feedback, and the invite
// screen's share operations and copied link.
#include "shell/profil/info.h"
#include "shell/profil/invite.h"
#include "shell/profil/versions_file.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/device/clipboard.h"
#include "platform/device/url_opener.h"
#include "profile_fixture.h"
#include "shell/popups/popup_alert.h"
#include "shell/texts/localized.h"
#include "support/log_capture.h"
#include "support/recording_opener.h"
#include "support/temp_folder.h"

namespace {

// The first line ends in \r\n and the second in \n, and neither may leave a mark in its field:
// "2.4.1\r\n" must give exactly "2.4.1". Empty input gives two empty fields rather than a failure.
TEST(VersionsFile, ReadsTheEngineVersionAndTheBuildDateFromTwoLines) {
  const VersionsFile file = VersionsFile::Parse("2.4.1\r\n2026-12-29\n");
  EXPECT_EQ(file.engineVersion, "2.4.1");
  EXPECT_EQ(file.buildDate, "2026-12-29");
  const VersionsFile empty = VersionsFile::Parse("");
  EXPECT_EQ(empty.engineVersion, "");
  EXPECT_EQ(empty.buildDate, "");
}

TEST_F(ProfileScreens, TheAboutScreenShowsTheVersionsTheBuildWrote) {
  // The capture stands before the start, so the two log lines count whether they come during the
  // start or when the screen opens.
  LogCapture log;
  startWithStandIns();
  pressAll({mainmenu_layout::kProfile, "Profil_UI/Panel/btn_about"});
  ASSERT_TRUE(loaded(scenes::Info));
  const std::string first = text("Info_UI/Panel/Versions/txttechnics1");
  // rfind with position 0 can match only at the very beginning, so a result of 0 means the text
  // starts with this prefix. Of the date just the leading "20" is compared, since the rest depends
  // on the build.
  EXPECT_EQ(first.rfind("Backgammon_v: " + app->device().appVersion() + " , 20", 0), 0u) << first;
  EXPECT_EQ(text("Info_UI/Panel/Versions/txttechnics2"), "Simulation_v: 1.0.0");
  EXPECT_EQ(text("Info_UI/Panel/Versions/txttechnics3"), "");
  EXPECT_EQ(text("Info_UI/Panel/Versions/txttechnics4"), "Orvex_v: ");  // the kit is on, its version not yet known
  EXPECT_TRUE(log.contains("Build_date: 20"));
  EXPECT_TRUE(log.contains("OrvexBinding.GetVersion"));
}

TEST_F(ProfileScreens, EveryAboutButtonLogsAndActs) {
  const std::pair<const char*, const char*> buttons[] = {
      {"btn_site", "Link pressed"},      {"btn_facebook", "FB-Link pressed"},   {"btn_imprint", "Impressum pressed"},
      {"btn_terms", "AGB-Link pressed"}, {"btn_privacy", "Daten-Link pressed"}, {"btn_feedback", "Feedback"}};
  startWithStandIns();
  pressAll({mainmenu_layout::kProfile, "Profil_UI/Panel/btn_about"});
  for (auto [button, line] : buttons) {
    SCOPED_TRACE(button);
    // A fresh capture for each button, so that a line logged by an earlier press cannot satisfy
    // this one.
    LogCapture log;
    pressAll({std::string("Info_UI/Panel/") + button});
    EXPECT_TRUE(log.contains(line));
    EXPECT_FALSE(log.contains("URL not opened"));  // every configured link is an https page
    EXPECT_TRUE(loaded(scenes::Info));
  }
  // The rate button stands outside the table because no log line of its own is expected, just that
  // no address was refused.
  LogCapture log;
  pressAll({"Info_UI/Panel/btn_rate"});
  EXPECT_FALSE(log.contains("URL not opened"));
}

// The invite screen with the app's URL opener replaced by the test's.
struct InviteScreen : ProfileScreens {
  // With null the runtime is given no opener at all. A failed ASSERT ends this helper alone; the
  // calling test runs on.
  void openInvite(platform::device::UrlOpener* with) {
    startWithStandIns(false, [with](platform::App& a) { a.runtime().provide<platform::device::UrlOpener>(with); });
    pressAll({mainmenu_layout::kInvite});
    ASSERT_TRUE(loaded(scenes::Invite));
  }
  // Waits for the alert up to the loop's limit and answers false if none comes, so the texts are
  // read only once an alert exists. Both the text and the headline must match.
  bool noAppAlertShown() {
    if (!driver->loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10)) return false;
    return text("PopupAlert_UI/Panel/txt") == Localized("No_app") &&
           text("PopupAlert_UI/Panel/headline") == Localized("Sorry");
  }
  TempFolder openerFolder;
  // Optional, so that each test can build it with its own path and emplace can replace it in each
  // round of a loop.
  std::optional<platform::device::UrlOpener> opener;
};

struct InviteButton {
  const char* button;
  const char* address;  // how the link it hands on begins
};

const InviteButton kInviteButtons[] = {
    {"Invite_UI/Panel/btn_mail", "mailto:?subject=Play%20Backgammon%20with%20me"},
    {"Invite_UI/Panel/btn_twitter", "https://twitter.com/intent/tweet?text="},
    {"Invite_UI/Panel/btn_whatsapp", "whatsapp://send?text="},
};

TEST_F(InviteScreen, EachShareButtonHandsItsFilledInvitationToTheOpener) {
  WriteRecordingOpener(openerFolder);
  opener.emplace((openerFolder / "opener").string());
  openInvite(&*opener);
  EXPECT_TRUE(world().in_profilscreen);
  // Pressed in table order. The comparison below pairs link i with button i, so the recorded order
  // matters.
  for (const InviteButton& b : kInviteButtons) pressAll({b.button});
  const std::vector<std::string> links = OpenedLinks(openerFolder, std::size(kInviteButtons));
  // Fatal on purpose: the loop runs over the links but also indexes the table, so a different
  // count would pair them wrongly or read past its end.
  ASSERT_EQ(links.size(), std::size(kInviteButtons));
  for (std::size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(kInviteButtons[i].button);
    EXPECT_TRUE(links[i].starts_with(kInviteButtons[i].address)) << links[i];
    EXPECT_NE(links[i].find("Backgammon"), std::string::npos) << links[i];  // the title token filled
    EXPECT_EQ(links[i].find("@"), std::string::npos) << links[i];           // no token left
    // %40 is the percent-encoded form of @, so a token left unfilled is found whether or not the
    // link was encoded.
    EXPECT_EQ(links[i].find("%40"), std::string::npos) << links[i];
  }
}

TEST_F(InviteScreen, ALinkThatCannotBeHandedOnShowsTheNoAppAlertOnEveryButton) {
  for (const InviteButton& b : kInviteButtons) {
    for (bool withOpener : {false, true}) {
      SCOPED_TRACE(std::string(b.button) + (withOpener ? " refusing opener" : " no opener"));
      // Built in both rounds, but handed to the app only when withOpener is true.
      opener.emplace("/nonexistent/opener");
      openInvite(withOpener ? &*opener : nullptr);
      pressAll({b.button});
      EXPECT_TRUE(noAppAlertShown());
      // Three buttons with two cases each make six starts in one test, so each round is ended by
      // hand before the next. gtest calls TearDown once more after the body, so it has to bear a
      // repeated call.
      TearDown();
    }
  }
}

TEST_F(InviteScreen, CopyLinkPutsTheShareLinkOnTheClipboard) {
  // Copying must work without an opener, since the link goes to the clipboard and is not opened.
  openInvite(nullptr);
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
  // Called directly instead of through a button; it must end in the same alert as a link that
  // cannot be handed on.
  invite->del();
  ASSERT_TRUE(driver->loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10));
  EXPECT_EQ(text("PopupAlert_UI/Panel/txt"), Localized("No_app"));
  EXPECT_EQ(text("PopupAlert_UI/Panel/headline"), Localized("Sorry"));
}

}  // namespace
