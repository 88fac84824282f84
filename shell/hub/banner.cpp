#include "shell/hub/banner.h"

#include "config/debug.h"
#include "platform/runtime/runtime.h"

void RegisterAdPlacements(platform::Runtime& runtime, AdPlacements* placements) {
  runtime.provide<AdPlacements>(placements);
}

AdPlacements* FindAdPlacements(const platform::Runtime& runtime) { return runtime.service<AdPlacements>(); }

void ShowBanner(platform::Runtime& runtime) {
  if (AdPlacements* ads = FindAdPlacements(runtime)) ads->ShowBannerAd();
  else Debug::Log("ShowBanner: no ad manager");
}

void HideBanner(platform::Runtime& runtime) {
  if (AdPlacements* ads = FindAdPlacements(runtime)) ads->HideBannerAd();
  else Debug::Log("HideBanner: no ad manager");
}
