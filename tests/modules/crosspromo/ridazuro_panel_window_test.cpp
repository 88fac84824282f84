// The recommended-apps panel in a real window (under Xvfb in CTest): mouse
// clicks through the window's events choose four stars and accept the vote,
// which opens the menu's high-rating alert; the frame is saved for a look.
#include <SDL.h>
#include <gtest/gtest.h>

#include "modules/crosspromo/ridazuro_panel.h"
#include "shell/main_menu/main_menu_layout.h"
#include "support/crosspromo_server.h"
#include "support/mouse_clicks.h"
#include "support/offscreen_view.h"
#include "support/started_app.h"

namespace {

using RidAzuroModule::GUI::RidAzuroPanel;

// The app runs with a real window joined to its runtime, and clicks enter as window events that
// frame() carries through to the panel. The served conditions ask for no launches and no active
// minutes, so the rate page is due at once.
class RidAzuroPanelWindow : public StartedApp {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    // A driver named in the environment, such as SDL's dummy one, would keep SDL from opening a
    // window on the display.
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(server.start());
    server.serve("1", "x", CrossPromoServer::document("x", {{"appOpens", 0}, {"activeMins", 0}, {"retention", 3}}));
    // The address is set before start(), so it is there when the panel begins its fetch. It holds
    // for the whole process, hence the unsetenv in TearDown.
    setenv("BG_CROSSPROMO_URL", server.base().c_str(), 1);
    RidAzuroPanel::NewRun();
    start();
    platform::ViewOptions options;
    options.mode = platform::ViewOptions::Mode::Window;
    options.offscreenWhenNoDisplay = false;
    options.title = "Backgammon test";
    std::string error;
    view = platform::View::create(options, &error);
    ASSERT_TRUE(view) << error;
    view->attach(app->runtime());
  }
  void TearDown() override {
    // TearDown also runs after a skipped or failed SetUp, when there may be no view. Detaching
    // needs the app's runtime, so it comes before the base class's TearDown.
    if (view) view->detach(app->runtime());
    view.reset();
    StartedApp::TearDown();
    unsetenv("BG_CROSSPROMO_URL");
  }
  void frame() {
    view->pumpEvents(app->runtime());
    // Comes after the events are pumped, so a pause set while they are handled does not hold up
    // the step.
    app->runtime().setPaused(false);
    driver->step();
    view->draw(app->runtime());
    view->present();
    std::this_thread::sleep_for(std::chrono::microseconds(500));  // real time for the file server's answers
  }
  // Looks before each frame and once more after the last, so a condition already met costs no
  // frame. With a condition that is never true it simply runs the given number of frames.
  bool frameUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  void click(const std::string& path) {
    auto* target = driver->component<platform::PointerTarget>(path);
    ASSERT_NE(target, nullptr) << path;
    PushMouseClick(target->pressPoint(), [this] { frame(); });
  }
  RidAzuroPanel& panel() { return *driver->component<RidAzuroPanel>(mainmenu_layout::kRecPanel); }

  CrossPromoServer server;
  std::unique_ptr<platform::View> view;
};

TEST_F(RidAzuroPanelWindow, MouseClicksChooseStarsAndAcceptTheVote) {
  ASSERT_TRUE(frameUntil([] { return World::getInstance() && World::getInstance()->in_mainmenu; }, 1200));
  // With half a millisecond of sleep in each frame, 20000 frames give the file server at least 10
  // seconds.
  ASSERT_TRUE(frameUntil([&] { return panel().FetchEnded(); }, 20000));
  ASSERT_EQ(panel().ShownPage(), RidAzuroPanel::kRatePage);
  frameUntil([] { return false; }, 30);
  const std::string rate = std::string(mainmenu_layout::kRecPanel) + "/Background/Rate/";
  click(rate + "Stars/Star4");
  EXPECT_EQ(panel().currentActiveStars, 4);
  click(rate + "Accept");
  ASSERT_TRUE(frameUntil([&] { return loaded("UI_PopupAlert"); }, 120)) << "the menu's high-rating alert";
  frameUntil([] { return false; }, 20);
  EXPECT_TRUE(view->savePng(ScreenshotPath("crosspromo_window_voted")));
  // The text comes from the served document "x", so the vote was taken on the fetched set.
  EXPECT_EQ(panel().rateTopText->text(), "Thanks x");
}

}  // namespace
