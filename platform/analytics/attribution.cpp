/*
 * Borrows the analytics object's clock and log but appends directly instead of calling logEvent,
 * which would tag the event with the analytics route and offer it for upload.
 */
#include "platform/analytics/attribution.h"

#include "platform/base/log.h"

namespace platform::analytics {

void Attribution::start(std::string_view) {
  // Repeated starts log this notice only once.
  if (!started_) log::write(log::Level::Info, "Attribution: no attribution on this platform");
  started_ = true;
}

void Attribution::sendEvent(std::string_view name, const Parameters& values) {
  UsageEvent event{analytics_.now(), boundedText(name, kMaxValueBytes), {}, std::string(kRouteAttribution)};
  for (const auto& [key, value] : values)
    event.parameters.emplace_back(boundedText(key, kMaxValueBytes), boundedText(value, kMaxValueBytes));
  analytics_.log().append(event);
}

void Attribution::setUninstallToken(std::string_view) {}

}  // namespace platform::analytics
