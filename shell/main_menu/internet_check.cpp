/*
 * Answers yes without probing the network, logging on each call.
 */
#include "shell/main_menu/internet_check.h"

#include "config/debug.h"

bool BackendHasInternet() {
  Debug::Log("BackendManager.HasInternet: no backend client yet");
  return true;
}
