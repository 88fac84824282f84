// The main menu drawn offscreen in both window shapes and four languages,
// saved under the build folder for a look, with checks of what a player needs:
// every button large enough and apart, every text drawn and legible.
#include <gtest/gtest.h>

#include "shell/main_menu/main_menu_layout.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"
#include "support/started_app.h"

namespace {

using Shot = ScreenShot;

class MainMenuScreenshot : public StartedApp, public ::testing::WithParamInterface<Shot> {};

TEST_P(MainMenuScreenshot, ShowsEveryButtonLegibly) {
  const Shot& shot = GetParam();
  start([&](platform::App& a) {
    a.store().setInt("prevs_language", shot.number);
    // A saved game, so that the continue button is there too.
    a.store().setInt("prevs_gameShowMoves", 1);
    a.store().setInt("prevs_saveGameAvailable", 1);
    a.store().setInt("prevs_kiAktiv", 1);
  });
  auto view = OffscreenView(app->runtime(), shot.phone, shot.notch);
  ASSERT_TRUE(view);
  ASSERT_TRUE(reachMainMenu());
  driver->step(40);  // the buttons have faded in
  view->draw(app->runtime());
  const platform::Image frame = view->capture();
  const std::string name = std::string("main_menu_") + shot.language + ShapeSuffix(shot);
  EXPECT_TRUE(frame.savePng(ScreenshotPath(name)));
  const platform::SceneObject& canvas = *driver->find(mainmenu_layout::kCanvas);
  ExpectTappableApart(canvas);
  ExpectTextsLegible(canvas, frame);
  ExpectDrawnByTheKit(canvas);
  view->detach(app->runtime());
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainMenuScreenshot, ::testing::ValuesIn(kScreenShots), ScreenShotName);

}  // namespace
