#pragma once
// The app started headless on its own data folder with the real assets, as
// a player starts it; screens that are not part of the app yet can be added
// as empty stand-ins before the start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/app_scenes.h"
#include "platform/app/app.h"
#include "platform/files/locations.h"
#include "platform/view/controls.h"
#include "platform/view/view.h"
#include "shell/hub/backend_link.h"
#include "shell/hub/world.h"
#include "shell/main_menu/pending_rooms.h"
#include "shell/settings/prefs.h"
#include "support/offscreen_view.h"
#include "support/runtime_driver.h"
#include "support/temp_folder.h"

// The backend login as the menu sees it, set by the test; a test that adds the
// real backend manager to "Main" (mainParts) reads the app's own link instead.
struct StubLogin : BackendLink {
  bool loginOK = false;
  bool attemptRunning = false;  // a login is on its way: the menu waits for its answer
  bool IsLoggedIn() const override { return false; }
  bool HasInternet() const override { return true; }
  bool LoginFinished() const override { return loginOK || !attemptRunning; }
  std::string BackendId() const override { return {}; }
  std::string DisplayName() const override { return {}; }
};

class StartedApp : public ::testing::Test {
 protected:
  static std::filesystem::path Assets() { return platform::files::findAssetsFolder(); }

  // Builds the app; before() may fill the store or register stand-in scenes.
  void start(const std::function<void(platform::App&)>& before = {}) {
    platform::AppConfig config;
    config.dataFolder = data.path();
    config.assetsFolder = Assets();
    config.urlOpener = "true";  // links are refused or accepted, never opened on the test machine
    app.emplace(config);
    RegisterAppScenes(app->runtime(), mainParts);
    if (!mainParts) BackendLink::Register(&login);
    if (before) before(*app);
    driver.emplace(app->runtime());
    app->runtime().loadScene(0);
  }
  // Steps until the menu is shown (at most 10 s of frames).
  bool reachMainMenu() {
    return driver->loop().runUntil([&] { return World::getInstance() && World::getInstance()->in_mainmenu; }, 600);
  }
  World& world() { return *World::getInstance(); }
  bool shown(std::string_view path) {
    platform::SceneObject* object = driver->find(path);
    return object && platform::isShownOnCanvas(*object);
  }
  std::string text(std::string_view path) {
    auto* view = driver->component<platform::TextView>(path);
    EXPECT_NE(view, nullptr) << path;
    return view ? view->text() : std::string();
  }
  bool loaded(std::string_view scene) { return app->runtime().isSceneLoaded(scene); }

  void TearDown() override {
    driver.reset();
    app.reset();
    if (BackendLink::Registered() == &login) BackendLink::Register(nullptr);
    PendingRooms::soll_joinen.clear();
    PendingRooms::jump_menu.clear();
    Prefs::language = 0;
  }

  TempFolder data;
  StubLogin login;
  MainSceneParts mainParts;  // more objects for "Main", set before start()
  std::optional<platform::App> app;
  std::optional<RuntimeDriver> driver;
};
