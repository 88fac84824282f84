#include "shell/intro/start_advertisement.h"

#include "shell/hub/banner.h"

bool ShowStartAd(platform::Runtime& runtime) {
  AdPlacements* ads = FindAdPlacements(runtime);
  return ads && ads->ShowStartAdvertisement();
}

bool NoStartAdComing(platform::Runtime& runtime) {
  AdPlacements* ads = FindAdPlacements(runtime);
  return !ads || ads->NoStartAdComing();
}
