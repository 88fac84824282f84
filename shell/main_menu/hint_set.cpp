/*
 * Answers no on each call and logs the reason once.
 */
#include "shell/main_menu/hint_set.h"

#include "config/debug.h"

bool HintSetLoaded() {
  static bool logged = false;
  if (!logged) {
    logged = true;
    Debug::Log("HintsScript.settingsSetInited: no hints service yet");
  }
  return false;
}
