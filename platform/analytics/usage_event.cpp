/*
 * Turns a usage event into one line of JSON and back, with the time as UTC text. Writing mends
 * what it is given: boundedText() replaces invalid bytes and shortens the name, keys and values
 * before they reach the JSON library. Reading is strict: fromJsonLine() gives an event only when
 * all four fields have the right type and parseIsoTime() accepts the time.
 */
#include "platform/analytics/usage_event.h"

#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

namespace platform::analytics {

namespace {

using Json = nlohmann::json;

// The length of the valid UTF-8 sequence at text[i], or 0.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned minimum = 0, code = 0;
  if (lead < 0x80) return 1;
  // The top bits of the lead byte give the length and its low bits start the code; minimum is the
  // smallest code that needs that length.
  if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F, minimum = 0x80;
  else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F, minimum = 0x800;
  else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07, minimum = 0x10000;
  else return 0;
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: C3 A9 starts with code 3 and becomes 3 * 64 + 0x29 =
    // 0xE9.
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses a code written longer than needed (C0 AF decodes to 0x2F, below 0x80), one above the
  // Unicode range and the surrogates.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string boundedText(std::string_view text, std::size_t maxBytes) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = sequenceLength(text, i);
    const std::string_view piece = length ? text.substr(i, length) : std::string_view("\xEF\xBF\xBD");
    // Stops before a character that does not fit whole: with a limit of 4, three ASCII letters and
    // a two-byte character give just the letters.
    if (out.size() + piece.size() > maxBytes) break;
    out += piece;
    // An invalid byte moves on by one only, so a valid character right behind it is still found.
    i += length ? length : 1;
  }
  return out;
}

std::string isoTime(std::int64_t timeMs) {
  const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];  // room for any int the fields could hold
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(timeMs % 1000));
  return text;
}

std::optional<std::int64_t> parseIsoTime(std::string_view text) {
  std::tm utc{};
  int millis = 0;
  const std::string copy(text);
  char zone = 0;
  // A field such as %2d also takes a single digit, so the length of 24 is checked too; that also
  // refuses text after the Z.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                  &utc.tm_min, &utc.tm_sec, &millis, &zone) != 8 ||
      zone != 'Z' || copy.size() != 24)
    return std::nullopt;
  // std::tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11; timegm() then
  // reads the fields as UTC, whatever the local time zone.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  const std::time_t seconds = timegm(&utc);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(seconds) * 1000 + millis;
}

std::string toJsonLine(const UsageEvent& event) {
  Json parameters = Json::array();
  for (const auto& [key, value] : event.parameters)
    parameters.push_back(Json::array({boundedText(key, kMaxValueBytes), boundedText(value, kMaxValueBytes)}));
  // dump() throws on invalid UTF-8, which is why the texts above went through boundedText(); it
  // escapes line breaks, so the event stays on one line.
  Json line = Json::object();
  line["time"] = isoTime(event.timeMs);
  line["name"] = boundedText(event.name, kMaxValueBytes);
  line["parameters"] = std::move(parameters);
  line["route"] = event.route;
  // Keys in the order above: nlohmann sorts them, so write the object by hand.
  return "{\"time\":" + line["time"].dump() + ",\"name\":" + line["name"].dump() +
         ",\"parameters\":" + line["parameters"].dump() + ",\"route\":" + line["route"].dump() + "}";
}

std::optional<UsageEvent> fromJsonLine(std::string_view line) {
  // With false as the last argument a torn line gives a discarded value instead of an exception.
  const Json json = Json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  // Gives a pointer into json, valid as long as json lives; a missing key and a value that is no
  // string both give null.
  const auto text = [&](const char* key) -> const std::string* {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
  };
  const std::string *time = text("time"), *name = text("name"), *route = text("route");
  const auto parameters = json.find("parameters");
  if (!time || !name || !route || parameters == json.end() || !parameters->is_array()) return std::nullopt;
  UsageEvent event;
  const auto when = parseIsoTime(*time);
  if (!when) return std::nullopt;
  event.timeMs = *when;
  event.name = *name;
  event.route = *route;
  for (const Json& pair : *parameters) {
    // One malformed pair rejects the whole event, so no event comes back with part of its
    // parameters.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) return std::nullopt;
    event.parameters.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
  }
  return event;
}

}  // namespace platform::analytics
