#pragma once
// Asks the ad manager to show the fullscreen start advertisement
// (OrvexManager::ShowStartAd). The ad manager registers itself here at
// start-up; until one does (advertising is not built yet), there is no
// advertisement to give and the intro waits for none.
#include <functional>

enum class StartAdAnswer {
  Shown,       // an advertisement is on screen
  NotYet,      // none ready yet: asking again later may show one
  NoneToGive,  // no advertisement will come in this run: stop asking
};

// One attempt to show the start advertisement.
StartAdAnswer ShowStartAd();

// The ad manager's answer to an attempt; called by app/ at start-up (an empty function: none).
void SetStartAdSource(std::function<StartAdAnswer()> source);
