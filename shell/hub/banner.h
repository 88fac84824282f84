#pragma once
// The advertising the hub and the shell's screens ask for (the bottom banner
// and the fullscreen start advertisement): the ad manager (modules/ads, above
// the shell) is registered by app/ at start-up; before that each call is one
// log line or answers that no advertisement came.
#include "shell/hub/registered_link.h"

// The ad manager's side.
class BannerLink : public RegisteredLink<BannerLink> {
 public:
  virtual ~BannerLink() = default;
  // OrvexManager::ShowOrvex and HideOrvex.
  virtual void ShowOrvex() = 0;
  virtual void HideOrvex() = 0;
  // OrvexManager::ShowStartAd: true when the kit showed a fullscreen advertisement.
  virtual bool ShowStartAd() = 0;
  // The kit has answered that no fullscreen advertisement can come now.
  virtual bool NoStartAdComing() = 0;
};

// Shows the banner; call when a screen opened from the menu opens and when a match has started.
void ShowBanner();
// Hides the banner; call when the main menu is shown.
void HideBanner();
