// The ad manager in the started app with its house-ads document served by the
// real bg-files on loopback: the consent flow on a first start, the start ad
// at a later start, the banner on the screens and its statistics as usage
// events, screenshots of the dialog, the banner and the fullscreen ad.
#include "modules/ads/orvex_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "config/globals.h"
#include "modules/ads/ad_statistics.h"
#include "platform/ads/ad_layer.h"
#include "platform/ads/house_ads_kit.h"
#include "platform/analytics/analytics.h"
#include "platform/view/screen_size.h"
#include "shell/fair_dice/fair_dice_layout.h"
#include "shell/game_setup/game_setup_layout.h"
#include "shell/main_menu/main_menu_layout.h"
#include "shell/match_start/game_loader.h"
#include "support/house_ads_server.h"
#include "support/log_capture.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"
#include "support/started_app.h"

namespace {

using Json = nlohmann::json;
using State = OrvexBinding::ManagedConsentState;

// Starts the full app against a local ads server. The tests wait in one of two ways: runReal()
// runs frames as fast as the network allows, runPaced() holds them to device speed where the
// intro's timing has to match a real download.
class OrvexManagerTest : public StartedApp {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start()) << "bg-files did not start";
    server.document(server.standardDocument());
    // The ads address reaches the app through the environment, so it is set here, before a test
    // calls start().
    setenv("BG_ADS_URL", server.url().c_str(), 1);
  }
  void TearDown() override {
    // The app is closed while the address is still set; only then is the variable removed, so that
    // it does not carry over into other tests.
    StartedApp::TearDown();
    unsetenv("BG_ADS_URL");
  }
  // Starts with the consent already answered (a later start) and the intro's first launch done when asked.
  void startAnswered(bool accepted, bool laterLaunch) {
    start([&](platform::App& a) {
      // The answer is written into the data folder in the form of a stored consent, so the app
      // comes up as if the dialog had been answered in an earlier run.
      a.dataFolder().write("houseads/consent.json",
                           Json{{"consentVersion", 1}, {"answer", accepted ? "Obtained" : "Withheld"}}.dump());
      // Without this mark the app still counts as launched for the first time and shows no start
      // ad, which tests use to reach the menu undisturbed.
      if (laterLaunch) a.store().setInt("orv_first", 1);
    });
  }
  // Dereferences the instance directly, so it may be called only after start().
  platform::ads::HouseAdsKit& kit() { return *platform::ads::HouseAdsKit::instance(app->runtime()); }
  // Steps frames with real time passing for the network, at most 15 s.
  bool runReal(const std::function<bool()>& condition) {
    // The limit is in real time, not in frames, because the number of frames run in 15 s depends
    // on the machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      driver->step();
      // The short sleep gives the server and the download real time between frames. Sixty frames
      // sleep for about 18 ms in all, so waits counted in frames pass much faster here than on a
      // device.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  // Steps frames no faster than a device shows them (60 a second), at most 15 s: the intro's
  // attempts then last as long in real time as the downloads they wait for.
  bool runPaced(const std::function<bool()>& condition) {
    const auto begin = std::chrono::steady_clock::now();
    for (int frame = 0; !condition(); ++frame) {
      // 15 * 60 is 900 frames, which at the pace below is 15 s.
      if (frame >= 15 * 60) return false;
      driver->step();
      // The wake-up time is computed from the beginning and not from the last frame, so delays do
      // not add up: frame 59 ends at 60 * 16667 µs, about 1 s after the start. A late frame makes
      // the next sleep shorter or skips it.
      std::this_thread::sleep_until(begin + std::chrono::microseconds(16667) * (frame + 1));
    }
    return true;
  }
  // Usage events in the app's event log whose name starts with prefix, with the network when one is given.
  int events(std::string_view prefix, std::string_view network = {}) {
    int found = 0;
    for (const auto& event : app->analytics().log().readAll()) {
      if (!event.name.starts_with(prefix)) continue;
      const platform::analytics::Parameters wanted{{"AdNetwork", std::string(network)}};
      // The parameters are compared as a whole, so an event with the right network but a further
      // parameter does not count. Without a network every event with the prefix counts.
      if (network.empty() || event.parameters == wanted) ++found;
    }
    return found;
  }
  bool dialogShown() { return driver->isShown("HouseAds Consent"); }
  bool fullscreenShown() { return driver->isShown("HouseAds Fullscreen"); }
  int firstTime() { return app->store().getInt("OrvFirsttime", 0); }

  HouseAdsServer server;
};

TEST_F(OrvexManagerTest, AFirstStartAsksFirstAndAcceptAllowsAdsAndStatistics) {
  LogCapture log;
  start();
  // The dialog needs the served document first, so this wait lets real time pass.
  ASSERT_TRUE(runReal([&] { return dialogShown(); }));
  ASSERT_TRUE(reachMainMenu());
  EXPECT_TRUE(dialogShown()) << "the intro does not cover the dialog";
  EXPECT_FALSE(fullscreenShown());
  // An empty text means that no ad is loaded. Together with the event and statistic counts it
  // shows that nothing was fetched or counted before the answer, not merely that nothing was
  // shown.
  EXPECT_EQ(kit().loadedAd(OrvexManager::bannerId), "");
  EXPECT_EQ(kit().loadedAd(OrvexManager::interstitialId), "");
  EXPECT_EQ(events("Banner_"), 0) << "no statistic before the answer";
  EXPECT_EQ(events("Fullscreen_"), 0);
  EXPECT_EQ(kit().statisticsSent(), 0);
  EXPECT_FALSE(OrvexManager::ShowInterstitial());
  EXPECT_EQ(firstTime(), 0);
  ASSERT_TRUE(driver->press("HouseAds Consent/Panel/Accept"));
  // The mark changes from 0 to 1 when the accepted answer has come back through the bridge to the
  // manager, so it serves as the signal to go on.
  ASSERT_TRUE(runReal([&] { return firstTime() == 1; }));
  EXPECT_TRUE(log.contains("SetUsageUpload: on"));
  EXPECT_FALSE(dialogShown());
  // Accepting also starts the loading; the download takes real time, so its end is waited for.
  EXPECT_TRUE(runReal([&] { return !kit().loadedAd(OrvexManager::interstitialId).empty(); }));
}

TEST_F(OrvexManagerTest, DeclineLeavesTheFirstTimeMarkAndSwitchesTheUploadOff) {
  LogCapture log;
  start();
  ASSERT_TRUE(runReal([&] { return dialogShown(); }));
  ASSERT_TRUE(driver->press("HouseAds Consent/Panel/Decline"));
  // Declining leaves the first-time mark at 0, so there is no change in the store to wait for. The
  // log line tells that the answer has arrived.
  ASSERT_TRUE(runReal([&] { return log.contains("SetUsageUpload: off"); }));
  EXPECT_EQ(firstTime(), 0);
  EXPECT_FALSE(kit().orvexIsConsentOptIn());
}

TEST_F(OrvexManagerTest, ConsentStatesInTurnSetTheFirstTimeMarkOnceAndTheUploadEachTime) {
  start();
  ASSERT_TRUE(reachMainMenu());
  OrvexManager* manager = OrvexManager::Instance();
  ASSERT_NE(manager, nullptr);
  struct Step {
    State state;
    int firstTime;
    const char* upload;
  };
  // The order carries the test. Withheld comes first to show that it does not set the mark,
  // Obtained sets it, and Custom and Unknown show that it then stays at 1. The upload follows each
  // state instead: on for Obtained and Custom, off for Withheld and Unknown.
  const Step steps[] = {{State::Withheld, 0, "SetUsageUpload: off"},
                        {State::Obtained, 1, "SetUsageUpload: on"},
                        {State::Custom, 1, "SetUsageUpload: on"},
                        {State::Unknown, 1, "SetUsageUpload: off"}};
  for (const Step& step : steps) {
    // Obtained and Custom both log "on", so with one shared capture the Custom row would be met by
    // the line of the row before.
    LogCapture log;
    // The manager is called directly, past the kit and the dialog, so states that the dialog's two
    // buttons do not give can be tried too.
    manager->OnManagedConsentCMPFinished(step.state);
    EXPECT_EQ(firstTime(), step.firstTime) << Name(step.state);
    EXPECT_TRUE(log.contains(step.upload)) << Name(step.state);
    EXPECT_TRUE(log.contains(std::string("OnManagedConsentCMPFinished state: ") + Name(step.state)));
  }
}

TEST_F(OrvexManagerTest, ALaterStartShowsTheStartAdWithinTheIntroAndTheMenuSoonAfter) {
  LogCapture log;
  // The login keeps the intro waiting (3 s at most), as on a device, while the kit fetches.
  login.attemptRunning = true;
  startAnswered(true, true);
  runPaced([&] { return kit().orvexHasAdForPlacement(OrvexManager::interstitialId); });
  // The login is released only after the wait for the ad, so the intro does not run on into the
  // menu while the download is still under way.
  login.loginOK = true;
  ASSERT_TRUE(runPaced([&] { return log.contains("Ende wegen Ad"); }));
  EXPECT_TRUE(log.contains("SetUsageUpload: on")) << "the stored answer is reported at every start";
  // The intro numbers its attempts in the log. The absence of number 8 shows that the ad ended the
  // asking early.
  EXPECT_FALSE(log.contains("Try to get Ad: 8"));
  // Counting starts at the frame in which the intro's end was logged, so the step below is part of
  // the measured wait.
  const std::uint64_t shownAt = app->runtime().frameCount();
  driver->step();
  EXPECT_TRUE(fullscreenShown());
  // World may not exist yet during the intro, so its instance is tested before world() is used.
  ASSERT_TRUE(runReal([&] { return World::getInstance() && world().in_mainmenu; }));
  const std::uint64_t waited = app->runtime().frameCount() - shownAt;
  // 0.3 s at 60 frames a second are 18 frames. The bounds allow one frame less and four more, for
  // the frames in which the wait begins and the menu is set up.
  EXPECT_GE(waited, 17u);  // 0.3 s
  EXPECT_LE(waited, 22u);
  EXPECT_TRUE(fullscreenShown()) << "the menu comes up under the ad";
  ASSERT_TRUE(driver->press("HouseAds Fullscreen/Close"));
  EXPECT_FALSE(fullscreenShown());
}

TEST_F(OrvexManagerTest, WithoutADocumentTheStartAdStopsAskingAtOnce) {
  for (const char* document : {"missing", "bad"}) {
    if (std::string(document) == "bad") server.documentText("{\"version\": 1, \"ads\": 5}");
    else setenv("BG_ADS_URL", server.url("missing.json").c_str(), 1);
    LogCapture log;
    startAnswered(true, true);
    ASSERT_TRUE(runReal([&] { return World::getInstance() && world().in_mainmenu; })) << document;
    // The intro must learn that there is no ad and say so, instead of using up its attempts: this
    // line has to appear, while attempt 8 and the ending by an ad must not.
    EXPECT_TRUE(log.contains("No start advertisement to give")) << document;
    EXPECT_FALSE(log.contains("Try to get Ad: 8")) << document;
    EXPECT_FALSE(log.contains("Ende wegen Ad")) << document;
    StartedApp::TearDown();
  }
}

TEST_F(OrvexManagerTest, TheBannerShowsOnTheScreensItsStatisticsBecomeEventsAndTheMenuRemovesIt) {
  // Consent is given but the launch counts as the first, so no fullscreen start ad lies over the
  // menu when the button is pressed.
  startAnswered(true, false);
  ASSERT_TRUE(reachMainMenu());
  ASSERT_TRUE(driver->press(mainmenu_layout::kFairDice));
  ASSERT_TRUE(runReal([&] { return kit().bannerRect().has_value(); }));
  // The visible impression is waited for, since it comes some time after the banner appears. The
  // plain impression must be there by then, once.
  ASSERT_TRUE(runReal([&] { return events("Banner_VImpression", "HOUSEADS") == 1; }));
  EXPECT_EQ(events("Banner_CountedImpression", "HOUSEADS"), 1);
  // A tap opens the ad's link (the stand-in opener) and counts a click.
  ASSERT_TRUE(driver->press("HouseAds Banner/Slot"));
  ASSERT_TRUE(runReal([&] { return events("Banner_Click", "HOUSEADS") == 1; }));
  // A network outside the enumeration is sent as its digits.
  app->messages().send("OrvexBinding", "countedClick",
                       Json{{"PlacementName", OrvexManager::bannerId}, {"AdNetwork", 99}}.dump());
  driver->step();
  // The house-ads click from before is not counted here because events() compares the network as
  // well.
  EXPECT_EQ(events("Banner_Click", "99"), 1);
  ASSERT_TRUE(driver->press(std::string(fairdice_layout::kRoot) + "/" + fairdice_layout::kOk));
  ASSERT_TRUE(runReal([&] { return World::getInstance() && world().in_mainmenu; }));
  // Both are asked because they are different things: the placement must be out of view in the
  // kit, and the banner must no longer take up space on the screen.
  EXPECT_FALSE(kit().placementInView(OrvexManager::bannerId));
  EXPECT_FALSE(kit().bannerRect());
}

TEST_F(OrvexManagerTest, ASecondManagerDestroysItselfAndDoesNotStartTheKitAgain) {
  // Begins before start(), so the capture covers the first manager's start as well as the second
  // one's arrival.
  LogCapture log;
  start();
  ASSERT_TRUE(reachMainMenu());
  OrvexManager* first = OrvexManager::Instance();
  auto& made = app->runtime().createObject("OrvexManager");
  made.addComponent<OrvexManager>();
  // Taken before the step in which the second manager destroys its object; afterwards only this
  // reference may be asked, not made.
  const platform::Ref<platform::SceneObject> second = &made;
  driver->step();
  EXPECT_FALSE(second);
  EXPECT_EQ(OrvexManager::Instance(), first);
  EXPECT_FALSE(log.contains("started twice"));
}

TEST_F(OrvexManagerTest, AConsentRoutineAskedForWhileOneRunsShowsNothingMore) {
  start();
  ASSERT_TRUE(runReal([&] { return dialogShown(); }));
  LogCapture log;
  // The dialog from the start is still open, so both calls meet a running routine and must turn
  // back with the log line.
  OrvexManager::ShowConsentDialogIfNeeded();
  OrvexManager::ShowConsentDialogIfNeeded();
  EXPECT_TRUE(log.contains("Consent already shown..."));
  // Thirty frames, half a second, give a wrongly started second routine time to build its dialog
  // before the count.
  driver->step(30);
  EXPECT_EQ(app->runtime().findAll<platform::TouchBlocker>().size() > 0, true);
  int dialogs = 0;
  // Objects are counted by name because dialogShown() answers the same for one dialog as for two.
  for (platform::SceneObject* object : app->runtime().objects())
    if (object->name() == "HouseAds Consent") ++dialogs;
  EXPECT_EQ(dialogs, 1);
}

TEST_F(OrvexManagerTest, AdsOffNothingReachesTheKitAndTheShowsAnswerFalse) {
  // The switch is global to the process. It is turned off before start() so that the app comes up
  // without ads, and the last line turns it on again for the tests that follow.
  Globals::ORVEX_AN = false;
  start();
  ASSERT_TRUE(reachMainMenu());
  // The kit object still exists with ads off, which is why it can be asked; it just has not been
  // initialised.
  EXPECT_FALSE(kit().initialised());
  EXPECT_FALSE(OrvexManager::ShowInterstitial());
  EXPECT_FALSE(OrvexManager::ShowStartAd());
  Globals::ORVEX_AN = true;
}

// ---- Screenshots

class ConsentDialogShots : public OrvexManagerTest, public ::testing::WithParamInterface<ScreenShot> {};

TEST_P(ConsentDialogShots, TheDialogIsLegibleInTheDevicesLanguage) {
  const ScreenShot& shot = GetParam();
  // Only the language part matters, so the country is a filler: "de" would give "de_XX.UTF-8". The
  // variable has to be set before start() for the app to come up in that language.
  const std::string locale = std::string(shot.language) + "_XX.UTF-8";
  setenv("LC_ALL", locale.c_str(), 1);
  start();
  auto view = OffscreenView(app->runtime(), shot.phone);
  ASSERT_TRUE(view);
  ASSERT_TRUE(runReal([&] { return dialogShown(); }));
  ASSERT_TRUE(reachMainMenu());
  // Some three seconds of frames let the menu and the dialog come to rest, so that the picture
  // does not catch them in motion.
  driver->step(200);
  view->draw(app->runtime());
  // ScreenShotName is the naming function of the test suite and takes its parameter info, so one
  // is built here with index 0. Picture and test case get their names from the same place.
  EXPECT_TRUE(view->savePng(ScreenshotPath("consent_dialog_" + ScreenShotName({shot, 0}))));
  for (const char* button : {"HouseAds Consent/Panel/Accept", "HouseAds Consent/Panel/Decline"}) {
    auto* target = driver->component<platform::UiTarget>(button);
    ASSERT_NE(target, nullptr);
    const platform::Rect rect = target->screenRect();
    // Longer translations must not squeeze the buttons: each stays at least 44 units high and
    // within the upper and lower edge of the screen.
    EXPECT_GE(rect.height, 44) << button;
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.bottom(), app->runtime().service<platform::ScreenSize>()->height) << button;
  }
  unsetenv("LC_ALL");
  // The view is a local variable and the app closes later, in TearDown(), so it is taken off the
  // runtime before it goes out of scope.
  view->detach(app->runtime());
}

INSTANTIATE_TEST_SUITE_P(Shots, ConsentDialogShots, ::testing::ValuesIn(kScreenShots), ScreenShotName);

class AdShots : public OrvexManagerTest, public ::testing::WithParamInterface<bool> {
 protected:
  // A later start (answered, no start ad) with the project's own house ads, in the window shape of the parameter.
  std::unique_ptr<platform::View> startWithTheProjectsAds() {
    // Files of the same name are replaced, among them what SetUp() may have put there. The copy
    // has to be done before the app starts, or the app could fetch the earlier document.
    std::filesystem::copy(Assets() / "served", server.folder().path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    startAnswered(true, false);
    // The caller owns the view and must detach it before it is destroyed.
    return OffscreenView(app->runtime(), GetParam());
  }
  const std::string shape = GetParam() ? "phone" : "landscape";
  // The banner in its slot at the bottom centre, its height kept free, and no control's
  // press point or tap area under it.
  void expectNothingUnderTheBanner(const std::string& where) {
    auto banner = kit().bannerRect();
    ASSERT_TRUE(banner) << where;
    const platform::ScreenSize& screen = *app->runtime().service<platform::ScreenSize>();
    EXPECT_FLOAT_EQ(banner->bottom(), screen.height) << where;
    // One unit of tolerance covers rounding when the free width cannot be halved evenly.
    EXPECT_NEAR(banner->centerX(), screen.width / 2, 1) << where;
    // The screens lay themselves out above reservedBottom, so it has to equal the banner's height
    // exactly: less would put controls under it, more would leave a gap.
    EXPECT_FLOAT_EQ(screen.reservedBottom, banner->height) << where;
    int controls = 0;
    for (platform::UiTarget* target : app->runtime().findAll<platform::UiTarget>()) {
      if (!platform::isShownOnCanvas(target->object())) continue;
      const platform::Canvas* canvas = platform::canvasOf(target->object());
      // Targets on the banner's own order or above it are left out. They are not under the banner,
      // and the slot that takes the banner's tap would otherwise fail the check against itself.
      if (!canvas || canvas->order() >= platform::ads::kBannerOrder) continue;
      ++controls;
      const platform::Vec2 point = target->pressPoint();
      EXPECT_FALSE(banner->contains(point.x, point.y)) << where << ": " << target->object().name();
      // The press point alone is not enough: a control can have its centre free and still reach
      // under the banner with an edge, where a tap would hit the ad. Edges that merely touch give
      // an empty intersection.
      EXPECT_TRUE(target->screenRect().intersection(*banner).empty()) << where << ": " << target->object().name();
    }
    // Without this the loop would also pass on a screen where no control was found.
    EXPECT_GT(controls, 0) << where;
  }
};

TEST_P(AdShots, TheBannerOnAMenuScreenAndInAGameAndTheFullscreenAd) {
  auto view = startWithTheProjectsAds();
  ASSERT_TRUE(view && reachMainMenu());
  ASSERT_TRUE(driver->press(mainmenu_layout::kFairDice));
  ASSERT_TRUE(runReal([&] { return kit().bannerRect().has_value(); }));
  driver->step(30);
  view->draw(app->runtime());
  EXPECT_TRUE(view->savePng(ScreenshotPath("banner_fair_dice_" + shape)));
  expectNothingUnderTheBanner("fair dice");

  // ShowInterstitial() answers true only with an ad ready, so the loading is waited for first.
  ASSERT_TRUE(runReal([&] { return kit().orvexHasAdForPlacement(OrvexManager::interstitialId); }));
  ASSERT_TRUE(OrvexManager::ShowInterstitial());
  driver->step(2);
  view->draw(app->runtime());
  EXPECT_TRUE(view->savePng(ScreenshotPath("fullscreen_ad_" + shape)));
  auto* close = driver->component<platform::UiTarget>("HouseAds Fullscreen/Close");
  ASSERT_NE(close, nullptr);
  EXPECT_GE(close->screenRect().height, 44);
  // One press of back must be used up by the ad. If it also reached the screen below, Fair Dice
  // would close too, which the check on its root would show.
  driver->pressBack();
  driver->step(3);
  EXPECT_FALSE(fullscreenShown()) << "the back key closes the fullscreen ad";
  EXPECT_TRUE(driver->isShown(fairdice_layout::kRoot)) << "and only the ad: the screen stays open";

  ASSERT_TRUE(driver->press(std::string(fairdice_layout::kRoot) + "/" + fairdice_layout::kOk));
  ASSERT_TRUE(runReal([&] { return World::getInstance() && world().in_mainmenu; }));
  driver->step(30);
  ASSERT_TRUE(driver->press(mainmenu_layout::kOffline));
  driver->step(10);
  ASSERT_TRUE(driver->press(std::string(setup_layout::kRoot) + "/" + setup_layout::kStart));
  // The game and the banner become ready independently, so both are waited for before the picture.
  ASSERT_TRUE(runReal([&] { return GameLoader::ready && kit().bannerRect().has_value(); }));
  driver->step(120);
  view->draw(app->runtime());
  EXPECT_TRUE(view->savePng(ScreenshotPath("banner_in_game_" + shape)));
  expectNothingUnderTheBanner("in a game");
  view->detach(app->runtime());
}

TEST_P(AdShots, TheBannerOnTheSettingsProfileManualAndInviteScreens) {
  auto view = startWithTheProjectsAds();
  ASSERT_TRUE(view && reachMainMenu());
  struct Screen {
    const char* name;
    const char* menuButton;
    const char* back;
  };
  const Screen screens[] = {{"settings", mainmenu_layout::kSettings, "Settings_UI/Panel/btn_back"},
                            {"profile", mainmenu_layout::kProfile, "Profil_UI/Panel/btn_back"},
                            {"manual", mainmenu_layout::kManual, "Manual_UI/Panel/btn_back"},
                            {"invite", mainmenu_layout::kInvite, "Invite_UI/Panel/btn_back"}};
  for (const Screen& screen : screens) {
    ASSERT_TRUE(driver->press(screen.menuButton)) << screen.name;
    // Waits for the screen's back button and for the banner together, as either may come first.
    ASSERT_TRUE(runReal([&] { return shown(screen.back) && kit().bannerRect().has_value(); })) << screen.name;
    driver->step(30);
    view->draw(app->runtime());
    EXPECT_TRUE(view->savePng(ScreenshotPath(std::string("banner_") + screen.name + "_" + shape)));
    expectNothingUnderTheBanner(screen.name);
    ASSERT_TRUE(driver->press(screen.back)) << screen.name;
    ASSERT_TRUE(runReal([&] { return world().in_mainmenu; })) << screen.name;
    // The banner must be gone before the next screen opens. Otherwise the wait at the top of the
    // loop could be met by the banner of the screen before.
    EXPECT_FALSE(kit().bannerRect()) << "the menu removes it after the " << screen.name;
    driver->step(10);
  }
  view->detach(app->runtime());
}

// Each test runs twice, as "landscape" for false and "phone" for true, the same words that shape
// puts into the picture names.
INSTANTIATE_TEST_SUITE_P(Shapes, AdShots, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "phone" : "landscape"); });

}  // namespace
