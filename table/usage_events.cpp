/*
 * Joins an event's name and its key=value pairs into one standard-channel log line.
 */
#include "table/usage_events.h"

#include "config/debug.h"

void UsageEvents::Record(std::string_view name, const Parameters& parameters) {
  std::string line = "Usage event " + std::string(name);
  for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
  Debug::Log(line);
}
