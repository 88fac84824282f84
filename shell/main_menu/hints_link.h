#pragma once
// The hints service as the main menu reads it (modules/hints, above the
// shell): app/ registers it at start-up; without it no hint set is loaded and
// a language change leaves the ticker as it is.
#include "shell/hub/registered_link.h"

namespace platform {
class SceneObject;
}

class HintsLink : public RegisteredLink<HintsLink> {
 public:
  virtual ~HintsLink() = default;
  // HintsManager::HintsScript::settingsSetInited: a hint set is in use.
  virtual bool SettingsSetInited() const = 0;
  // The hint view on the menu object writes its hint in the game's text language again.
  virtual void OnLanguageChange(platform::SceneObject& menu) = 0;
};

// Whether a hint set is in use; call once per frame until it is, then lay out the ticker.
bool HintSetLoaded();
// After a language change: the ticker's hint follows the game's text language (menu: the menu's object).
void HintLanguageChanged(platform::SceneObject& menu);
