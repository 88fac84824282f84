#pragma once
// The bottom advertising banner as the hub and the shell's screens show it:
// the ad manager (modules/ads, above the shell) is registered by app/ at
// start-up; before that each call is one log line.
#include "shell/hub/registered_link.h"

// The ad manager's side of the banner.
class BannerLink : public RegisteredLink<BannerLink> {
 public:
  virtual ~BannerLink() = default;
  // OrvexManager::ShowOrvex and HideOrvex.
  virtual void ShowOrvex() = 0;
  virtual void HideOrvex() = 0;
};

// Shows the banner; call when a screen opened from the menu opens and when a match has started.
void ShowBanner();
// Hides the banner; call when the main menu is shown.
void HideBanner();
