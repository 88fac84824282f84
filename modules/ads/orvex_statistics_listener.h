/*
 * Lets the kit report a placement's counts through one interface, so the code that raises an event
 * need not know who counts it.
 */
#pragma once
// What a placement's statistics listener is told by the advertising kit.
#include "modules/ads/orvex_types.h"

class IOrvexStatisticsListener {
 public:
  using AdNetwork = OrvexEnums::AdNetwork;
  // Virtual, so that a listener deleted through this interface runs its own destructor.
  virtual ~IOrvexStatisticsListener() = default;
  virtual void CountedAdSpace() = 0;
  virtual void CountedRequest(AdNetwork network) = 0;
  virtual void CountedResponse(AdNetwork network) = 0;
  virtual void CountedImpression(AdNetwork network) = 0;
  virtual void CountedVimpression(AdNetwork network) = 0;
  virtual void CountedNimpression(AdNetwork network) = 0;
  virtual void CountedDirectDealImpression(AdNetwork network) = 0;
  virtual void CountedClick(AdNetwork network) = 0;
  virtual void CountedMediationCycle() = 0;
};
