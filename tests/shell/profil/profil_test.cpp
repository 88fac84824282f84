// The profile hub, the settings screen, the manual, the about and invite
// screens in the started app: every button reaches its screen, and back (the
// button and the device's back key) returns where the screen was opened from;
// an accepted invitation closes each and shows the menu; the hub's alerts.
#include "shell/profil/profil.h"

#include <gtest/gtest.h>

#include "profile_fixture.h"
#include "shell/popups/popup_alert.h"
#include "shell/texts/localized.h"
#include "support/log_capture.h"

namespace {

using namespace mainmenu_layout;

constexpr const char* kHub = "Profil_UI/Panel/";
// expectReturned compares this by pointer, not by content, so a row must name this constant;
// another empty literal need not have the same address.
constexpr const char* kMenuShown = "";  // back ends on the bare main menu

// One way through the menus: the buttons to press, the scene they end on and where back leads. The
// tests below run on each row, and a null field leaves out the part it belongs to.
struct Route {
  friend void PrintTo(const Route& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<std::string> buttons;  // from the main menu
  const char* opens;                 // the scene the last button opens
  // When null, the button test ends after checking that the screen opened.
  const char* backButton;            // the screen's own back button, or none
  // When null, the back key test is skipped. It must not be null in a row that has a back button,
  // since expectReturned would then look for a scene without a name.
  const char* returnsTo;             // the scene shown after back, or kMenuShown
};

// The way back depends on the way in: the manual opened from the settings returns to the settings,
// but the hub opened from the settings returns to the menu. The account row has no back button but
// does have a return, so just the back key test covers its way back.
const Route kRoutes[] = {
    {"settings from the menu", {kSettings}, scenes::Settings, "Settings_UI/Panel/btn_back", kMenuShown},
    {"settings from the hub",
     {kProfile, std::string(kHub) + "btn_settings"},
     scenes::Settings,
     "Settings_UI/Panel/btn_back",
     scenes::Profil},
    {"manual from the menu", {kManual}, scenes::Manual, "Manual_UI/Panel/btn_back", kMenuShown},
    {"manual from the hub",
     {kProfile, std::string(kHub) + "btn_manual"},
     scenes::Manual,
     "Manual_UI/Panel/btn_back",
     scenes::Profil},
    {"manual from the settings",
     {kSettings, "Settings_UI/Panel/btn_manual"},
     scenes::Manual,
     "Manual_UI/Panel/btn_back",
     scenes::Settings},
    {"hub from the settings",
     {kSettings, "Settings_UI/Panel/btn_profil"},
     scenes::Profil,
     "Profil_UI/Panel/btn_back",
     kMenuShown},
    {"hub from the menu", {kProfile}, scenes::Profil, "Profil_UI/Panel/btn_back", kMenuShown},
    {"about from the hub",
     {kProfile, std::string(kHub) + "btn_about"},
     scenes::Info,
     "Info_UI/Panel/btn_back",
     scenes::Profil},
    {"statistics from the hub",
     {kProfile, std::string(kHub) + "btn_statistics"},
     scenes::Statistic,
     "Statistic_UI/Panel/btnBack",
     scenes::Profil},
    {"invite from the menu", {kInvite}, scenes::Invite, "Invite_UI/Panel/btn_back", kMenuShown},
    {"account from the hub",
     {kProfile, std::string(kHub) + "btn_account"},
     scenes::PlayerProfile,
     nullptr,
     scenes::Profil},
    {"friends from the hub", {kProfile, std::string(kHub) + "btn_friends"}, scenes::Friends, nullptr, nullptr},
    {"leaderboard from the hub",
     {kProfile, std::string(kHub) + "btn_leaderboard"},
     scenes::Highscore,
     nullptr,
     nullptr},
    {"match history from the hub", {kProfile, std::string(kHub) + "btn_history"}, scenes::Matches, nullptr, nullptr},
};

class ProfileRoutes : public ProfileScreens, public ::testing::WithParamInterface<Route> {
 protected:
  // Over the bare menu no listed screen may be left open; otherwise the scene must be loaded and
  // the menu's flag must be off. Both tests share this, so button and key are held to the same
  // result.
  void expectReturned(const Route& route) {
    if (route.returnsTo == kMenuShown) {
      EXPECT_TRUE(menuShownAlone());
    } else {
      EXPECT_TRUE(loaded(route.returnsTo)) << route.returnsTo;
      EXPECT_FALSE(world().in_mainmenu);
    }
  }
};

TEST_P(ProfileRoutes, TheButtonOpensTheScreenAndTheBackButtonReturns) {
  const Route& route = GetParam();
  startWithStandIns();
  pressAll(route.buttons);
  ASSERT_TRUE(loaded(route.opens));
  EXPECT_FALSE(world().in_mainmenu);
  // The hub leaves itself for the screen it opens.
  if (route.opens != std::string_view(scenes::Profil)) {
    EXPECT_FALSE(loaded(scenes::Profil));
  }
  if (!route.backButton) return;
  pressAll({route.backButton});
  EXPECT_FALSE(loaded(route.opens));
  expectReturned(route);
}

TEST_P(ProfileRoutes, TheBackKeyReturnsLikeTheButton) {
  const Route& route = GetParam();
  // Decided before the app is started, so a skipped row costs no start.
  if (!route.returnsTo) GTEST_SKIP() << "the online screen decides its own way back";
  startWithStandIns();
  pressAll(route.buttons);
  ASSERT_TRUE(loaded(route.opens));
  driver->pressBack();
  // pressBack is not followed by frames of its own here, as pressAll does for buttons, so the
  // scene changes get their frames by hand.
  driver->step(4);
  EXPECT_FALSE(loaded(route.opens));
  expectReturned(route);
}

INSTANTIATE_TEST_SUITE_P(Routes, ProfileRoutes, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& info) {
                           // The row's name becomes the test's name with underscores for spaces,
                           // as in "hub_from_the_menu", so two rows must not share a name.
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST_F(ProfileScreens, AnAcceptedInvitationClosesEachScreenAndShowsTheMenu) {
  const std::vector<std::vector<std::string>> openings = {{kSettings},
                                                          {kManual},
                                                          {kInvite},
                                                          {kProfile},
                                                          {kProfile, std::string(kHub) + "btn_about"},
                                                          {kProfile, std::string(kHub) + "btn_settings"},
                                                          {kProfile, std::string(kHub) + "btn_manual"}};
  // One start serves all the openings. Each begins at the main menu, so each round has to end
  // there for the next presses to find their buttons.
  startWithStandIns();
  for (const auto& opening : openings) {
    SCOPED_TRACE(opening.back());
    pressAll(opening);
    // Makes sure the screen really opened; otherwise the check for the bare menu below would pass
    // without the invitation having closed anything.
    ASSERT_FALSE(world().in_mainmenu);
    World::Invited();
    driver->step(4);
    EXPECT_TRUE(menuShownAlone());
    EXPECT_FALSE(world().in_profilscreen);
  }
}

TEST_F(ProfileScreens, TheHubAlertsWithoutNetworkOrLoginAndStays) {
  // The network and login state, the hub button pressed under it, and the alert expected, if one
  // is.
  struct Case {
    bool internet, loggedIn;
    const char* button;
    const char* key;  // the alert's text, or none when the screen opens
  };
  // Account needs the network but no login, while friends needs both. Statistics opens with
  // neither. Leaderboard and history are tried here without a login.
  const Case cases[] = {
      {false, true, "btn_account", "PLAYFAB_NOINTERNET"}, {false, true, "btn_friends", "PLAYFAB_NOINTERNET"},
      {true, false, "btn_friends", "PLAYFAB_ERROR"},      {true, false, "btn_leaderboard", "PLAYFAB_ERROR"},
      {true, false, "btn_history", "PLAYFAB_ERROR"},      {true, false, "btn_account", nullptr},
      {false, false, "btn_statistics", nullptr}};
  startWithStandIns();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Changed while the app runs: the screens were registered with this same services object, so
    // the next press sees the new state.
    services->internet = c.internet;
    services->loggedIn = c.loggedIn;
    pressAll({kProfile, std::string(kHub) + c.button});
    if (c.key) {
      ASSERT_TRUE(driver->loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10));
      EXPECT_EQ(text("PopupAlert_UI/Panel/txt"), Localized(c.key));
      EXPECT_TRUE(loaded(scenes::Profil));
      EXPECT_TRUE(world().in_profilscreen);
      // OK closes the alert first, then the hub's back button leads to the menu, where the next
      // case starts.
      pressAll({"PopupAlert_UI/Panel/btn_ok", std::string(kHub) + "btn_back"});
    } else {
      EXPECT_FALSE(loaded(scenes::Profil));
      driver->pressBack();
      driver->step(4);
      // The opened screen may return to the hub instead of the menu; the hub is then left as well.
      if (loaded(scenes::Profil)) pressAll({std::string(kHub) + "btn_back"});
    }
    // Fatal, because the next case presses the profile button on the main menu.
    ASSERT_TRUE(menuShownAlone());
  }
}

TEST_F(ProfileScreens, TheHubStaysForAScreenNotInThisBuild) {
  LogCapture log;
  start();  // the app's own scenes only: no friends screen yet
  ASSERT_TRUE(reachMainMenu());
  RegisterProfileScenes(app->runtime(), services);
  pressAll({kProfile, std::string(kHub) + "btn_friends"});
  EXPECT_TRUE(loaded(scenes::Profil));
  EXPECT_TRUE(world().in_profilscreen);
  EXPECT_TRUE(log.contains("Screen not in this build: UI_Friends"));
  // Just the scene asked for may be reported; another missing one that nobody opened must not be.
  EXPECT_FALSE(log.contains("Screen not in this build: UI_PlayerProfile"));
}

TEST_F(ProfileScreens, AnAlertWhileTheManualIsReadReturnsThroughTheManualsWayBack) {
  LogCapture log;
  startWithStandIns();
  pressAll({kManual});
  ASSERT_TRUE(loaded(scenes::Manual));
  // Raised from outside while the manual is open. The manual must close by its own way back, here
  // to the menu, with the alert left standing over it.
  world().makeAlert(0, "", "PLAYFAB_ERROR", true, PopupAlertData::OK_BUTTON, nullptr);
  ASSERT_TRUE(driver->loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10));
  EXPECT_FALSE(loaded(scenes::Manual));
  EXPECT_TRUE(world().in_mainmenu);
  // The back key closes the alert, and the menu stays: the game does not quit.
  driver->pressBack();
  driver->step(4);
  EXPECT_TRUE(menuShownAlone());
  // The first back press belongs to the alert. Had it reached the menu as well, the quit line
  // would be in the log.
  EXPECT_FALSE(log.contains("Quit pressed"));
}

TEST_F(ProfileScreens, AnAlertWhileTheManualIsReadFromTheHubReturnsToTheHub) {
  startWithStandIns();
  pressAll({kProfile, std::string(kHub) + "btn_manual"});
  ASSERT_TRUE(loaded(scenes::Manual));
  // The same alert as in the test before, but the manual was opened from the hub, so the hub has
  // to come back instead of the menu.
  world().makeAlert(0, "", "PLAYFAB_ERROR", true, PopupAlertData::OK_BUTTON, nullptr);
  driver->step(4);
  EXPECT_FALSE(loaded(scenes::Manual));
  EXPECT_TRUE(loaded(scenes::Profil));
}

}  // namespace
