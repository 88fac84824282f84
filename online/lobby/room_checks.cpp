/*
 * Turns values written by other players into either a usable value or a refusal: a missing
 * property, a wrong type or a value out of range gives nullopt, or the default avatar for a seat.
 * Nothing is clamped or repaired.
 */
#include "online/lobby/room_checks.h"

#include <cmath>
#include <cstdint>

#include "simulation/online_start_check.h"

namespace lobby {

std::optional<int> AcceptedMaxPlayers(const platform::relay::PropertyValue* value) {
  if (!value) return std::nullopt;
  std::optional<int> seats;
  if (const auto* byte = std::get_if<uint8_t>(&value->value)) seats = *byte;
  if (const auto* number = std::get_if<int32_t>(&value->value)) seats = *number;
  // An empty optional also differs from kSeats, so a value of another type is refused here too.
  if (seats != kSeats) return std::nullopt;
  return seats;
}

std::optional<double> AcceptedTimer(double end, double remaining, int searchSeconds) {
  const double bound = searchSeconds + kClockSlack;
  // With a search of 30 seconds the bound is 31: 31 seconds left passes, 31.5 does not, and
  // neither does -31.5.
  if (!std::isfinite(end) || end < 0 || !std::isfinite(remaining) || remaining > bound || remaining < -bound)
    return std::nullopt;
  return end;
}

std::optional<std::string> AcceptedBotName(const platform::relay::PropertyValue* value) {
  if (!value) return std::nullopt;
  const auto* name = std::get_if<std::string>(&value->value);
  if (!name || !sim::IsGeneratedBotName(*name)) return std::nullopt;
  return *name;
}

int SeatAvatar(const platform::relay::PropertyValue* value) {
  if (!value) return kDefaultAvatar;
  std::optional<int> number;
  if (const auto* byte = std::get_if<uint8_t>(&value->value)) number = *byte;
  if (const auto* whole = std::get_if<int32_t>(&value->value)) number = *whole;
  return number && *number >= 1 && *number <= 8 ? *number : kDefaultAvatar;
}

}  // namespace lobby
