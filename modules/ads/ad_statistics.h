#pragma once
// The ad statistics listeners: the kit's counts of visible impressions,
// clicks and counted impressions of a placement become usage events
// ("Banner_Click" with "AdNetwork" = "HOUSEADS"), to analytics only.
#include <map>
#include <string>

#include "modules/ads/orvex_statistics_listener.h"

// The shared part: the event names start with the placement's prefix.
class AdStatisticsEvents : public IOrvexStatisticsListener {
 public:
  explicit AdStatisticsEvents(std::string prefix) : prefix_(std::move(prefix)) {}
  void CountedAdSpace() override {}
  void CountedRequest(AdNetwork) override {}
  void CountedResponse(AdNetwork) override {}
  void CountedImpression(AdNetwork network) override { Send("_CountedImpression", network); }
  void CountedVimpression(AdNetwork network) override { Send("_VImpression", network); }
  void CountedNimpression(AdNetwork) override {}
  void CountedDirectDealImpression(AdNetwork) override {}
  void CountedClick(AdNetwork network) override { Send("_Click", network); }
  void CountedMediationCycle() override {}

  // The reusable parameter map of the last event.
  std::map<std::string, std::string> dic;

 private:
  void Send(const char* suffix, AdNetwork network);
  std::string prefix_;
};

// "Banner_VImpression", "Banner_Click", "Banner_CountedImpression".
class BannerStats : public AdStatisticsEvents {
 public:
  BannerStats() : AdStatisticsEvents("Banner") {}
};

// "Fullscreen_VImpression", "Fullscreen_Click", "Fullscreen_CountedImpression".
class InterstitialStats : public AdStatisticsEvents {
 public:
  InterstitialStats() : AdStatisticsEvents("Fullscreen") {}
};
