/*
 * Hands the name to the hub with no parameters, or logs it without a hub.
 */
#include "shell/main_menu/usage_event.h"

#include "config/debug.h"
#include "platform/base/format.h"
#include "shell/hub/world.h"

void SendUsageEvent(std::string_view name) {
  if (World* world = World::getInstance()) world->AddEvent(name, {}, false);
  else Debug::Log(platform::concat("Analytics event ", name, ": no hub"));
}
