#pragma once
// The app started headless with its backend manager against a real
// bg-backend on loopback (file secrets: no session bus), with the ready codes
// it raised, the alerts it showed and a plain client for arranging accounts.
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "online/backend_manager.h"
#include "online/backend_scene.h"
#include "servers/backend/backend_harness.h"
#include "shell/localization/localization_manager.h"
#include "shell/popups/popup_alert.h"
#include "support/log_capture.h"
#include "support/started_app.h"

class BackendAppTest : public StartedApp {
 protected:
  void SetUp() override {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_TRUE(server.start(storage)) << "bg-backend did not start";
    setenv("BG_BACKEND_URL", server.url().c_str(), 1);
    mainParts = [](platform::Scene& main) { AddBackendManager(main); };
  }
  void TearDown() override {
    if (token_) BackendManager::onBackendReady.Unsubscribe(*token_);
    StartedApp::TearDown();
  }

  // Starts the app (again, on the same data folder) and listens to the ready codes.
  void launch(const std::function<void(platform::App&)>& before = {}) {
    if (token_) BackendManager::onBackendReady.Unsubscribe(*token_);
    driver.reset();
    app.reset();
    codes.clear();
    start(before);
    token_ = BackendManager::onBackendReady.Subscribe([this](int code, const platform::backend::BackendError* error) {
      codes.emplace_back(code, error ? error->code : -1);
    });
  }
  BackendManager& manager() { return *BackendManager::Instance(); }

  // Steps frames in real time until done() or the seconds have passed.
  bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      driver->step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // The login has ended with a name the backend holds.
  bool loggedInWithName(double seconds = 20) {
    return waitFor(
        [&] {
          return BackendManager::Instance() && manager().IsLoggedIn() && manager().NameAccepted() &&
                 manager().Client().pendingCount() == 0;
        },
        seconds);
  }
  bool heard(int code, int error = -1) {
    for (const auto& [c, e] : codes)
      if (c == code && e == error) return true;
    return false;
  }
  // The text of the alert shown, or empty.
  std::string alertText() {
    PopupAlert* alert = PopupAlert::instance();
    if (!alert) return {};
    auto* text = alert->object().child("Panel/txt");
    return text ? text->getComponent<platform::TextView>()->text() : std::string();
  }
  static std::string textOf(const char* key) { return LocalizationManager::Instance()->GetLocalizedValue(key); }

  // An account made outside the app: the device id is then the app's own.
  backend_test::Api accountOnDevice(const std::string& deviceId) {
    backend_test::Api api(server.port());
    EXPECT_EQ(api.loginDevice(deviceName(deviceId)).status, 200);
    return api;
  }
  void useDevice(platform::App& a, const std::string& deviceId) {
    a.store().setString(BackendManager::kDeviceIdKey, deviceName(deviceId));
  }
  // A device id of the length the backend asks for.
  static std::string deviceName(const std::string& label) { return "test-device-" + label + "-0123456789abcdef"; }

  backend_test::Storage storage;
  backend_test::BackendProcess server;
  std::vector<std::pair<int, int>> codes;  // ready code, error code (-1: none)

 private:
  std::optional<int> token_;
};
