#pragma once
// A static hint panel: one text view that shows a random viable hint when the
// panel is shown, the next one when the hints service finishes loading, and
// the same hint again in another language after a language change. The main
// menu's ticker text carries one.
#include <string>

#include "modules/hints/hint_pick.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/view/controls.h"

class HintsPanelScript : public platform::Behaviour {
 public:
  platform::Ref<platform::TextView> hintText;         // set in the scene, else the first text view below
  platform::Ref<platform::SceneObject> hintPanelObj;  // set in the scene, else the panel's own object
  bool isWorking = false;
  int currentHintNr = 0;
  int lastHintId = -1;

  // Shows a random viable hint, never the one shown last.
  void RandomHint();
  // Shows the hint after the one on display (also the listener of the service's load).
  void NextHint();
  // Writes the hint on display in the language of that name ("": the game's text language).
  void OnLanguageChange(const std::string& newLangName);

  void start() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void Show(int n, const std::string& languageName = {});
  HintsManager::LoadSubscription subscription_;
  bool showing_ = false;
};
