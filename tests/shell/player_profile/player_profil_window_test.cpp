// The account screen in a real window (under Xvfb in CTest): the register
// form filled through the window's events (clicks on the fields, typed text
// in the input popup, OK), sent to the loopback backend, the drawn password
// masked, and back to the profile hub.
#include <SDL.h>
#include <gtest/gtest.h>

#include "player_profil_fixture.h"
#include "support/mouse_clicks.h"
#include "support/test_window.h"

namespace {

using namespace profile_test;

// Puts a real view on top of the base fixture. The view hangs on the app's runtime, so launch()
// must come before openWindow(), and the view must be gone before the base tears the app down.
class PlayerProfilWindow : public PlayerProfilTest {
 protected:
  void SetUp() override {
    // The skip returns before the base's SetUp, but googletest still runs TearDown, which
    // therefore has to cope with a view that was never opened.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    // SDL takes its video driver from this variable when it is set; a value such as dummy would
    // give no window on the display.
    unsetenv("SDL_VIDEODRIVER");
    PlayerProfilTest::SetUp();
  }
  void TearDown() override {
    // Detaching needs the app's runtime, so it comes before the base's TearDown.
    if (view) view->detach(app->runtime());
    view.reset();
    PlayerProfilTest::TearDown();
  }
  void openWindow() {
    std::string error;
    view = OpenTestWindow(app->runtime(), &error);
    ASSERT_TRUE(view) << error;
  }
  void frame() { WindowFrame(*view, *driver); }
  // Waits in real time, not in a number of frames. A condition that already holds costs no frame,
  // and the last check catches one fulfilled by the frame that crossed the limit.
  bool frameUntil(const std::function<bool()>& done, double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void click(std::string_view path) {
    // A failed ASSERT in these helpers leaves the helper, not the test, which goes on with its
    // next line.
    auto* target = driver->component<platform::PointerTarget>(path);
    ASSERT_NE(target, nullptr) << path;
    PushMouseClick(target->pressPoint(), [this] { frame(); });
    frames(3);
  }
  // Text typed on the keyboard, as the window delivers it.
  void typeText(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text.c_str());
    SDL_PushEvent(&event);
    frames(2);
  }
  // Clicks a field, clicks the popup's field, types and clicks OK.
  void fill(std::string_view field, const std::string& text) {
    click(field);
    ASSERT_TRUE(frameUntil([&] { return inputOpen() && popupField(); }));
    frames(20);
    click("Popup/Panel/input");
    typeText(text);
    frames(2);
    // Checked while the popup is still open with the typed password in it, before OK hands it to
    // the form.
    if (text == kPassword) {
      EXPECT_TRUE(view->capture().savePng(ScreenshotPath("window_playerprofile_password_popup")));
      EXPECT_EQ(ViewsHolding(app->runtime(), kPassword), std::vector<std::string>{});
    }
    click("Popup/Panel/btn_ok");
    ASSERT_TRUE(frameUntil([&] { return !inputOpen(); }));
    frames(5);
  }
  std::unique_ptr<platform::View> view;
};

TEST_F(PlayerProfilWindow, TheRegisterFormIsFilledThroughTheWindowAndSent) {
  launch();
  openWindow();
  ASSERT_TRUE(frameUntil([&] {
    // The two instance checks stand before manager() and world() are used, since the first frames
    // may come before either exists.
    return BackendManager::Instance() && manager().IsLoggedIn() && manager().NameAccepted() && World::getInstance() &&
           world().in_mainmenu;
  }));
  frames(30);
  click(mainmenu_layout::kProfile);
  ASSERT_TRUE(frameUntil([&] { return shown("Profil_UI/Panel/btn_account"); }));
  frames(10);
  click("Profil_UI/Panel/btn_account");
  ASSERT_TRUE(frameUntil([&] { return screen() && shown(layout::kRegister); }));
  frames(10);
  click(layout::kRegister);
  ASSERT_TRUE(shown(layout::kMailRow));
  fill(layout::kUsernameField, "window_user");
  fill(layout::kMailField, "window@example.org");
  fill(layout::kPasswordField, kPassword);
  EXPECT_EQ(fieldText(layout::kUsernameField), "window_user");
  EXPECT_EQ(fieldText(layout::kPasswordField).find(kPassword), std::string::npos);
  EXPECT_TRUE(view->capture().savePng(ScreenshotPath("window_playerprofile_register")));
  // The button that opened the form now sends it.
  click(layout::kRegister);
  ASSERT_TRUE(frameUntil([&] { return alertText() == textOf("PLAYFAB_REGISTER_OK"); }));
  frames(20);
  click("PopupAlert_UI/Panel/btn_ok");
  // The stored credentials are read after the touch block is released, not as soon as the alert
  // appears.
  ASSERT_TRUE(frameUntil([&] { return PopupAlert::instance() == nullptr && !world().TouchBlockShown(); }));
  frames(10);
  EXPECT_EQ(storedUsername(), "window_user");
  EXPECT_EQ(storedPassword(), kPassword);
  EXPECT_EQ(fieldText(layout::kPasswordField), PlayerProfil::kStoredPasswordMask);
  EXPECT_TRUE(view->capture().savePng(ScreenshotPath("window_playerprofile_registered")));
  click(layout::kBack);
  ASSERT_TRUE(frameUntil([&] { return !loaded(scenes::PlayerProfile) && shown("Profil_UI/Panel/btn_account"); }));
}

}  // namespace
