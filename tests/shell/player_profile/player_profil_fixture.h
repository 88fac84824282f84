#pragma once
// The started app with its backend manager against a real bg-backend on
// loopback, with the account screen opened from the profile hub, and the
// steps a player takes on it: tapping a field, typing into the input popup,
// confirming an alert. Every line of the log is kept, to be searched for the
// test password.
#include <string>
#include <vector>

#include "online/backend_fixture.h"
#include "platform/secrets/file_secret_store.h"
#include "shell/hub/scene_names.h"
#include "shell/main_menu/main_menu_layout.h"
#include "shell/player_profile/player_profil.h"
#include "shell/player_profile/player_profile_layout.h"
#include "shell/popups/popup_input.h"

namespace profile_test {

namespace layout = player_profile_layout;

// The text views of every loaded scene whose text holds the fragment.
inline std::vector<std::string> ViewsHolding(platform::Runtime& runtime, const std::string& fragment) {
  std::vector<std::string> found;
  for (platform::Scene* scene : runtime.loadedScenes()) {
    std::vector<const platform::SceneObject*> pending;
    for (const platform::SceneObject* root : scene->rootObjects()) pending.push_back(root);
    for (std::size_t i = 0; i < pending.size(); ++i) {
      for (const platform::SceneObject* child : pending[i]->children()) pending.push_back(child);
      const auto* view = pending[i]->getComponent<platform::TextView>();
      if (view && view->text().find(fragment) != std::string::npos) found.push_back(pending[i]->name());
    }
  }
  return found;
}

class PlayerProfilTest : public BackendAppTest {
 protected:
  // The password of every account the tests make: no log line and no view may hold it.
  static constexpr const char* kPassword = "Secret-Pa55word";

  void TearDown() override {
    EXPECT_FALSE(log.contains(kPassword)) << "the log holds the password";
    BackendAppTest::TearDown();
  }

  // An account registered outside the app (on a device of its own).
  backend_test::Api registered(const std::string& label, const std::string& username,
                               const std::string& password = kPassword) {
    backend_test::Api api = accountOnDevice(label);
    EXPECT_EQ(api.call("account/register",
                       {{"username", username}, {"email", username + "@example.org"}, {"password", password}})
                  .status,
              200);
    return api;
  }
  // The next start logs in with these credentials.
  void storeCredentials(platform::App& a, const std::string& username, const std::string& password = kPassword) {
    a.store().setString(BackendManager::kUsernameKey, username);
    platform::secrets::FileSecretStore(data.path() / "secrets.json")
        .save({{BackendManager::kPasswordSecret, password}});
  }
  std::string storedPassword() {
    auto values = platform::secrets::FileSecretStore(data.path() / "secrets.json").load();
    if (!values) return "<unreadable>";
    auto found = values->find(BackendManager::kPasswordSecret);
    return found == values->end() ? std::string() : found->second;
  }
  std::string storedUsername() { return app->store().getString(BackendManager::kUsernameKey); }

  // Starts, waits for the login and opens the account screen from the profile hub.
  void launchAndOpen(const std::function<void(platform::App&)>& before = {}) {
    launch(before);
    ASSERT_TRUE(loggedInWithName());
    ASSERT_TRUE(reachMainMenu());
    driver->step(30);
    openFromHub();
  }
  void openFromHub() {
    ASSERT_TRUE(driver->press(mainmenu_layout::kProfile));
    ASSERT_TRUE(
        waitFor([&] { return driver->find("Profil_UI/Panel/btn_account") && shown("Profil_UI/Panel/btn_account"); }));
    driver->step(10);
    ASSERT_TRUE(driver->press("Profil_UI/Panel/btn_account"));
    ASSERT_TRUE(waitFor([&] { return screen() != nullptr && shown(layout::kRegister); }));
    driver->step(10);
  }
  PlayerProfil* screen() { return driver->component<PlayerProfil>(layout::kRoot); }
  // A tap and a few frames for what it opens.
  void tap(std::string_view path) {
    ASSERT_TRUE(shown(path)) << path << " is not shown";
    ASSERT_TRUE(driver->press(path)) << path;
    driver->step(3);
  }
  bool inputOpen() {
    PopupInput* input = PopupInput::instance();
    return input && input->isOpen();
  }
  platform::InputField* popupField() { return driver->component<platform::InputField>("Popup/Panel/input"); }
  // Taps a field, types the text into the popup and confirms it.
  void type(std::string_view field, const std::string& text) {
    tap(field);
    ASSERT_TRUE(waitFor([&] { return inputOpen() && popupField(); }));
    driver->step(20);  // faded in
    popupField()->beginEdit();
    popupField()->setText(text);
    driver->step();
    tap("Popup/Panel/btn_ok");
    ASSERT_TRUE(waitFor([&] { return !inputOpen(); }));
    driver->step(5);
  }
  // Waits for the alert with the text and confirms it.
  void expectAlert(const std::string& text) {
    ASSERT_TRUE(waitFor([&] { return alertText() == text; })) << "no alert \"" << text << "\", shown: " << alertText();
    driver->step(20);
    tap("PopupAlert_UI/Panel/btn_ok");
    ASSERT_TRUE(waitFor([&] { return PopupAlert::instance() == nullptr || alertText() != text; }));
    driver->step(5);
  }
  // The "at least {0} characters" alert, then the same input opens again and is cancelled.
  void expectTooShortThenTheInputAgain(int minimum) {
    std::string tooShort = textOf("Input_TooShort");
    tooShort.replace(tooShort.find("{0}"), 3, std::to_string(minimum));
    expectAlert(tooShort);
    ASSERT_TRUE(waitFor([&] { return inputOpen(); })) << "the input does not open again";
    driver->step(20);
    tap("Popup/Panel/btn_cancel");
    ASSERT_TRUE(waitFor([&] { return !inputOpen(); }));
    driver->step(5);
  }
  std::string fieldText(std::string_view field) { return text(std::string(field) + "/Label"); }
  // Waits until the screen has no request running (its touch block is released).
  bool requestsEnded(double seconds = 20) {
    return waitFor([&] { return !world().TouchBlockShown() && manager().Client().pendingCount() == 0; }, seconds);
  }
  // No text view of any loaded scene shows the password.
  void expectNoViewHoldsPassword() { EXPECT_EQ(ViewsHolding(app->runtime(), kPassword), std::vector<std::string>{}); }

  LogCapture log;
};

}  // namespace profile_test
