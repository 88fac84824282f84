#include "online/lobby/room_checks.h"

#include <cmath>
#include <cstdint>

namespace lobby {

namespace {

constexpr long long kLowestBot = 2146483647LL, kHighestBot = 2147483647LL;

}  // namespace

std::optional<int> AcceptedMaxPlayers(const platform::relay::PropertyValue* value) {
  if (!value) return std::nullopt;
  std::optional<int> seats;
  if (const auto* byte = std::get_if<uint8_t>(&value->value)) seats = *byte;
  if (const auto* number = std::get_if<int32_t>(&value->value)) seats = *number;
  if (seats != kSeats) return std::nullopt;
  return seats;
}

std::optional<double> AcceptedTimer(double end, double remaining, int searchSeconds) {
  const double bound = searchSeconds + kClockSlack;
  if (!std::isfinite(end) || end < 0 || !std::isfinite(remaining) || remaining > bound || remaining < -bound)
    return std::nullopt;
  return end;
}

bool IsBotName(std::string_view name) {
  constexpr std::string_view prefix = "Player#";
  if (name.size() != prefix.size() + 10 || !name.starts_with(prefix)) return false;
  long long number = 0;
  for (char c : name.substr(prefix.size())) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    number = number * 16 + digit;
  }
  return number >= kLowestBot && number <= kHighestBot;
}

std::optional<std::string> AcceptedBotName(const platform::relay::PropertyValue* value) {
  if (!value) return std::nullopt;
  const auto* name = std::get_if<std::string>(&value->value);
  if (!name || !IsBotName(*name)) return std::nullopt;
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
