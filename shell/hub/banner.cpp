/*
 * Forwards both banner calls to whichever link is registered at that moment, keeping no pointer
 * between calls.
 */
#include "shell/hub/banner.h"

#include "config/debug.h"

void ShowBanner() {
  if (BannerLink* ads = BannerLink::Registered()) ads->ShowOrvex();
  else Debug::Log("OrvexManager.ShowOrvex: no ad manager registered");
}

void HideBanner() {
  if (BannerLink* ads = BannerLink::Registered()) ads->HideOrvex();
  else Debug::Log("OrvexManager.HideOrvex: no ad manager registered");
}
