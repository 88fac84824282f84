// The settings screen, the profile hub, the about, invite and manual screens,
// the notification hint and the invite screen's "No_app" alert drawn offscreen
// in both window shapes and four languages, saved for a look, with the checks a player needs: every button
// large enough and apart, every text drawn and legible.
#include <gtest/gtest.h>

#include "platform/device/url_opener.h"
#include "profile_fixture.h"
#include "shell/profil/manual.h"
#include "shell/texts/localized.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"

namespace {

struct Screen {
  friend void PrintTo(const Screen& c, std::ostream* out) { *out << c.picture; }
  const char* picture;  // the picture's name before the language
  const char* scene;
  const char* root;
  bool lastPage = false;  // the manual turned to its last page
};

const Screen kScreens[] = {{"settings", scenes::Settings, "Settings_UI"},
                           {"profil", scenes::Profil, "Profil_UI"},
                           {"info", scenes::Info, "Info_UI"},
                           {"invite", scenes::Invite, "Invite_UI"},
                           {"manual", scenes::Manual, "Manual_UI"},
                           {"manual_last", scenes::Manual, "Manual_UI", true},
                           {"pnhint", scenes::PnHint, "PnHint_UI"}};

class ProfileScreenshot : public ProfileScreens,
                          public ::testing::WithParamInterface<std::tuple<Screen, ScreenShot>> {};

TEST_P(ProfileScreenshot, ShowsEveryButtonLegibly) {
  // Named references, not a structured binding: clang 14 cannot capture one in a lambda.
  const auto& screen = std::get<0>(GetParam());
  const auto& shot = std::get<1>(GetParam());
  startWithStandIns(false, [&](platform::App& a) { a.store().setInt("prevs_language", shot.number); });
  auto view = OffscreenView(app->runtime(), shot.phone, shot.notch);
  ASSERT_TRUE(view);
  world().HideHauptmenu();
  ASSERT_TRUE(driver->load(screen.scene));
  if (screen.lastPage) Manual::instance->ShowPage(Manual::kPages);
  driver->step(30);  // the opening has ended
  view->draw(app->runtime());
  const platform::Image frame = view->capture();
  const std::string name = std::string(screen.picture) + "_" + shot.language + ShapeSuffix(shot);
  EXPECT_TRUE(frame.savePng(ScreenshotPath(name)));
  const platform::SceneObject& root = *driver->find(screen.root);
  ExpectTappableApart(root);
  ExpectTextsLegible(root, frame);
  ExpectDrawnByTheKit(root);
  view->detach(app->runtime());
}

class InviteNoAppScreenshot : public ProfileScreens, public ::testing::WithParamInterface<ScreenShot> {};

// A mail that cannot be handed on (no opener): the "No_app" alert over the invite screen.
TEST_P(InviteNoAppScreenshot, ShowsTheNoAppAlertLegiblyOverTheInviteScreen) {
  const ScreenShot& shot = GetParam();
  startWithStandIns(false, [&](platform::App& a) {
    a.store().setInt("prevs_language", shot.number);
    a.runtime().provide<platform::device::UrlOpener>(nullptr);
  });
  auto view = OffscreenView(app->runtime(), shot.phone);
  ASSERT_TRUE(view);
  pressAll({mainmenu_layout::kInvite});
  ASSERT_TRUE(loaded(scenes::Invite));
  driver->step(30);  // the opening has ended
  pressAll({"Invite_UI/Panel/btn_mail"});
  ASSERT_TRUE(driver->loop().runUntil([&] { return driver->find("PopupAlert_UI") != nullptr; }, 20));
  driver->step(20);
  view->draw(app->runtime());
  const platform::Image frame = view->capture();
  EXPECT_TRUE(frame.savePng(ScreenshotPath(std::string("invite_no_app_") + ScreenShotName({shot, 0}))));
  EXPECT_EQ(text("PopupAlert_UI/Panel/txt"), Localized("No_app"));
  const platform::SceneObject& root = *driver->find("PopupAlert_UI");
  ExpectTappableApart(root);
  ExpectTextsLegible(root, frame);
  ExpectDrawnByTheKit(root);
  view->detach(app->runtime());
}

INSTANTIATE_TEST_SUITE_P(Shots, InviteNoAppScreenshot, ::testing::ValuesIn(kScreenShots), ScreenShotName);

std::string ShotName(const ::testing::TestParamInfo<std::tuple<Screen, ScreenShot>>& info) {
  const Screen& screen = std::get<0>(info.param);
  const ScreenShot& shot = std::get<1>(info.param);
  return std::string(screen.picture) + "_" + shot.language + ShapeSuffix(shot);
}

INSTANTIATE_TEST_SUITE_P(Screens, ProfileScreenshot,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kScreenShots)),
                         ShotName);

}  // namespace
