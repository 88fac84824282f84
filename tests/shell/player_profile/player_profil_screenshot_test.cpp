// The account screen drawn offscreen in both window shapes and four
// languages, in each of its states (guest view, register form, login form,
// registered view, avatar chooser), saved under the build folder for a look,
// with the checks of what a player needs.
#include <gtest/gtest.h>

#include "player_profil_fixture.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"

namespace {

using namespace profile_test;

class PlayerProfilScreenshot : public PlayerProfilTest, public ::testing::WithParamInterface<ScreenShot> {
 protected:
  // Draws the screen, saves it as "playerprofile_<state>_<lang>_<shape>" and checks it.
  void shoot(platform::View& view, const char* state) {
    SCOPED_TRACE(state);
    driver->step(30);  // faded in
    view.draw(app->runtime());
    const platform::Image frame = view.capture();
    const ScreenShot& shot = GetParam();
    EXPECT_TRUE(
        frame.savePng(ScreenshotPath(std::string("playerprofile_") + state + "_" + shot.language + ShapeSuffix(shot))));
    const platform::SceneObject& root = *driver->find(layout::kRoot);
    ExpectTappableApart(root);
    ExpectTextsLegible(root, frame);
    ExpectDrawnByTheKit(root);
    expectNoViewHoldsPassword();
  }
};

TEST_P(PlayerProfilScreenshot, EveryStateIsLegibleAndTappable) {
  const ScreenShot& shot = GetParam();
  launchAndOpen([&](platform::App& a) { a.store().setInt("prevs_language", shot.number); });
  auto view = OffscreenView(app->runtime(), shot.phone, shot.notch);
  ASSERT_TRUE(view);
  shoot(*view, "guest");

  tap(layout::kLogin);
  type(layout::kUsernameField, "Ünïcode_user");
  type(layout::kPasswordField, kPassword);
  shoot(*view, "login");
  tap(layout::kAbbrechen);

  tap(layout::kRegister);
  type(layout::kUsernameField, "shot_player");
  type(layout::kMailField, "shot.player@example.org");
  type(layout::kPasswordField, kPassword);
  shoot(*view, "register");
  tap(layout::kRegister);
  expectAlert(textOf("PLAYFAB_REGISTER_OK"));
  ASSERT_TRUE(requestsEnded());
  shoot(*view, "registered");

  tap(layout::kNewIcon);
  tap(layout::IconPath(4));
  shoot(*view, "avatars");
  view->detach(app->runtime());
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlayerProfilScreenshot, ::testing::ValuesIn(kScreenShots), ScreenShotName);

}  // namespace
