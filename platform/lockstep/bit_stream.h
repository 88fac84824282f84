#pragma once
// The bit stream of every byte form the simulation exchanges: commands, the
// match start record and the per-player start record. Values are packed least
// significant bit first: a value's lowest bit goes to the lowest free bit of
// the current byte, and bytes fill in order.
//
//   bool                      1 bit (1 = true)
//   8/16/32-bit integers      8/16/32 bits; enumerations as their underlying type
//   64-bit integers           64 bits: the low 32 bits, then the high 32 bits
//   float                     the 32 bits of the IEEE single value
//   FP                        its 64-bit raw value
//   PlayerRef                 its stored form (number + 1) as 32 bits
//   EntityRef                 index (32), version (32)
//   AssetRef                  its 64-bit id
//   std::array<T, N>          the N items, nothing else
//   vector / optional vector  1 bit present; if present a 16-bit count and the items
//   string / optional string  1 bit null (1 = null); if not null a 16-bit count of
//                             UTF-8 bytes and the bytes
//   record with fieldsOf      its fields in order
//
// A record's byte form is ONE routine, `void Serialize(BitStream&)`, that
// calls serialize() on each field: the stream's direction decides whether
// the field is written or read, so writing and reading cannot disagree.
//
// Writing fails when the form would not fit the writer's capacity or a count
// does not fit 16 bits; reading fails when a value or a count needs more bits
// than are left. After the first failure every call does nothing and error()
// tells what went wrong; nothing is ever read or written out of bounds.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/lockstep/fields.h"
#include "platform/lockstep/fixed_point.h"
#include "platform/lockstep/refs.h"

namespace platform::lockstep {

class BitStream {
 public:
  // A stream that writes into a buffer of the given size.
  static BitStream writer(size_t capacityBytes);
  // A stream that reads the given bytes; they must outlive the stream.
  static BitStream reader(std::span<const uint8_t> bytes);

  bool isWriting() const { return writing_; }
  bool isReading() const { return !writing_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  size_t bitPosition() const { return position_; }
  // Reading: bits not read yet. Writing: room left.
  size_t bitsLeft() const { return capacityBits_ - position_; }

  // Writing: the bytes used, the last one padded with zero bits.
  std::vector<uint8_t> takeBytes();
  // Reading: fails unless all that is left is the zero padding of the last byte.
  bool finishReading();

  // Marks the stream failed (the first reason is kept).
  void fail(std::string reason);

  // The raw primitive: the low `count` bits of value, 1..64.
  void bits(uint64_t& value, int count);

  void serialize(bool& value);
  void serialize(float& value);
  void serialize(FP& value);
  void serialize(PlayerRef& value);
  void serialize(EntityRef& value);
  void serialize(AssetRef& value);
  void serialize(std::string& value);
  void serialize(std::optional<std::string>& value);

  template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
  void serialize(T& value) {
    uint64_t raw = static_cast<std::make_unsigned_t<T>>(value);
    bits(raw, int{sizeof(T) * 8});
    if (isReading()) value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(raw));
  }

  template <class T>
    requires std::is_enum_v<T>
  void serialize(T& value) {
    auto raw = static_cast<std::underlying_type_t<T>>(value);
    serialize(raw);
    if (isReading()) value = static_cast<T>(raw);
  }

  template <class T, size_t N>
  void serialize(std::array<T, N>& items) {
    for (auto& item : items) serialize(item);
  }

  template <class T>
  void serialize(std::vector<T>& items) {
    bool present = true;
    serialize(present);
    if (present) serializeItems(items);
    else if (isReading()) items.clear();
  }

  template <class T>
  void serialize(std::optional<std::vector<T>>& items) {
    bool present = items.has_value();
    serialize(present);
    if (!present) {
      if (isReading()) items.reset();
      return;
    }
    if (isReading() && !items) items.emplace();
    serializeItems(*items);
  }

  template <class R>
    requires HasFields<R>
  void serialize(R& record) {
    forEachField(record, [this](auto& field) { this->serialize(field); });
  }

  template <class... Ts>
    requires(sizeof...(Ts) > 1)
  void serialize(Ts&... values) {
    (serialize(values), ...);
  }

  // A count of `bits` bits (16 for lists and strings; forms of their own may
  // use 32) of items that take at least minItemBits each. Reading fails when
  // the items cannot all be in what is left, writing when the count does not
  // fit its bits. Returns whether the stream is still good.
  bool count(size_t& count, int bits, size_t minItemBits);

 private:
  BitStream() = default;

  template <class T>
  void serializeItems(std::vector<T>& items) {
    size_t count = items.size();
    if (!this->count(count, 16, minimumBits<T>())) return;
    if (isReading()) items.resize(count);
    for (auto& item : items) {
      serialize(item);
      if (!ok()) return;
    }
  }

  template <class T>
  static constexpr size_t minimumBits() {
    if constexpr (std::is_same_v<T, bool>) return 1;
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) return sizeof(T) * 8;
    else if constexpr (std::is_same_v<T, FP> || std::is_same_v<T, AssetRef>) return 64;
    else return 1;
  }

  bool writing_ = false;
  std::vector<uint8_t> buffer_;        // writing
  std::span<const uint8_t> input_;     // reading
  size_t capacityBits_ = 0;
  size_t position_ = 0;
  std::string error_;
};

// Writes a record's byte form over a buffer of `capacityBytes`; none (and the
// reason in *error) when it does not fit.
template <class R>
std::optional<std::vector<uint8_t>> writeByteForm(const R& record, size_t capacityBytes, std::string* error = nullptr) {
  R copy = record;  // Serialize serves both directions and so takes the record by reference
  BitStream stream = BitStream::writer(capacityBytes);
  copy.Serialize(stream);
  if (!stream.ok()) {
    if (error) *error = stream.error();
    return std::nullopt;
  }
  return stream.takeBytes();
}

// Reads a record back from its byte form; none (and the reason in *error) when
// the bytes are longer than `capacityBytes`, end too early, hold counts larger
// than what follows, or carry bytes after the record.
template <class R>
std::optional<R> readByteForm(std::span<const uint8_t> bytes, size_t capacityBytes, std::string* error = nullptr) {
  BitStream stream = BitStream::reader(bytes);
  if (bytes.size() > capacityBytes)
    stream.fail("the form has " + std::to_string(bytes.size()) + " bytes, more than the " +
                std::to_string(capacityBytes) + " its buffer holds");
  R record{};
  if (stream.ok()) record.Serialize(stream);
  if (stream.ok()) stream.finishReading();
  if (!stream.ok()) {
    if (error) *error = stream.error();
    return std::nullopt;
  }
  return record;
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::span<const uint8_t> bytes);

}  // namespace platform::lockstep
