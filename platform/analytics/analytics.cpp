/*
 * Turns a named event into a time-stamped record with bounded texts, and hands it first to the
 * local log, then to the uploader.
 */
#include "platform/analytics/analytics.h"

#include <chrono>

namespace platform::analytics {

std::int64_t wallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Analytics::Analytics(EventLog& log, EventUploader& uploader, Now now)
    : log_(log), uploader_(uploader), now_(std::move(now)) {}

// An empty clock, the constructor's default, falls back to the wall clock; calling an empty
// std::function would throw.
std::int64_t Analytics::now() const { return now_ ? now_() : wallClockMs(); }

void Analytics::logEvent(std::string_view name, const Parameters& parameters) {
  if (!open_) return;
  UsageEvent event{now(), boundedText(name, kMaxValueBytes), {}, std::string(kRouteAnalytics)};
  for (const auto& [key, value] : parameters)
    event.parameters.emplace_back(boundedText(key, kMaxValueBytes), boundedText(value, kMaxValueBytes));
  log_.append(event);
  uploader_.offer(event);
}

}  // namespace platform::analytics
