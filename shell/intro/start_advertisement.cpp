#include "shell/intro/start_advertisement.h"

#include <utility>

#include "config/debug.h"

namespace {

std::function<StartAdAnswer()>& source() {
  static std::function<StartAdAnswer()> registered;
  return registered;
}

}  // namespace

StartAdAnswer ShowStartAd() {
  if (source()) return source()();
  Debug::Log("OrvexManager.ShowStartAd: no advertising yet");
  return StartAdAnswer::NoneToGive;
}

void SetStartAdSource(std::function<StartAdAnswer()> next) { source() = std::move(next); }
