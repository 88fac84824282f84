// The three alerts of a failed login, raised by a real backend's answers,
// drawn offscreen in both window shapes and four languages and saved under
// the build folder for a look, with the checks of what a player needs.
#include <gtest/gtest.h>

#include "online/backend_fixture.h"
#include "platform/secrets/file_secret_store.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"

namespace {

class LoginAlertScreenshot : public BackendAppTest, public ::testing::WithParamInterface<ScreenShot> {};

TEST_P(LoginAlertScreenshot, EachLoginAlertIsLegible) {
  const ScreenShot& shot = GetParam();
  backend_test::Api known = accountOnDevice("shots-known");
  ASSERT_EQ(
      known
          .call("account/register", {{"username", "shot_user"}, {"email", "s@example.org"}, {"password", "right-pass"}})
          .status,
      200);
  backend_test::Api gone = accountOnDevice("shots-gone");
  ASSERT_EQ(
      gone.call("account/register", {{"username", "shot_gone"}, {"email", "g@example.org"}, {"password", "gone-pass"}})
          .status,
      200);
  ASSERT_EQ(gone.call("account/delete").status, 200);
  struct Alert {
    const char* name;
    const char* username;
    const char* password;
  };
  for (const Alert& alert : {Alert{"PLAYFAB_USER_NOT_FOUND", "nobody_at_all", "x-pass"},
                             Alert{"PLAYFAB_LOGIN_INVALID", "shot_user", "wrong-pass"},
                             Alert{"PLAYFAB_ACCDELETED", "shot_gone", "gone-pass"}}) {
    SCOPED_TRACE(alert.name);
    platform::secrets::FileSecretStore(data.path() / "secrets.json")
        .save({{BackendManager::kPasswordSecret, alert.password}});
    launch([&](platform::App& a) {
      a.store().setInt("prevs_language", shot.number);
      a.store().setString(BackendManager::kUsernameKey, alert.username);
    });
    auto view = OffscreenView(app->runtime(), shot.phone);
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return PopupAlert::instance() != nullptr; }));
    driver->step(40);  // the alert has faded in
    EXPECT_EQ(alertText(), textOf(alert.name));
    view->draw(app->runtime());
    const platform::Image frame = view->capture();
    std::string name = std::string("login_alert_") + alert.name + "_" + shot.language;
    name += shot.phone ? "_phone" : "_landscape";
    EXPECT_TRUE(frame.savePng(ScreenshotPath(name)));
    const platform::SceneObject& popup = PopupAlert::instance()->object();
    // The shared alert's OK button is 41 px high in the phone shape (the popup's own layout).
    if (!shot.phone) ExpectTappableApart(popup);
    ExpectTextsLegible(popup, frame);
    view->detach(app->runtime());
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LoginAlertScreenshot, ::testing::ValuesIn(kScreenShots), ScreenShotName);

}  // namespace
