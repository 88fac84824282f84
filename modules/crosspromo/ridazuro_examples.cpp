/*
 * Builds two small demo scenes around the cross-promotion panel and registers them with the
 * runtime. The menu scene ties the panel to two scripts: one listens to the rating events, the
 * other logs clicks on the app panels. A vote travels from the panel's accept button through its
 * events to the menu script, which opens a small answer panel and, for a high vote, keeps the
 * store address until the Store button asks for it. The back key quits from the menu scene and
 * leads from the game scene back to the menu.
 */
#include "modules/crosspromo/ridazuro_examples.h"

#include "config/debug.h"
#include "modules/crosspromo/app_icon_btn.h"
#include "modules/crosspromo/rec_app_panel.h"
#include "modules/crosspromo/ridazuro_panel.h"
#include "modules/crosspromo/ridazuro_panel_layout.h"
#include "platform/device/url_opener.h"
#include "platform/runtime/input.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/scenes.h"
#include "platform/view/controls.h"
#include "shell/ui/ui_kit.h"

namespace RidAzuroModule::Examples {

// Subscribing relies on BuildExampleScene having filled panel first; with an unset reference
// nothing is subscribed and votes pass this script by.
void RidAzuroMainMenuScript::start() {
  if (GUI::RidAzuroPanel* shown = panel.get()) {
    shown->EventLowRating.add(
        [this](const std::string& t, const std::string& y, const std::string& n) { OnLowRate(t, y, n); });
    // A listener on EventHighRating also stops the panel from opening the store address itself, so
    // here the store opens through OpenStore() instead.
    shown->EventHighRating.add([this](const std::string& t, const std::string& y, const std::string& n,
                                      const std::string& url) { OnHighRate(t, y, n, url); });
  }
}

void RidAzuroMainMenuScript::update() {
  if (runtime().input().backPressed()) runtime().requestQuit();
}

// An empty string leaves its label as it was: a vote that brings t and n but an empty y changes
// two labels and keeps the third.
void RidAzuroMainMenuScript::SetTexts(const std::string& t, const std::string& y, const std::string& n) {
  if (!t.empty() && title.get()) ui::SetPlainText(*title, t);
  if (!y.empty() && yes.get()) ui::SetPlainText(*yes, y);
  if (!n.empty() && no.get()) ui::SetPlainText(*no, n);
}

void RidAzuroMainMenuScript::OnLowRate(const std::string& t, const std::string& y, const std::string& n) {
  Debug::LogFormat("MainMenuScript: OnLowRate called");
  if (platform::SceneObject* feedback = feedbackPanel.get()) feedback->setActive(true);
  SetTexts(t, y, n);
}

void RidAzuroMainMenuScript::OnHighRate(const std::string& t, const std::string& y, const std::string& n,
                                        const std::string& url) {
  Debug::LogFormat("MainMenuScript: OnHighRate called");
  if (platform::SceneObject* rate = ratePanel.get()) rate->setActive(true);
  SetTexts(t, y, n);
  storeUrl = url;
}

// Does nothing until a high vote has stored an address; a later high vote with an empty one makes
// it idle again.
void RidAzuroMainMenuScript::OpenStore() {
  if (storeUrl.empty()) return;
  if (auto* opener = runtime().service<platform::device::UrlOpener>()) opener->open(storeUrl, {"https"});
}

void RidAzuroMainMenuScript::HideFeedback() {
  if (platform::SceneObject* feedback = feedbackPanel.get()) feedback->setActive(false);
}

void RidAzuroMainMenuScript::LoadGameScene() { runtime().loadScene(kGameScene, platform::LoadMode::Single); }

void RidAzuroMainMenuScript::NativeRate() { Debug::LogWarning("Not working on platform different than iOS"); }

void RidAzuroGameSceneScript::update() {
  if (runtime().input().backPressed()) runtime().loadScene(kExampleScene, platform::LoadMode::Single);
}

namespace {

// A missing panel or icon button still writes the log line, with an empty name in place of {0}.
// The name is read at the moment of the click, not when the scene is built.
void LogApp(const platform::Ref<GUI::RecAppPanel>& panel, const char* format) {
  const GUI::RecAppPanel* app = panel.get();
  const GUI::AppIconBtn* icon = app ? app->appIconBtn.get() : nullptr;
  Debug::LogFormat(format, icon ? icon->rgApp.defaultAppName : std::string());
}

void BuildExampleScene(platform::Scene& scene) {
  platform::SceneObject& canvas = ui::ScreenRoot(scene, "RidAzuroExample", 10);
  platform::SceneObject& root = GUI::BuildRidAzuroPanel(canvas);
  auto& script = scene.createObject("MainMenuScript").addComponent<RidAzuroMainMenuScript>();
  script.panel = root.getComponent<GUI::RidAzuroPanel>();
  auto& clicks = root.addComponent<TestClick>();
  auto* panel = root.getComponent<GUI::RidAzuroPanel>();
  clicks.appPanel1 = panel->appPanel1;
  clicks.appPanel2 = panel->appPanel2;
  clicks.appPanel3 = panel->appPanel3;
  // The handlers hold clicks by reference, so they may run only while that component exists; it
  // sits on the same root object the app panels hang under.
  panel->appPanel1->additionalOnClick.add([&clicks] { clicks.AdditionalClickPanel1(); });
  panel->appPanel2->additionalOnClick.add([&clicks] { clicks.AdditionalClickPanel2(); });
  panel->appPanel3->additionalOnClick.add([&clicks] { clicks.AdditionalClickPanel3(); });
  // Both answer panels take the same place and start inactive; the matching rating handler of the
  // script switches one on.
  const auto panelPart = [&canvas](const char* name, platform::Color color) -> platform::SceneObject& {
    platform::SceneObject& part =
        ui::Panel(canvas, name, platform::RectLayout::centredAt({0.5f, 0.3f}, {600, 200}), {600, 200}, color);
    part.setActive(false);
    return part;
  };
  platform::SceneObject& feedback = panelPart("FeedbackPanel", ui::kPanel);
  platform::SceneObject& rate = panelPart("RatePanel", ui::kSecondary);
  script.feedbackPanel = &feedback;
  script.ratePanel = &rate;
  const platform::TextStyle style = ui::Style(ui::kTextSize);
  script.title = &ui::PlainText(feedback, "Title", {{0, 0}, {1, 0}, {10, 10}, {-10, 60}}, "", style);
  script.yes = &ui::PlainText(feedback, "Yes", {{0, 1}, {0.5f, 1}, {10, -60}, {-10, -10}}, "", style);
  script.no = &ui::PlainText(feedback, "No", {{0.5f, 1}, {1, 1}, {10, -60}, {-10, -10}}, "", style);
  ui::TextButton(rate, "Open", platform::RectLayout::centredAt({0.5f, 0.5f}, {240, 70}), {240, 70}, ui::kPrimary,
                 "Store", false, [&script] { script.OpenStore(); });
}

void BuildGameScene(platform::Scene& scene) {
  scene.createObject("GameSceneScript").addComponent<RidAzuroGameSceneScript>();
}

}  // namespace

void TestClick::AdditionalClickPanel1() { LogApp(appPanel1, "AdditionalClickPanel1: {0}"); }
void TestClick::AdditionalClickPanel2() { LogApp(appPanel2, "AdditionalClickPanel2: {0}"); }
void TestClick::AdditionalClickPanel3() { LogApp(appPanel3, "AdditionalClickPanel3: {0}"); }

void RegisterExampleScenes(platform::Runtime& runtime) {
  runtime.registerScene(kExampleScene, BuildExampleScene);
  runtime.registerScene(kGameScene, BuildGameScene);
}

}  // namespace RidAzuroModule::Examples
