/*
 * Boots the app headless on a temporary data folder and drives it step by step to check start-up,
 * the back key, popups, the dice cache, click sounds and the render rate. HubTest owns the folder,
 * the app and the driver. A test calls start(), then reachMainMenu(), and only then world(), which
 * dereferences an instance that exists once the hub is running. The probe components count calls
 * in static members that outlive a test, so a test that checks a count sets it to zero first. The
 * bot name test needs no app and calls World's static functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/app_scenes.h"
#include "config/globals.h"
#include "platform/app/app.h"
#include "platform/files/locations.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"
#include "platform/view/view.h"
#include "shell/hub/back_handler.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/localization/localization_manager.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"
#include "support/log_capture.h"
#include "support/runtime_driver.h"
#include "support/temp_folder.h"
#include "table/button_click_sound.h"
#include "table/dice_data_cache.h"
#include "table/render_speed.h"

namespace {

std::filesystem::path realAssets() { return platform::files::findAssetsFolder(); }

// The scene builds this component itself, so a test has no pointer to it; the static counter makes
// the calls readable from outside.
struct BackCounter : BackHandler {
  static inline int calls = 0;
  void OnBack() override { ++calls; }
};

// Counts only direct requests to go back to the main menu. LeaveCheck does nothing, so a call to
// it leaves no trace in the count.
struct LeaveCounter : GameLeaveHandler {
  static inline int backs = 0;
  void BackToMainmenuRequested() override { ++backs; }
  void LeaveCheck(int) override {}
};

// The app started headless on its own data folder.
class HubTest : public ::testing::Test {
 protected:
  // Order matters: the runtime exists only after app.emplace, the driver is built on that runtime,
  // and scene 0 is loaded last, when all scenes are registered. Highscore and Game are given
  // scenes that hold nothing but a probe, so loading them by name brings in the counters. Without
  // an argument the real assets folder is used.
  void start(std::optional<std::filesystem::path> assets = std::nullopt) {
    platform::AppConfig config;
    config.dataFolder = data.path();
    config.assetsFolder = assets ? *assets : realAssets();
    app.emplace(config);
    RegisterAppScenes(app->runtime());
    app->runtime().registerScene(scenes::Highscore,
                                 [](platform::Scene& s) { s.createObject("Highscore").addComponent<BackCounter>(); });
    app->runtime().registerScene(scenes::Game,
                                 [](platform::Scene& s) { s.createObject("GameUI").addComponent<LeaveCounter>(); });
    driver.emplace(app->runtime());
    app->runtime().loadScene(0);
  }
  // The instance is tested before in_mainmenu because it is null until the hub has been created.
  // The limit of 600 keeps a start-up that never arrives from hanging the run; callers assert on
  // the result, since world() would otherwise dereference null.
  bool reachMainMenu() {
    return driver->loop().runUntil([&] { return World::getInstance() && World::getInstance()->in_mainmenu; }, 600);
  }
  World& world() { return *World::getInstance(); }
  // The driver was built on the app's runtime, so it goes first. The Globals are process-wide, and
  // a value changed by one test would otherwise carry over into the next.
  void TearDown() override {
    driver.reset();
    app.reset();
    Globals::IS_LIVE_VERSION = true;
    Globals::SAVE_BATTERY = false;
  }

  TempFolder data;
  std::optional<platform::App> app;
  std::optional<RuntimeDriver> driver;
};

// A missing fragment gives lines.size(), one past the last valid index. In a chain of less-than
// checks that ends with a comparison against lines.size(), a missing last line therefore fails:
// with 12 lines the check becomes 12 < 12.
size_t lineIndex(const LogCapture& log, std::string_view fragment) {
  for (size_t i = 0; i < log.lines.size(); ++i)
    if (log.lines[i].find(fragment) != std::string::npos) return i;
  return log.lines.size();
}

TEST_F(HubTest, StartsIntoTheMainMenuInOrder) {
  // The capture has to exist before start(), or the first lines of the start-up would be missed.
  LogCapture log;
  start();
  ASSERT_TRUE(reachMainMenu());
  EXPECT_TRUE(app->runtime().isSceneLoaded(scenes::Hauptmenu));
  EXPECT_TRUE(world().afterstart);
  const size_t created = lineIndex(log, "World: start"), loading = lineIndex(log, "Lade: localizedtext_"),
               blockStart = lineIndex(log, "World Block start: "), blockEnd = lineIndex(log, "World Block end");
  EXPECT_LT(created, loading);
  EXPECT_LT(loading, blockStart);
  EXPECT_LT(blockStart, blockEnd);
  EXPECT_LT(blockEnd, log.lines.size());
  ASSERT_TRUE(LocalizationManager::Instance());
  EXPECT_GT(LocalizationManager::Instance()->TextCount(), 100u);
  // The fallback of -1 differs from the expected 1, so a key that was never written fails the
  // check.
  EXPECT_EQ(app->store().getInt("prevs_gameShowMoves", -1), 1);  // the settings were loaded (first run)
}

TEST_F(HubTest, BackKeyOnTheBareMainMenuQuits) {
  start();
  ASSERT_TRUE(reachMainMenu());
  driver->pressBack();
  driver->step();
  EXPECT_TRUE(app->runtime().hasQuit());
}

TEST_F(HubTest, BackKeyIsIgnoredUnderTheTouchBlock) {
  start();
  ASSERT_TRUE(reachMainMenu());
  // The bare menu would quit on this key, as the test above shows, so the touch block is the only
  // thing that can make the difference here.
  world().SetTouchBlock(true);
  LogCapture log;
  driver->pressBack();
  driver->step();
  EXPECT_FALSE(app->runtime().hasQuit());
  EXPECT_TRUE(log.contains("Back bei touchblock pressed"));
}

TEST_F(HubTest, BackKeyClosesTheSettingsScreen) {
  start();
  ASSERT_TRUE(reachMainMenu());
  world().HideHauptmenu();
  ASSERT_TRUE(driver->load(scenes::Settings));
  driver->pressBack();
  driver->step(2);
  EXPECT_FALSE(app->runtime().isSceneLoaded(scenes::Settings));
  EXPECT_TRUE(world().in_mainmenu);
  EXPECT_FALSE(app->runtime().hasQuit());
}

TEST_F(HubTest, BackKeyNeverQuitsWhileAScreenIsLoading) {
  start();
  ASSERT_TRUE(reachMainMenu());
  auto load = app->runtime().loadScene(scenes::Settings);
  // With activation held back the load cannot finish, however many steps run, so the key press is
  // sure to fall into the loading phase.
  load->setAllowActivation(false);  // still loading
  driver->step(3);
  driver->pressBack();
  driver->step();
  EXPECT_FALSE(app->runtime().hasQuit());
}

TEST_F(HubTest, BackKeyRunsAScreensOwnBack) {
  start();
  ASSERT_TRUE(reachMainMenu());
  BackCounter::calls = 0;
  ASSERT_TRUE(driver->load(scenes::Highscore));
  driver->pressBack();
  driver->step();
  EXPECT_EQ(BackCounter::calls, 1);
}

TEST_F(HubTest, BackKeyInAGameAgainstTheComputerLeavesAtOnce) {
  start();
  ASSERT_TRUE(reachMainMenu());
  LeaveCounter::backs = 0;
  // The player types decide what the back key does in a game: against a computer it leaves at
  // once, while two humans are asked first, as BackKeyInAHotSeatGameAsksFirst checks.
  GameData::player[0].type = Vestra::PlayerType::Human;
  GameData::player[1].type = Vestra::PlayerType::Computer;
  world().HideHauptmenu();
  ASSERT_TRUE(driver->load(scenes::Game));
  driver->pressBack();
  driver->step();
  EXPECT_EQ(LeaveCounter::backs, 1);
  EXPECT_FALSE(app->runtime().hasQuit());
}

TEST_F(HubTest, ReachesTheMainMenuWithAMissingLanguageFile) {
  TempFolder emptyAssets;
  // The folder exists but holds no language file, so the start-up has to get past a failed read
  // and still arrive at the menu.
  emptyAssets.write("placeholder.txt", "");
  LogCapture log;
  start(emptyAssets.path());
  ASSERT_TRUE(reachMainMenu());
  EXPECT_TRUE(log.contains("Cannot find file: "));
  EXPECT_EQ(app->store().getString("prevs_opponentName", "unset"), "");
}

TEST_F(HubTest, ReachesTheMainMenuWithACorruptSettingsStore) {
  // Written before start(), so the app meets the bad file when it first opens its store.
  data.write("settings.sqlite", "this is not a database at all, just some text that fills a page");
  start();
  EXPECT_TRUE(reachMainMenu());
}

TEST_F(HubTest, SecondHubDestroysItself) {
  start();
  ASSERT_TRUE(reachMainMenu());
  World* first = World::getInstance();
  // The second hub sits on an object of its own. The checks show that the first instance keeps its
  // place and that the whole object World2 is gone, not just its component.
  app->runtime().createObject("World2").addComponent<World>();
  driver->step(2);
  EXPECT_EQ(World::getInstance(), first);
  EXPECT_EQ(app->runtime().find("World2"), nullptr);
}

}  // namespace

namespace {

TEST_F(HubTest, StartedAppScreenshot) {
  start();
  platform::ViewOptions options;
  options.mode = platform::ViewOptions::Mode::Offscreen;
  std::string error;
  auto view = platform::View::create(options, &error);
  // A failed creation is seen as an empty view, with the reason in error.
  ASSERT_TRUE(view) << error;
  view->attach(app->runtime());
  ASSERT_TRUE(reachMainMenu());
  driver->step();
  view->draw(app->runtime());
  const std::filesystem::path folder = BG_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(view->savePng((folder / "app_main_menu.png").string()));
  const platform::Image frame = view->capture();
  // Counts bright, slightly warm pixels; each comparison chain adds 0 or 1. A pixel of (230, 220,
  // 180) counts, while (255, 255, 140) does not because its blue is too low.
  int titlePixels = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const platform::Color c = frame.pixel(x, y);
      titlePixels += c.r > 200 && c.g > 190 && c.b > 150;
    }
  EXPECT_GT(titlePixels, 2000);  // the title is drawn
  view->detach(app->runtime());
}

}  // namespace

namespace {

TEST_F(HubTest, BackKeyCancelsAnOpenPopup) {
  start();
  ASSERT_TRUE(reachMainMenu());
  // 99 is neither of the expected answers, so a callback that never runs fails the test. Back
  // answers an input popup with -1 and an alert with 0. The callbacks hold references to these
  // locals, so they must not run after the test returns.
  int inputAnswer = 99, alertAnswer = 99;
  world().makeInput(10, 0, "Input_Headline", "Input_Hint", "abc", [&](int answer) { inputAnswer = answer; });
  driver->step(4);
  driver->pressBack();
  driver->step(2);
  EXPECT_EQ(inputAnswer, -1);
  EXPECT_TRUE(world().userinput.empty());
  world().makeAlert(0, "Exit_Text", "Exit_Warning", true, 2, [&](int answer) { alertAnswer = answer; });
  driver->step(4);
  ASSERT_TRUE(app->runtime().isSceneLoaded(scenes::PopupAlert));
  driver->pressBack();
  driver->step(2);
  EXPECT_EQ(alertAnswer, 0);
  EXPECT_FALSE(app->runtime().isSceneLoaded(scenes::PopupAlert));
  EXPECT_FALSE(app->runtime().hasQuit());  // the popups took the back key, not the menu
}

TEST_F(HubTest, BackKeyInAHotSeatGameAsksFirst) {
  start();
  ASSERT_TRUE(reachMainMenu());
  LeaveCounter::backs = 0;
  GameData::player[0].type = GameData::player[1].type = Vestra::PlayerType::Human;
  world().HideHauptmenu();
  ASSERT_TRUE(driver->load(scenes::Game));
  driver->pressBack();
  // The alert is open and the count is still 0: the leave request waits until the player has
  // answered.
  driver->step(4);
  EXPECT_TRUE(app->runtime().isSceneLoaded(scenes::PopupAlert));
  EXPECT_EQ(LeaveCounter::backs, 0);
}

TEST(WorldBotName, CoversTheWholeRangeWithoutOverflow) {
  // The name is "Player#" and the number as ten upper-case hex digits, padded with zeros.
  // 2147483647 is 7FFFFFFF, which gives 007FFFFFFF; one million less is 7FF0BDBF.
  EXPECT_EQ(World::BotName(2147483647LL), "Player#007FFFFFFF");
  EXPECT_EQ(World::BotName(2146483647LL), "Player#007FF0BDBF");
  // Samples many generated names, as one could land in range by chance. The length is 7 + 10 = 17,
  // and substr(7) leaves only the hex digits. Both ends of the range are allowed.
  for (int i = 0; i < 2000; ++i) {
    const std::string name = World::CreateBotName();
    ASSERT_EQ(name.size(), 17u);
    const long long n = std::stoll(name.substr(7), nullptr, 16);
    ASSERT_GE(n, 2146483647LL);
    ASSERT_LE(n, 2147483647LL);
  }
}

}  // namespace

namespace {

TEST_F(HubTest, TheRecordedThrowsAreLoadedIntoTheCacheAtStartUp) {
  LogCapture log;
  start();
  ASSERT_TRUE(reachMainMenu());
  // Being in the main menu does not mean that the dice data is there yet, so the test waits for it
  // separately, checking the instance for null first.
  ASSERT_TRUE(
      driver->loop().runUntil([] { return DiceDataCache::Instance() && DiceDataCache::Instance()->IsLoaded(); }, 60));
  DiceDataCache& cache = *DiceDataCache::Instance();
  ASSERT_EQ(cache.cacheW.size(), 10u);
  ASSERT_EQ(cache.cacheB.size(), 10u);
  for (int n = 0; n < 10; ++n) {
    // The labels count from one: index 0 is reported as r1 for cacheW and l1 for cacheB.
    EXPECT_TRUE(cache.cacheW[std::size_t(n)]) << "r" << n + 1;
    EXPECT_TRUE(cache.cacheB[std::size_t(n)]) << "l" << n + 1;
  }
  EXPECT_TRUE(log.contains("Dice Data loaded"));
  EXPECT_FALSE(log.contains("Cannot find file"));
}

struct SoundRecorder : SoundOutput {
  void play(Sounds sound, float) override { played.push_back(sound); }
  void stop() override {}
  std::vector<Sounds> played;
};

TEST_F(HubTest, AButtonWithTheClickSoundPlaysItThroughTheHub) {
  start();
  ASSERT_TRUE(reachMainMenu());
  SoundRecorder sounds;
  app->runtime().provide<SoundOutput>(&sounds);
  platform::SceneObject& canvas = app->runtime().createObject("TestCanvas");
  canvas.addComponent<platform::Canvas>();
  platform::SceneObject& button = app->runtime().createObject("Roll", &canvas);
  button.addComponent<platform::UiRect>(platform::RectLayout::centredAt({0.5f, 0.5f}, {200, 100}));
  button.addComponent<platform::Button>();
  button.addComponent<ButtonClickSound>();
  driver->step();
  ASSERT_TRUE(driver->press("TestCanvas/Roll"));
  driver->step(2);
  // The recorder is a local, so the runtime must let go of it before the test returns. This comes
  // ahead of the size check, whose failure would return early.
  app->runtime().provide<SoundOutput>(nullptr);
  ASSERT_EQ(sounds.played.size(), 1u);
  EXPECT_EQ(sounds.played[0], Sounds::Button);
}

}  // namespace

namespace {

TEST_F(HubTest, RenderSpeedChangesTheRateOnlyWithBatterySaving) {
  start();
  ASSERT_TRUE(reachMainMenu());
  // The first expectation holds only with battery saving off, so the starting state is checked
  // instead of assumed.
  ASSERT_FALSE(Globals::SAVE_BATTERY);
  SetRenderSpeed(world(), {});
  EXPECT_EQ(world().renderInterval, 1) << "off in every build: full rate";
  Globals::SAVE_BATTERY = true;
  SetRenderSpeed(world(), {});
  EXPECT_EQ(world().renderInterval, 5) << "nothing moves: one frame in five";
  // Battery saving is still on here; the moving checker alone brings the interval back from 5 to
  // 1, which is every frame.
  SetRenderSpeed(world(), {.checkerMoving = true});
  EXPECT_EQ(world().renderInterval, 1);
}

}  // namespace
