#include "shell/intro/start_advertisement.h"

#include "config/debug.h"

bool ShowStartAd() {
  Debug::Log("OrvexManager.ShowStartAd: no advertising yet");
  return false;
}
