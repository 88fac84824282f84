// A whole game against the computer in a real window (under Xvfb in CTest),
// played with the mouse alone: from the main menu through the setup, every
// roll, checker, target and end of turn clicked, to the result alert.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "config/globals.h"
#include "shell/game_setup/game_setup_layout.h"
#include "shell/main_menu/main_menu_layout.h"
#include "shell/match/game_data.h"
#include "shell/match_start/game_loader.h"
#include "shell/popups/popup_alert.h"
#include "shell/popups/popups.h"
#include "support/mouse_clicks.h"
#include "support/started_app.h"
#include "table/board.h"
#include "table/game_scene.h"
#include "table/game_ui.h"

namespace {

// Runs the started app in a real window and drives it one frame at a time. The click helpers go
// through the window's events, so a click takes the same way as a player's.
class GameWindow : public StartedApp {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    unsetenv("SDL_VIDEODRIVER");
    start([](platform::App& a) { a.store().setInt("prevs_kiAktiv", 1); });
    platform::ViewOptions options;
    options.mode = platform::ViewOptions::Mode::Window;
    // Creation has to fail without a display; an offscreen view would let the test pass with no
    // window.
    options.offscreenWhenNoDisplay = false;
    options.title = "Backgammon game test";
    std::string error;
    view = platform::View::create(options, &error);
    ASSERT_TRUE(view) << error;
    view->attach(app->runtime());
    driver->loop().setFrameSeconds(1.0 / 20.0);
    // This is a global that outlives the test, so TearDown sets it back to 1.
    Globals::DICE_ROLL_SPEED = 10.0f;
  }
  void TearDown() override {
    // SetUp may have skipped before a view was made. An existing one is detached while the app's
    // runtime is still there, before the base class tears down.
    if (view) view->detach(app->runtime());
    view.reset();
    Globals::DICE_ROLL_SPEED = 1.0f;
    StartedApp::TearDown();
  }
  void frame() {
    // Events are pumped before the step so that the step already sees them. Drawing only every
    // eighth frame saves time and does not affect the game.
    view->pumpEvents(app->runtime());
    app->runtime().setPaused(false);
    driver->step();
    if (++frames % 8 == 0) {
      view->draw(app->runtime());
      view->present();
    }
  }
  // The condition is tested before each frame and once after the last, so one that already holds
  // costs no frame. With a condition that is never true this simply waits: 30 frames are 1.5
  // seconds of game time.
  bool frameUntil(const std::function<bool()>& done, int count) {
    for (int i = 0; i < count; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // A left click of the mouse at a pointer target, through the window's event queue.
  void click(platform::PointerTarget& target) {
    PushMouseClick(target.pressPoint(), [this] { frame(); });
  }
  // Returns false if the object is missing, has no pointer target or is not shown, so the game
  // loop can just try again on a later pass.
  bool clickPath(std::string_view path) {
    platform::SceneObject* object = driver->find(path);
    auto* target = object ? object->getComponent<platform::PointerTarget>() : nullptr;
    if (!target || !platform::isShownOnCanvas(*object)) return false;
    click(*target);
    return true;
  }
  bool clickPart(platform::SceneObject& root, std::string_view path) {
    platform::SceneObject* part = root.child(path);
    auto* target = part ? part->getComponent<platform::PointerTarget>() : nullptr;
    if (!target) return false;
    click(*target);
    return true;
  }
  // n must be at least 1, because n - 1 would wrap around for 0; callers check for an empty list
  // first. The fixed seed repeats the same sequence of picks.
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }

  std::unique_ptr<platform::View> view;
  long frames = 0;
  std::mt19937 random{5};
};

TEST_F(GameWindow, AWholeGameAgainstTheComputerIsPlayedWithTheMouseAlone) {
  ASSERT_TRUE(frameUntil([&] { return World::getInstance() && world().in_mainmenu; }, 600));
  frameUntil([] { return false; }, 30);
  // The player rolls and ends each turn with the button.
  Prefs::gameAutomaticEnd = 0;
  Prefs::gameAutomaticRoll = 0;
  Prefs::chipAnimation = Prefs::ANIMATION_INSTANT;
  Prefs::gameSound = 0;
  ASSERT_TRUE(clickPath(mainmenu_layout::kOffline));
  ASSERT_TRUE(frameUntil([&] { return driver->find(setup_layout::kRoot) != nullptr; }, 20));
  frameUntil([] { return false; }, 10);
  ASSERT_TRUE(clickPath(std::string(setup_layout::kRoot) + "/" + setup_layout::kStart));
  ASSERT_TRUE(
      frameUntil([&] { return Board::getInstance()->GUI.get() && Status::SetupComplete && GameLoader::ready; }, 2000));
  Board& board = *Board::getInstance();
  // Each seat has its own autoroll flag besides the preference, and it is cleared once the match
  // is loaded.
  for (auto& seat : GameData::player) seat.autoroll = 0;
  int rolls = 0, commits = 0, checkerClicks = 0;
  bool resultAlert = false, shotTaken = false;
  for (int i = 0; i < 30000 && !resultAlert; ++i) {
    Popups& popups = *Popups::Of(app->runtime());
    // Alerts are dealt with before anything else, the last opened first. The result alert ends the
    // loop, any other is closed with its OK button.
    if (std::vector<PopupAlert*> alerts = popups.openAlerts(); !alerts.empty()) {
      if (alerts.back()->isGameOver()) {
        resultAlert = true;
        break;
      }
      clickPart(alerts.back()->object(), "Panel/btn_ok");
      continue;
    }
    frame();
    GameUI* ui = board.GUI.get();
    // A frame has already run in this pass, so waiting for the board to settle still moves the
    // game on.
    if (!ui || !popups.openInfos().empty() || board.pending || board.working || !board.vframe) continue;
    // Rolling and ending the turn share one button, told apart by its status. The click stands in
    // the condition so that only a delivered one is counted.
    if (ui->statusRollButton == ButtonStatus::Roll && clickPath(game_scene::kRollButton)) {
      ++rolls;
      continue;
    }
    if (ui->statusRollButton == ButtonStatus::EndOfTurn && clickPath(game_scene::kRollButton)) {
      ++commits;
      continue;
    }
    if (!board.CheckAllowed("onPointClicked")) continue;
    // After three ended turns the picture shows a position that has moved on from the start.
    if (!shotTaken && commits >= 3) {
      view->draw(app->runtime());
      EXPECT_TRUE(view->capture().savePng(ScreenshotPath("window_game_in_progress")));
      shotTaken = true;
    }
    std::vector<Point*> starts, targets;
    Point* selected = nullptr;
    for (auto& ref : board.point) {
      Point* p = ref.get();
      if (p->selected) selected = p;
      if (p->validStart && !p->selected) starts.push_back(p);
    }
    auto addTarget = [&](Point* p) {
      // A point can be clickable and a valid end yet marked illegal, so that flag is tested as
      // well.
      if (p->clickable && p->validEnd && !p->illegal) targets.push_back(p);
    };
    for (auto& ref : board.point) addTarget(ref.get());
    for (auto& ref : board.home) addTarget(ref.get());
    Point* next = nullptr;
    // A selected checker goes to a random target. Without a target, or with nothing selected,
    // another start point is clicked instead.
    if (selected && !targets.empty()) next = targets[pick(targets.size())];
    else if (!starts.empty()) next = starts[pick(starts.size())];
    if (auto* target = next ? next->object().getComponent<platform::PointerTarget>() : nullptr) {
      click(*target);
      ++checkerClicks;
    }
  }
  // The last frames may not have been drawn, so the picture is refreshed before it is captured.
  view->draw(app->runtime());
  EXPECT_TRUE(view->capture().savePng(ScreenshotPath("window_game_result")));
  EXPECT_TRUE(resultAlert) << "rolls " << rolls << " commits " << commits << " clicks " << checkerClicks;
  EXPECT_GT(checkerClicks, 10);
  EXPECT_GT(rolls, 3);
  EXPECT_GT(commits, 3);
}

}  // namespace
