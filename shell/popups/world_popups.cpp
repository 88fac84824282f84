// The hub's popup openers. Until the popup scenes exist an alert is only
// logged and left unanswered.
#include "shell/config/debug.h"
#include "shell/hub/world.h"

void World::makeAlert(int, std::string_view headline, std::string_view text, bool, int, std::function<void(int)>) {
  Debug::Log(platform::concat("Alert: ", headline, " / ", text));
}
