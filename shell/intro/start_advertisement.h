#pragma once
// Asks the ad manager to show the fullscreen start advertisement
// (OrvexManager::ShowStartAd) through the registered ad manager
// (shell/hub/banner.h). No call waits for the kit: once the kit has answered
// that no advertisement can come, the intro stops asking.
#include <functional>

enum class StartAdAnswer {
  Shown,       // an advertisement is on screen
  NotYet,      // none ready yet: asking again later may show one
  NoneToGive,  // no advertisement will come in this run: stop asking
};

// One attempt to show the start advertisement.
StartAdAnswer ShowStartAd();

// Puts another answer in the ad manager's place (tests; an empty function: the ad manager again).
void SetStartAdSource(std::function<StartAdAnswer()> source);
