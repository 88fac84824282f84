#include "shell/intro/start_advertisement.h"

#include "shell/config/debug.h"

bool ShowStartAd() {
  Debug::Log("OrvexManager.ShowStartAd: no advertising yet");
  return false;
}
