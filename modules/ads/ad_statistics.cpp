/*
 * Turns each forwarded count into one World event, or into nothing while no World exists.
 */
#include "modules/ads/ad_statistics.h"

#include "shell/hub/world.h"

void AdStatisticsEvents::Send(const char* suffix, AdNetwork network) {
  dic.clear();
  dic["AdNetwork"] = Name(network);
  if (World* world = World::getInstance()) world->AddEvent(prefix_ + suffix, {dic.begin(), dic.end()}, false);
}
