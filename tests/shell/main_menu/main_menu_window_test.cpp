// The started app in a real window (under Xvfb in CTest): mouse clicks
// through the window's events reach the main menu and the setup, and the
// window's frame is saved for a look.
#include <SDL.h>
#include <gtest/gtest.h>

#include "shell/game_setup/game_setup_layout.h"
#include "shell/hub/scene_names.h"
#include "shell/main_menu/main_menu_layout.h"
#include "shell/settings_ui/settings_ui_layout.h"
#include "support/mouse_clicks.h"
#include "support/started_app.h"
#include "support/test_window.h"

namespace {

// Runs the started app behind a real window. Clicks go into the window's event queue and take
// effect only as frame() works through it, so each wait here runs whole window frames instead of
// stepping the driver alone.
class MainMenuWindow : public StartedApp {
 protected:
  void SetUp() override {
    // A skip in SetUp leaves out the test body, but TearDown still runs, with no view and no
    // started app.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    // A value left in the environment, such as the dummy driver, would keep SDL from using the
    // display. It has to go before the window is opened.
    unsetenv("SDL_VIDEODRIVER");
    start();
    std::string error;
    view = OpenTestWindow(app->runtime(), &error);
    ASSERT_TRUE(view) << error;
  }
  void TearDown() override {
    // The view leaves the runtime while the app still exists, then it is destroyed, and only then
    // does the base class end the app.
    if (view) view->detach(app->runtime());
    view.reset();
    StartedApp::TearDown();
  }
  // One frame of the window loop: its events, a step, a drawing.
  void frame() { WindowFrame(*view, *driver); }
  bool frameUntil(const std::function<bool()>& done, int frames) {
    // The condition is checked before each frame and once after the last, so one that already
    // holds costs no frame. A condition that is never true simply runs the given number of frames.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // A left click of the mouse at the centre of a control, through the window's event queue.
  void click(std::string_view path) {
    auto* target = driver->component<platform::PointerTarget>(path);
    ASSERT_NE(target, nullptr) << path;
    PushMouseClick(target->pressPoint(), [this] { frame(); });
  }
  std::unique_ptr<platform::View> view;
};

TEST_F(MainMenuWindow, MouseClicksOpenTheSetupAndGoBack) {
  ASSERT_TRUE(frameUntil([&] { return World::getInstance() && world().in_mainmenu; }, 600));
  frameUntil([] { return false; }, 30);
  EXPECT_TRUE(view->capture().savePng(ScreenshotPath("window_main_menu")));
  click(mainmenu_layout::kOffline);
  ASSERT_TRUE(frameUntil([&] { return driver->find(setup_layout::kRoot) != nullptr; }, 10));
  frame();
  click(std::string(setup_layout::kRoot) + "/" + setup_layout::kColorCpu);
  EXPECT_EQ(Prefs::color, 0);
  EXPECT_TRUE(view->capture().savePng(ScreenshotPath("window_setup")));
  click(std::string(setup_layout::kRoot) + "/" + setup_layout::kBack);
  frameUntil([&] { return !loaded(scenes::GameSetup); }, 5);
  EXPECT_FALSE(loaded(scenes::GameSetup));
  EXPECT_TRUE(world().in_mainmenu);
}

TEST_F(MainMenuWindow, MouseClicksChangeASwitchAndTheLanguageInTheSettings) {
  ASSERT_TRUE(frameUntil([&] { return World::getInstance() && world().in_mainmenu; }, 600));
  frameUntil([] { return false; }, 30);
  click(mainmenu_layout::kSettings);
  ASSERT_TRUE(frameUntil([&] { return driver->find(settings_layout::kPip) != nullptr; }, 10));
  frameUntil([] { return false; }, 20);
  // The starting value is read, not assumed; 1 - pip then expects 0 to become 1 and 1 to become 0.
  const int pip = Prefs::gamePip;
  click(settings_layout::kPip);
  EXPECT_EQ(Prefs::gamePip, 1 - pip);
  click(std::string(settings_layout::kLanguages) + "/Lang1");
  // Waits for the back button as well as the language, since it is clicked next.
  ASSERT_TRUE(frameUntil([&] { return Prefs::language == 1 && driver->find(settings_layout::kBack); }, 10));
  frameUntil([] { return false; }, 20);
  EXPECT_TRUE(view->capture().savePng(ScreenshotPath("window_settings")));
  click(settings_layout::kBack);
  ASSERT_TRUE(frameUntil([&] { return world().in_mainmenu && !loaded(scenes::Settings); }, 10));
  frameUntil([] { return false; }, 30);
  // The menu was hidden when the language changed, so its label shows that the change reached it
  // too.
  EXPECT_EQ(driver->component<platform::TextView>(std::string(mainmenu_layout::kOffline) + "/Label")->text(),
            "Offline spielen");
  EXPECT_TRUE(view->capture().savePng(ScreenshotPath("window_main_menu_de")));
}

}  // namespace
