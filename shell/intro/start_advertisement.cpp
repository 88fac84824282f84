/*
 * Answers one advertisement attempt at once: a source set through SetStartAdSource takes
 * precedence, otherwise the registered ad manager is asked.
 */
#include "shell/intro/start_advertisement.h"

#include <utility>

#include "config/debug.h"
#include "shell/hub/banner.h"

namespace {

std::function<StartAdAnswer()>& source() {
  static std::function<StartAdAnswer()> registered;
  return registered;
}

}  // namespace

StartAdAnswer ShowStartAd() {
  if (source()) return source()();
  BannerLink* ads = BannerLink::Registered();
  if (!ads) {
    Debug::Log("OrvexManager.ShowStartAd: no ad manager registered");
    return StartAdAnswer::NoneToGive;
  }
  if (ads->ShowStartAd()) return StartAdAnswer::Shown;
  // Asked only after a failed show, to tell a wait from a final no.
  return ads->NoStartAdComing() ? StartAdAnswer::NoneToGive : StartAdAnswer::NotYet;
}

void SetStartAdSource(std::function<StartAdAnswer()> next) { source() = std::move(next); }
