#pragma once
// Sends a usage event without parameters to the analytics service; call only when it is up.
#include <string_view>

void SendUsageEvent(std::string_view name);
