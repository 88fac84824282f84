// The hub's popup operations in the started app: real texts, the hub's fields
// and its back key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/app_scenes.h"
#include "platform/app/app.h"
#include "platform/files/locations.h"
#include "platform/view/controls.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/popups/popup_alert.h"
#include "shell/popups/popup_input.h"
#include "support/runtime_driver.h"
#include "support/temp_folder.h"

namespace {

// Starts the whole app for each test with the real assets and waits for the main menu, so the
// popups are opened by the real hub and not by a recording one.
class WorldPopups : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::AppConfig config;
    // A temporary folder of its own, so saved settings neither influence the test nor remain after
    // it.
    config.dataFolder = data.path();
    config.assetsFolder = platform::files::findAssetsFolder();
    app.emplace(config);
    // The scenes must be registered before scene 0 can be loaded.
    RegisterAppScenes(app->runtime());
    driver.emplace(app->runtime());
    app->runtime().loadScene(0);
    // The hub does not exist in the first frames, so its pointer is tested before its field.
    ASSERT_TRUE(driver->loop().runUntil([] { return World::getInstance() && World::getInstance()->in_mainmenu; }, 600));
  }
  void TearDown() override {
    // The driver refers to the app's runtime and therefore goes first.
    driver.reset();
    app.reset();
  }
  World& world() { return *World::getInstance(); }

  TempFolder data;
  std::optional<platform::App> app;
  std::optional<RuntimeDriver> driver;
  std::vector<int> answers;
};

TEST_F(WorldPopups, AnAlertOfTheHubIsLocalisedAndTheBackKeyCancelsIt) {
  world().makeAlert(0, "Exit_Text", "Exit_Warning", true, PopupAlertData::YES_NO_BUTTON,
                    [this](int answer) { answers.push_back(answer); });
  // Set as soon as the alert is asked for, before its scene has started.
  EXPECT_TRUE(world().ForceFastRendering);
  driver->step(2);
  PopupAlert* alert = PopupAlert::instance();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->object().name(), "PopupAlert_UI");
  auto text = [alert](std::string_view path) {
    return alert->object().child(path)->getComponent<platform::TextView>()->text();
  };
  EXPECT_EQ(text("Panel/btn_ok/okText"), "Yes");
  EXPECT_EQ(text("Panel/btn_cancel/cancelText"), "No");
  // Searching backwards from position 0 can match only at the very start, so npos means the text
  // does not begin with the message for a missing key.
  EXPECT_EQ(text("Panel/txt").rfind("Localized text not found", 0), std::string::npos);
  EXPECT_TRUE(world().hintspaused);  // the blur is on

  driver->pressBack();
  // Cancel answers 0 on an alert, whereas an input answers -1.
  EXPECT_EQ(answers, std::vector<int>{0});
  EXPECT_FALSE(world().ForceFastRendering);
  EXPECT_FALSE(world().hintspaused);
  // The hub's flags are back at once; unloading the scene takes a frame more.
  driver->step();
  EXPECT_FALSE(app->runtime().isSceneLoaded(scenes::PopupAlert));
  // The popup used up the back key, so it must not also have ended the app.
  EXPECT_FALSE(app->runtime().hasQuit());
}

TEST_F(WorldPopups, TheInputLeavesItsTextInTheHub) {
  world().userinput = "old";
  world().makeInput(12, 3, "Name", "Your name", "", [this](int answer) { answers.push_back(answer); });
  driver->step(2);
  ASSERT_NE(PopupInput::instance(), nullptr);
  EXPECT_EQ(PopupInput::instance()->object().name(), "Popup");
  PopupInput::instance()->InputEnd("Zoë");
  PopupInput::instance()->OKPressed();
  // Three characters, although "Zoë" is 4 bytes in UTF-8.
  EXPECT_EQ(answers, std::vector<int>{3});
  EXPECT_EQ(world().userinput, "Zoë");
}

TEST_F(WorldPopups, TheBackKeyCancelsThePopupLoadedFirst) {
  world().makeInput(12, 3, "Name", "Your name", "Bob", [this](int answer) { answers.push_back(answer); });
  driver->step(2);
  // Emptied so that the alert loaded by name below starts from default data, not from what an
  // earlier popup left in the static block.
  PopupAlertData::Block() = {};
  // An alert loaded beside the input, the way a screen outside the hub's openers would.
  app->runtime().loadScene(scenes::PopupAlert);
  driver->step(2);
  ASSERT_NE(PopupAlert::instance(), nullptr);
  driver->pressBack();
  // The first press reaches the input alone: it answers -1 and empties the hub's text, while the
  // alert stays open.
  EXPECT_EQ(answers, std::vector<int>{-1});
  EXPECT_EQ(world().userinput, "");
  EXPECT_NE(PopupAlert::instance(), nullptr);
  // With the input gone, the next press goes to the alert.
  driver->pressBack();
  EXPECT_EQ(PopupAlert::instance(), nullptr);
}

}  // namespace
