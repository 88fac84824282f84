/*
 * Answers the menu's login poll from two flags, logging at most once per run.
 */
#include "shell/main_menu/backend_login.h"

#include "config/debug.h"

bool BackendLogin::Finished() {
  static bool logged = false;
  if (!logged && !attemptRunning && !loginOK) {
    logged = true;
    Debug::Log("BackendManager.loginOK: no backend login yet");
  }
  return loginOK || !attemptRunning;
}
