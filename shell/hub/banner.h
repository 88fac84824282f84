#pragma once
// The advertising the hub and the screens ask for (the bottom banner, the
// fullscreen ads, the consent settings), through the ad manager registered
// for the runtime at start-up. Without one every call does nothing but log.
namespace platform {
class Runtime;
}

// What the ad manager offers the shell; the manager registers itself.
class AdPlacements {
 public:
  virtual ~AdPlacements() = default;
  virtual void ShowBannerAd() = 0;
  virtual void HideBannerAd() = 0;
  // True when a start advertisement was shown.
  virtual bool ShowStartAdvertisement() = 0;
  // True when a fullscreen advertisement was shown.
  virtual bool ShowFullscreenAdvertisement() = 0;
  virtual void OpenConsentSettings() = 0;
  // The kit has answered that no fullscreen advertisement can come now.
  virtual bool NoStartAdComing() = 0;
};

// Registers the ad manager of the runtime (nullptr removes it).
void RegisterAdPlacements(platform::Runtime& runtime, AdPlacements* placements);
// The registered ad manager, or nullptr.
AdPlacements* FindAdPlacements(const platform::Runtime& runtime);
// Shows the banner; call when a screen opened from the menu opens and when a game starts.
void ShowBanner(platform::Runtime& runtime);
// Hides the banner; call when the main menu is shown.
void HideBanner(platform::Runtime& runtime);
