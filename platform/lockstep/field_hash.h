#pragma once
// A 64-bit FNV-1a hash over the values of a record's fields, walked through
// its field list. Each value is fed in a fixed little-endian width, never as
// the record's raw bytes, so padding and layout do not enter the hash and the
// same values give the same hash on every machine.
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/lockstep/fields.h"
#include "platform/lockstep/fixed_point.h"
#include "platform/lockstep/refs.h"

namespace platform::lockstep {

class FieldHasher {
 public:
  static constexpr uint64_t kOffsetBasis = 0xCBF29CE484222325ull;
  static constexpr uint64_t kPrime = 0x100000001B3ull;

  uint64_t value() const { return hash_; }

  void add(bool value) { byte(value ? 1 : 0); }
  void add(float value) { unsignedBytes(std::bit_cast<uint32_t>(value), 4); }
  void add(double value) { unsignedBytes(std::bit_cast<uint64_t>(value), 8); }
  void add(FP value) { add(value.raw()); }
  void add(PlayerRef value) { add(value.slot()); }
  void add(EntityRef value) {
    add(value.index);
    add(value.version);
  }
  void add(AssetRef value) { add(value.id); }
  void add(const std::string& text) {
    add(static_cast<uint64_t>(text.size()));
    for (char c : text) byte(static_cast<uint8_t>(c));
  }

  template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
  void add(T value) {
    unsignedBytes(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(value)), sizeof(T));
  }

  template <class T>
    requires std::is_enum_v<T>
  void add(T value) {
    add(static_cast<std::underlying_type_t<T>>(value));
  }

  template <class T, size_t N>
  void add(const std::array<T, N>& items) {
    for (const auto& item : items) add(item);
  }

  template <class T>
  void add(const std::vector<T>& items) {
    add(static_cast<uint64_t>(items.size()));
    for (const auto& item : items) add(item);
  }

  template <class T>
  void add(const std::optional<T>& value) {
    add(value.has_value());
    if (value) add(*value);
  }

  template <class R>
    requires HasFields<const R>
  void add(const R& record) {
    forEachField(record, [this](const auto& field) { this->add(field); });
  }

 private:
  void byte(uint8_t b) { hash_ = (hash_ ^ b) * kPrime; }
  void unsignedBytes(uint64_t bits, size_t count) {
    for (size_t i = 0; i < count; ++i) byte(static_cast<uint8_t>(bits >> (8 * i)));
  }

  uint64_t hash_ = kOffsetBasis;
};

// The field hash of one record.
template <class R>
uint64_t fieldHash(const R& record) {
  FieldHasher hasher;
  hasher.add(record);
  return hasher.value();
}

}  // namespace platform::lockstep
