/*
 * Gives each test a fresh runtime with two plain scenes and the popup scenes, and records what the
 * popups tell the hub and their callers. A test opens a popup through popups, steps frames until
 * it has started, acts by simulated touches or direct calls, and then compares answers and the
 * hub's fields. The hub is shared with the popups, so what they set can be read at once. Opening
 * only asks for a scene load: nothing can be looked up in a popup before frames have been stepped.
 */
#pragma once
// A runtime with the popup scenes, a text table and a hub that records what
// the popups ask of it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/localization/localization_manager.h"
#include "shell/popups/popup_alert.h"
#include "shell/popups/popup_info.h"
#include "shell/popups/popup_input.h"
#include "shell/popups/popups.h"
#include "support/runtime_driver.h"

// The setters store what they are told. The queries return plain fields, which a test may set
// beforehand to pose as another game state.
class RecordingHub : public PopupHub {
 public:
  void SetBlur(bool on) override {
    blur = on;
    // Keeps every call, since blur alone cannot tell a popup that never blurred from one that
    // blurred and let go again.
    blurCalls.push_back(on);
  }
  void SetForceFastRendering(bool on) override { fastRendering = on; }
  void HideTableControls() override { controls.push_back("hide"); }
  void ShowTableControls() override { controls.push_back("show"); }
  void SetUserInput(std::string text) override { userinput = std::move(text); }
  bool Online() const override { return online; }
  bool GameOver() const override { return gameOver; }
  sim::EndReason EndReason() const override { return endReason; }
  int GameValue() const override { return gameValue; }
  bool LoggedIn() const override { return loggedIn; }
  void ReportPoints(const std::vector<int>& points) override { reports.push_back(points); }

  bool blur = false;
  std::vector<bool> blurCalls;
  bool fastRendering = false;
  std::vector<std::string> controls;
  // Unset means nothing was written; an empty string means a popup wrote an empty text, as a
  // cancelled input does.
  std::optional<std::string> userinput;
  bool online = false, gameOver = false, loggedIn = false;
  sim::EndReason endReason = sim::EndReason::Normal;
  int gameValue = 1;
  std::vector<std::vector<int>> reports;
};

// Every answer a popup gave, by the name of the delegate that got it.
struct Answers {
  std::vector<std::pair<std::string, int>> given;
  PopupAnswer to(std::string name) {
    // The delegate points at this Answers, so entries go to this object and not to a copy of it.
    return [this, name](int value) { given.emplace_back(name, value); };
  }
  PopupIgnoreAnswer ignoreTo(std::string name) {
    // This delegate has no value of its own; 2 is recorded for it, so it keeps its place in the
    // same ordered list.
    return [this, name] { given.emplace_back(name, 2); };
  }
  using List = std::vector<std::pair<std::string, int>>;
};

inline constexpr const char* kPopupTexts = R"({"items": [
  {"key": "Popup_OK", "value": "OK"},
  {"key": "Popup_Cancel", "value": "Cancel"},
  {"key": "Popup_Yes", "value": "Yes"},
  {"key": "Popup_No", "value": "No"},
  {"key": "Friends_Ignore", "value": "Ignore"},
  {"key": "End_Timeout", "value": "Time is up"},
  {"key": "End_Quit", "value": "Your opponent has left"},
  {"key": "Exit_Text", "value": "Leave the game?"},
  {"key": "Exit_Warning", "value": "The game counts as lost."}
]})";

class PopupTest : public ::testing::Test {
 protected:
  // The texts are registered before the first scene loads, and Main is loaded before any popup,
  // which then stands beside it.
  PopupTest() {
    texts.LoadLocalizedTextFromString(kPopupTexts, "test texts");
    texts.Register();
    runtime.registerScene("Main", [](platform::Scene& scene) { scene.createObject("Hub"); });
    runtime.registerScene("UI_Manual", [](platform::Scene& scene) { scene.createObject("Manual"); });
    popups = Popups::RegisterScenes(runtime, hub);
    // EXPECT, because the ASSERT macros return from their function and cannot be used in a
    // constructor.
    EXPECT_TRUE(driver.load("Main"));
  }

  // Steps until the popup asked for last has started; it is then the instance.
  PopupAlert* shownAlert() {
    driver.loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10);
    return PopupAlert::instance();
  }
  PopupInput* shownInput() {
    driver.loop().runUntil([] { return PopupInput::instance() != nullptr; }, 10);
    return PopupInput::instance();
  }
  // A text control of a popup's scene, by path below its root.
  static std::string text(const platform::Behaviour& popup, std::string_view path) {
    // A missing control fails the test and yields a marker string, so the caller's comparison
    // fails as well and no null is followed.
    platform::SceneObject* part = popup.object().child(path);
    platform::TextView* view = part ? part->getComponent<platform::TextView>() : nullptr;
    EXPECT_NE(view, nullptr) << path;
    return view ? view->text() : std::string("(no text at ") + std::string(path) + ")";
  }
  static bool shown(const platform::Behaviour& popup, std::string_view path) {
    platform::SceneObject* part = popup.object().child(path);
    // A part that does not exist counts as not shown, so false alone does not prove the path
    // right.
    return part && part->activeInHierarchy();
  }
  // Touches a control of a popup (it must be the topmost there) and releases it.
  void press(const platform::Behaviour& popup, std::string_view path) {
    platform::SceneObject* part = popup.object().child(path);
    auto* target = part ? part->getComponent<platform::PointerTarget>() : nullptr;
    ASSERT_NE(target, nullptr) << path;
    runtime.input().pointerDown(target->pressPoint());
    // Press and release fall into separate frames. The target is read again afterwards, so it has
    // to survive the touch down.
    driver.step();
    runtime.input().pointerUp(target->pressPoint());
    driver.step();
  }

  // Steps the frames a scene load takes, so everything asked for has started.
  void settle() { driver.step(3); }
  std::size_t loaded(std::string_view scene) {
    std::size_t count = 0;
    // Infos can have several scenes loaded under one name, which is why they are counted; each
    // match adds 1.
    for (platform::Scene* loadedScene : runtime.loadedScenes()) count += loadedScene->name() == scene;
    return count;
  }

  LocalizationManager texts;
  platform::Runtime runtime;
  // Holds a reference to runtime, so it must stay declared after it: built later, destroyed
  // earlier.
  RuntimeDriver driver{runtime};
  std::shared_ptr<RecordingHub> hub = std::make_shared<RecordingHub>();
  std::shared_ptr<Popups> popups;
  Answers answers;
};
