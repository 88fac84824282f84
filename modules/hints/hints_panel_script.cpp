/*
 * Keeps one text view filled with a hint from the hints service. A pick in start() or onEnable()
 * does nothing while the service is not ready, and the load subscription picks again once the set
 * has arrived. Each pick passes through Show(), which also records the number the next pick works
 * from.
 */
#include "modules/hints/hints_panel_script.h"

#include "config/debug.h"
#include "modules/hints/hints_languages.h"
#include "platform/runtime/scene_object.h"

void HintsPanelScript::start() {
  Debug::LogFremdSDK("HintPanelScript Block start");
  if (!hintText) {
    Debug::LogWarning("HintsPanelScript.Start: hintText value not assigned. Searching for Text component in children.");
    hintText = object().getComponentInChildren<platform::TextView>(true);
  }
  if (!hintPanelObj) {
    Debug::LogWarning("HintsPanelScript.Start: hintPanelObj value not assigned. Assigning own gameObject.");
    hintPanelObj = &object();
  }
  isWorking = static_cast<bool>(hintText);
  if (!isWorking) {
    Debug::LogError("HintsPanelScript.Start: could not find text file to display hints.");
    return;
  }
  // Hidden before the first pick, so an empty panel is not seen while the service still loads;
  // Show() brings it back.
  if (platform::SceneObject* panel = hintPanelObj.get()) panel->setActive(false);
  subscription_.joinWhileLoading([this] { NextHint(); });
  RandomHint();
  Debug::LogFremdSDK("HintPanelScript Block end");
}

// isWorking is still false before start(), so an enable that comes earlier picks nothing.
void HintsPanelScript::onEnable() {
  if (isWorking && !showing_) RandomHint();
}

// The subscribed callback holds this, so it must not outlive the panel.
void HintsPanelScript::onDestroy() { subscription_.leave(); }

void HintsPanelScript::RandomHint() {
  HintsManager::HintsScript* service = HintsManager::ReadyService();
  if (!isWorking || !service) return;
  Show(HintsManager::PickRandomHint(int(service->viableHints.size()), lastHintId));
}

void HintsPanelScript::NextHint() {
  HintsManager::HintsScript* service = HintsManager::ReadyService();
  if (!isWorking || !service) return;
  Show(HintsManager::PickNextHint(int(service->viableHints.size()), currentHintNr));
}

void HintsPanelScript::OnLanguageChange(const std::string& newLangName) {
  Debug::LogFremdSDK("HintsPanelScript: OnLangChange called with newLang = " + newLangName);
  if (isWorking && HintsManager::ReadyService()) Show(currentHintNr, newLangName);
}

void HintsPanelScript::Show(int n, const std::string& languageName) {
  platform::TextView* view = hintText.get();
  HintsManager::HintsScript* service = HintsManager::ReadyService();
  if (!view || !service) return;
  std::string text = HintsManager::HintTextIn(*service, n, languageName);
  // Hint texts can come from a server, so any markup in them is shown as plain characters. The
  // direction is set anew for each text, since a language change can turn it round.
  view->style().richText = false;
  view->setRightToLeft(HintsManager::IsRightToLeftText(text));
  view->setText(std::move(text));
  lastHintId = currentHintNr = n;
  showing_ = true;  // showing its own object enables the panel: that is no new pick
  if (platform::SceneObject* panel = hintPanelObj.get()) panel->setActive(true);
  showing_ = false;
}
