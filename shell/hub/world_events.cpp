// Usage events: the analytics and attribution services are not wired yet, so an event is only logged.
#include "config/debug.h"
#include "shell/hub/world.h"

void World::AddEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters,
                     bool withAttribution) {
  std::string line = "AddEvent: " + std::string(name);
  for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
  if (withAttribution) line += " (attribution)";
  Debug::Log(line);
}
