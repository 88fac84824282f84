#pragma once
// One app of the recommended-apps page: its icon button and its name.
#include "modules/crosspromo/app_icon_btn.h"
#include "platform/runtime/component.h"
#include "platform/view/controls.h"

namespace RidAzuroModule::GUI {

class RecAppPanel : public platform::Behaviour {
 public:
  platform::Ref<AppIconBtn> appIconBtn;
  platform::Ref<platform::TextView> appNameLabel;
  AppIconBtn::Event additionalOnClick;  // bound in the scene, handed on to the icon

  // Shows the app (icon pictures, name) or hides the panel when it fails Validate.
  void OnLoaded(const Logic::RecommendedGames::RecommendedGame& app);
  // Both icons are there and the app has an https store page.
  static bool Validate(const Logic::RecommendedGames::RecommendedGame& app);
};

}  // namespace RidAzuroModule::GUI
