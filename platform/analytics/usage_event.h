#pragma once
// One usage event as the event log keeps it: when, its name, its parameters
// in the order they were given, and the service it was meant for ("analytics"
// or "attribution"); and its one-line JSON form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::analytics {

using Parameters = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::string_view kRouteAnalytics = "analytics";
inline constexpr std::string_view kRouteAttribution = "attribution";

// The longest parameter value kept, in bytes; longer values are cut at a character boundary.
inline constexpr std::size_t kMaxValueBytes = 256;

struct UsageEvent {
  std::int64_t timeMs = 0;  // milliseconds since the epoch, UTC
  std::string name;
  Parameters parameters;
  std::string route;
};

// The text cut to at most maxBytes of valid UTF-8 (invalid bytes become U+FFFD first).
std::string boundedText(std::string_view text, std::size_t maxBytes);

// The event as one JSON object without a line break:
// {"time":"2026-12-29T21:00:00.123Z","name":..,"parameters":[[k,v],..],"route":..}.
std::string toJsonLine(const UsageEvent& event);

// The event of one line; none for a line that is not a whole event (a torn write).
std::optional<UsageEvent> fromJsonLine(std::string_view line);

// "2026-12-29T21:00:00.123Z" for a time in milliseconds since the epoch, and back.
std::string isoTime(std::int64_t timeMs);
std::optional<std::int64_t> parseIsoTime(std::string_view text);

}  // namespace platform::analytics
