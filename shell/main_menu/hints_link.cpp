/*
 * Asks for the registered link on each call, so one registered later still counts.
 */
#include "shell/main_menu/hints_link.h"

bool HintSetLoaded() {
  const HintsLink* link = HintsLink::Registered();
  return link && link->SettingsSetInited();
}

void HintLanguageChanged(platform::SceneObject& menu) {
  if (HintsLink* link = HintsLink::Registered()) link->OnLanguageChange(menu);
}
