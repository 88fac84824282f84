#pragma once
// A small test scene of kit parts over the started app's hidden menu: built in
// a chosen language, shot offscreen and checked as a player would look at it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/ui/ui_rows.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"
#include "support/started_app.h"

struct KitScene : StartedApp {
  static constexpr const char* kScene = "UI_KitTest";
  static constexpr const char* kRoot = "Kit_UI";

  // Starts the app in the language, opens the scene and lets build fill its panel.
  void open(int language, std::function<void(platform::SceneObject& panel)> build) {
    start([&](platform::App& a) {
      a.store().setInt("prevs_language", language);
      a.runtime().registerScene(kScene, [build](platform::Scene& scene) {
        platform::SceneObject& root = ui::OverlayRoot(scene, kRoot);
        build(*root.child("Panel"));
        ui::MirrorForRightToLeft(root);
      });
    });
    ASSERT_TRUE(reachMainMenu());
    world().HideHauptmenu();
    ASSERT_TRUE(driver->load(kScene));
    driver->step(30);
  }
  // Closes the app, so that open can start it again.
  void stop() { TearDown(); }
  platform::SceneObject& panel() { return *driver->find(std::string(kRoot) + "/Panel"); }
  // Saves the scene as "kit_<picture>_<shot>.png" and checks it.
  void shoot(const std::string& picture, const ScreenShot& shot) {
    auto view = OffscreenView(app->runtime(), shot.phone);
    ASSERT_TRUE(view);
    driver->step(2);
    view->draw(app->runtime());
    const platform::Image frame = view->capture();
    EXPECT_TRUE(
        frame.savePng(ScreenshotPath("kit_" + picture + "_" + shot.language + (shot.phone ? "_phone" : "_landscape"))));
    const platform::SceneObject& root = *driver->find(kRoot);
    ExpectTappableApart(root);
    ExpectTextsLegible(root, frame);
    ExpectDrawnByTheKit(root);
    view->detach(app->runtime());
  }
};

// English and Persian, both window shapes.
inline const ScreenShot kKitShots[] = {{"en", 0, false}, {"en", 0, true}, {"fa", 8, false}, {"fa", 8, true}};
