#include "shell/main_menu/usage_event.h"

#include "config/debug.h"
#include "platform/base/format.h"

void SendUsageEvent(std::string_view name) {
  Debug::Log(platform::concat("Analytics event ", name, ": no analytics yet"));
}
