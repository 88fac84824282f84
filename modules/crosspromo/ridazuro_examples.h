#pragma once
// The module's example scripts and scenes "RidAzuroExampleScene" and
// "RidAzuroGameScene": a menu with the panel and its rating answers, and a
// scene that returns on the back key. Registered by the app, never reached
// by the game's own flow.
#include <string>

#include "modules/crosspromo/ridazuro_panel.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace RidAzuroModule::Examples {

inline constexpr const char* kExampleScene = "RidAzuroExampleScene";
inline constexpr const char* kGameScene = "RidAzuroGameScene";

class RidAzuroMainMenuScript : public platform::Behaviour {
 public:
  platform::Ref<GUI::RidAzuroPanel> panel;
  platform::Ref<platform::SceneObject> feedbackPanel, ratePanel;
  platform::Ref<platform::TextView> title, yes, no;
  std::string storeUrl;

  void OnLowRate(const std::string& title, const std::string& yes, const std::string& no);
  void OnHighRate(const std::string& title, const std::string& yes, const std::string& no, const std::string& url);
  // Buttons.
  void OpenStore();
  void HideFeedback();
  void LoadGameScene();
  void NativeRate();

  void start() override;
  void update() override;

 private:
  void SetTexts(const std::string& title, const std::string& yes, const std::string& no);
};

class RidAzuroGameSceneScript : public platform::Behaviour {
 public:
  void update() override;
};

class TestClick : public platform::Behaviour {
 public:
  platform::Ref<GUI::RecAppPanel> appPanel1, appPanel2, appPanel3;
  void AdditionalClickPanel1();
  void AdditionalClickPanel2();
  void AdditionalClickPanel3();
};

// Registers both example scenes.
void RegisterExampleScenes(platform::Runtime& runtime);

}  // namespace RidAzuroModule::Examples
