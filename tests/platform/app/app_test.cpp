/*
 * Runs a whole App in a temporary folder and checks how its parts are joined. Components reach
 * services through the runtime, pausing and quitting save the settings store, and a web answer is
 * delivered when the runtime steps.
 */
#include <gtest/gtest.h>

#include "platform/app/app.h"
#include "support/runtime_driver.h"
#include "support/temp_folder.h"

using namespace platform;

namespace {

AppConfig configFor(const TempFolder& folder) {
  AppConfig config;
  config.dataFolder = folder / "data";
  config.assetsFolder = folder / "assets";
  return config;
}

struct Counter : Behaviour {
  // Counts before storing, so the key holds the number of updates run: 3 steps, a pause and 2 more
  // steps give 5.
  void update() override { runtime().service<store::SettingsStore>()->setInt("frames", ++frames); }
  int frames = 0;
};

TEST(Apps, BehavioursReachTheServicesAndTheStoreSavesOnPauseAndQuit) {
  TempFolder folder;
  folder.write("assets/Hints/HintsSettings.json", "{}");
  {
    // The inner scope destroys the App before the store is reopened, so the count below comes from
    // the file.
    App app(configFor(folder));
    EXPECT_EQ(app.store().file(), folder / "data" / "settings.sqlite");
    EXPECT_TRUE(app.runtime().service<files::Resources>()->exists("Hints/HintsSettings"));
    EXPECT_EQ(app.runtime().service<App>(), &app);
    app.runtime().createObject("Counter").addComponent<Counter>();
    RuntimeDriver driver(app.runtime());
    driver.step(3);
    app.runtime().setPaused(true);  // saves
    EXPECT_FALSE(app.store().hasUnsavedChanges());
    app.runtime().setPaused(false);
    driver.step(2);
    EXPECT_TRUE(app.store().hasUnsavedChanges());
    app.runtime().requestQuit();  // saves
    EXPECT_FALSE(app.store().hasUnsavedChanges());
  }
  store::SettingsStore reopened(folder / "data" / "settings.sqlite");
  EXPECT_EQ(reopened.getInt("frames"), 5);
}

TEST(Apps, WebAnswersArePolledByTheFrame) {
  TempFolder folder;
  App app(configFor(folder));
  bool answered = false;
  app.web().get("gopher://example.org/", [&](const web::WebResponse& response) { answered = !response.ok; });
  // Still false right after get(): even a failure is not reported from inside the call, only from
  // a later step.
  EXPECT_FALSE(answered);
  app.runtime().step(1.0 / 60);
  EXPECT_TRUE(answered);
}

}  // namespace
