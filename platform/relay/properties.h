#pragma once
// Room and player properties: keys are names chosen by the game or the
// service's own byte codes (255 the room's max players, 254 open, 253
// visible); values are null (a null value removes the key), bool, byte, int,
// double or string.
//
//   relay::Properties changes{{relay::PropertyKey("newtimer"), relay::PropertyValue(12.5)}};
//   if (auto* max = relay::find<uint8_t>(room.properties, relay::kMaxPlayersKey)) ...
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>

#include "platform/relay/wire.h"

namespace platform::relay {

struct PropertyKey {
  uint8_t code = 0;  // a service key when not 0
  std::string name;  // otherwise the game's key

  PropertyKey() = default;
  PropertyKey(const char* key) : name(key) {}
  PropertyKey(std::string key) : name(std::move(key)) {}
  static PropertyKey service(uint8_t code) {
    PropertyKey key;
    key.code = code;
    return key;
  }
  bool isServiceKey() const { return code != 0; }
  auto operator<=>(const PropertyKey&) const = default;
  void io(Codec& codec);
};

inline const PropertyKey kMaxPlayersKey = PropertyKey::service(255);
inline const PropertyKey kOpenKey = PropertyKey::service(254);
inline const PropertyKey kVisibleKey = PropertyKey::service(253);

struct PropertyValue {
  std::variant<std::monostate, bool, uint8_t, int32_t, double, std::string> value;

  PropertyValue() = default;
  template <class T>
    requires std::is_constructible_v<decltype(value), T>
  PropertyValue(T v) : value(std::move(v)) {}
  bool isNull() const { return std::holds_alternative<std::monostate>(value); }
  bool operator==(const PropertyValue&) const = default;
  void io(Codec& codec);
};

using Properties = std::map<PropertyKey, PropertyValue>;

// The value of the key when it is present and of type T; none otherwise.
template <class T>
const T* find(const Properties& properties, const PropertyKey& key) {
  auto it = properties.find(key);
  return it == properties.end() ? nullptr : std::get_if<T>(&it->second.value);
}

// Applies changes: null values remove their keys, others replace.
void merge(Properties& into, const Properties& changes);

}  // namespace platform::relay
