#include "shell/intro/start_advertisement.h"

#include "shell/hub/banner.h"

bool ShowStartAd() {
  BannerLink* ads = BannerLink::Registered();
  return ads && ads->ShowStartAd();
}

bool NoStartAdComing() {
  BannerLink* ads = BannerLink::Registered();
  return !ads || ads->NoStartAdComing();
}
