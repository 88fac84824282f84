#include "shell/hub/banner.h"

#include "config/debug.h"

void ShowBanner() { Debug::Log("OrvexManager.ShowOrvex: no advertising yet"); }

void HideBanner() { Debug::Log("OrvexManager.HideOrvex: no advertising yet"); }
