// The recommended-apps panel in the started app's main menu, with a set
// served by the real bg-files: the apps page, the rate page with stars chosen
// and its after-vote state, in the shared languages and window shapes,
// saved for a look and checked for legible texts beside the table.
#include "modules/crosspromo/ridazuro_panel.h"

#include <gtest/gtest.h>

#include "modules/crosspromo/ridazuro_panel_layout.h"
#include "shell/localization/localization_manager.h"
#include "shell/main_menu/main_menu.h"
#include "shell/main_menu/main_menu_layout.h"
#include "support/crosspromo_server.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"
#include "support/started_app.h"

namespace {

using RidAzuroModule::GUI::RidAzuroPanel;

class RidAzuroPanelInMenu : public StartedApp, public ::testing::WithParamInterface<ScreenShot> {
 protected:
  void TearDown() override {
    StartedApp::TearDown();
    unsetenv("BG_CROSSPROMO_URL");
  }
  // Starts the app in the shot's language with the served set; true once the panel shows it.
  bool startWith(const nlohmann::json& conditions) {
    if (!server.start()) return false;
    // The game's own served set, with the conditions of the case.
    const std::filesystem::path served = StartedApp::Assets() / "served/crosspromo";
    std::filesystem::copy(served, server.folder().path(), std::filesystem::copy_options::recursive);
    const std::string document = "backgammon/recommended_apps.json";
    std::ifstream in(served / document);
    nlohmann::json recommended = nlohmann::json::parse(in);
    recommended["RateThisGame"]["Config"]["Conditions"] = conditions;
    server.text(document, recommended.dump());
    setenv("BG_CROSSPROMO_URL", server.base().c_str(), 1);
    RidAzuroPanel::NewRun();
    start([&](platform::App& a) { a.store().setInt("prevs_language", GetParam().number); });
    view = OffscreenView(app->runtime(), GetParam().phone, GetParam().notch);
    if (!view || !reachMainMenu()) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!panel().FetchEnded() && std::chrono::steady_clock::now() < deadline) {
      driver->step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    driver->step(40);
    return panel().FetchEnded();
  }
  RidAzuroPanel& panel() { return *driver->component<RidAzuroPanel>(mainmenu_layout::kRecPanel); }
  platform::Image shoot(const std::string& what) {
    view->draw(app->runtime());
    platform::Image frame = view->capture();
    EXPECT_TRUE(
        frame.savePng(ScreenshotPath("crosspromo_" + what + "_" + GetParam().language + ShapeSuffix(GetParam()))));
    return frame;
  }
  // The panel lies inside the screen, clear of the play and screen buttons and of the table's middle.
  void expectBesideTheTable() {
    const platform::Rect box = driver->find(mainmenu_layout::kRecPanel)->getComponent<platform::UiRect>()->screenRect();
    const platform::Image frame = view->capture();
    const platform::Vec2 screen{float(frame.width()), float(frame.height())};
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.right(), screen.x);
    EXPECT_LE(box.bottom(), screen.y);
    for (const char* path :
         {mainmenu_layout::kOffline, mainmenu_layout::kInvite, mainmenu_layout::kProfile, mainmenu_layout::kSettings})
      EXPECT_FALSE(Overlap(box, driver->find(path)->getComponent<platform::UiRect>()->screenRect()))
          << path << " panel " << box.x << "," << box.y << " " << box.width << "x" << box.height << " button "
          << driver->find(path)->getComponent<platform::UiRect>()->screenRect().x << ","
          << driver->find(path)->getComponent<platform::UiRect>()->screenRect().y;
    EXPECT_GT(box.y, screen.y * 0.6f) << "the table above stays in view";
  }

  CrossPromoServer server;
  std::unique_ptr<platform::View> view;
};

TEST_P(RidAzuroPanelInMenu, TheAppsPageShowsTheServedAppsLegibly) {
  ASSERT_TRUE(startWith({{"appOpens", 3}, {"activeMins", 1.5}, {"retention", 3}}));
  EXPECT_EQ(panel().ShownPage(), RidAzuroPanel::kAppsPage);
  const platform::Image frame = shoot("apps");
  const platform::SceneObject& root = *driver->find(mainmenu_layout::kRecPanel);
  ExpectTextsLegible(root, frame);
  expectBesideTheTable();
  EXPECT_FALSE(panel().titleText->text().empty()) << "the hub set the title";
  EXPECT_EQ(panel().appPanel1->appIconBtn->rgApp.storeUrl,
            "https://play.google.com/store/apps/details?id=org.backgammon.dicepoker")
      << "the served set, not the built-in one";
  if (std::string(GetParam().language) == "en" && !GetParam().phone) {
    // The player picks German in the settings: the apps read in German at once.
    Prefs::language = 1;
    if (auto* texts = LocalizationManager::Instance()) texts->LoadLocalizedText("localizedtext_de.json", "");
    MainMenu::getInstance()->ChangeLanguage();
    EXPECT_EQ(panel().appPanel1->appNameLabel->text(), "Würfelpoker");
    EXPECT_EQ(panel().titleText->text(), "Empfehlungen für dich");
  }
  view->detach(app->runtime());
}

TEST_P(RidAzuroPanelInMenu, TheRatePageWithStarsAndItsStateAfterTheVote) {
  ASSERT_TRUE(startWith({{"appOpens", 0}, {"activeMins", 0}, {"retention", 3}}));
  ASSERT_EQ(panel().ShownPage(), RidAzuroPanel::kRatePage);
  const std::string question = panel().rateTopText->text();
  ASSERT_TRUE(driver->press(std::string(mainmenu_layout::kRecPanel) + "/Background/Rate/Stars/Star4"));
  driver->step(2);
  EXPECT_EQ(panel().currentActiveStars, 4);
  const platform::Image chosen = shoot("rate");
  const platform::SceneObject& root = *driver->find(mainmenu_layout::kRecPanel);
  ExpectTextsLegible(root, chosen);
  expectBesideTheTable();
  if (!GetParam().phone) ExpectTappableApart(root);
  ASSERT_TRUE(driver->press(std::string(mainmenu_layout::kRecPanel) + "/Background/Rate/Accept"));
  driver->step(5);
  EXPECT_TRUE(loaded("UI_PopupAlert")) << "the menu's high-rating alert";
  world().DeleteAlerts();
  driver->step(5);
  const platform::Image voted = shoot("voted");
  EXPECT_NE(panel().rateTopText->text(), question) << "the thank-you text";
  EXPECT_FALSE(panel().acceptRateButton->interactable());
  ExpectTextsLegible(root, voted);
  view->detach(app->runtime());
}

// The icon shows its selected picture while pressed (also when the pointer comes back while
// down), and a tap raises the panel's scene event after its own.
TEST_P(RidAzuroPanelInMenu, AnIconFollowsThePointerAndATapRaisesBothEvents) {
  if (GetParam().phone || std::string(GetParam().language) != "en") GTEST_SKIP() << "one shape is enough";
  ASSERT_TRUE(startWith({{"appOpens", 3}, {"activeMins", 1.5}, {"retention", 3}}));
  RidAzuroModule::GUI::RecAppPanel& first = *panel().appPanel1;
  RidAzuroModule::GUI::AppIconBtn& icon = *first.appIconBtn;
  const auto shows = [&](const platform::Image& picture) {
    return icon.rawImg->image().surface() == picture.surface();
  };
  ASSERT_TRUE(shows(icon.textureNormal));
  icon.onPointerDown({});
  EXPECT_TRUE(shows(icon.textureSelected));
  icon.OnPointerExit();
  EXPECT_TRUE(shows(icon.textureNormal));
  icon.OnPointerEnter();
  EXPECT_TRUE(shows(icon.textureSelected));
  icon.onPointerUp({});
  EXPECT_TRUE(shows(icon.textureNormal));
  EXPECT_FALSE(icon.isPointerDown);
  int taps = 0;
  first.additionalOnClick.add([&] { ++taps; });
  ASSERT_TRUE(driver->press(std::string(mainmenu_layout::kRecPanel) + "/Background/Apps/App1/Icon"));
  driver->step(2);
  EXPECT_EQ(taps, 1);
  view->detach(app->runtime());
}

INSTANTIATE_TEST_SUITE_P(Shapes, RidAzuroPanelInMenu, ::testing::ValuesIn(kScreenShots), ScreenShotName);

}  // namespace
