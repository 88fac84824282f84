#pragma once
// Handles the simulation's records hold: players, entities and assets. All of
// them are plain values whose zero form means "none", so a zeroed record
// names nothing.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

namespace platform::lockstep {

// A player number 0, 1, ... or none. Stored as number + 1 so that the zero
// value is none.
class PlayerRef {
 public:
  constexpr PlayerRef() = default;
  static constexpr PlayerRef none() { return {}; }
  static constexpr PlayerRef player(int number) {
    PlayerRef ref;
    ref.slot_ = number + 1;
    return ref;
  }

  constexpr bool isNone() const { return slot_ <= 0; }
  constexpr explicit operator bool() const { return !isNone(); }
  // The player number; -1 for none.
  constexpr int number() const { return isNone() ? -1 : slot_ - 1; }

  // The stored form (number + 1, 0 for none), for serialisers and hashes.
  constexpr int32_t& slot() { return slot_; }
  constexpr int32_t slot() const { return slot_; }

  friend constexpr bool operator==(PlayerRef, PlayerRef) = default;

 private:
  int32_t slot_ = 0;
};

// An entity of a frame: its slot index and the slot's version when it was
// created. Live entities have versions from 1 on, so version 0 is none.
struct EntityRef {
  int32_t index = 0;
  int32_t version = 0;

  static constexpr EntityRef none() { return {}; }
  constexpr bool isNone() const { return version == 0; }
  constexpr explicit operator bool() const { return !isNone(); }
  friend constexpr bool operator==(EntityRef, EntityRef) = default;
};

// A 64-bit asset id; 0 is none.
struct AssetRef {
  uint64_t id = 0;

  constexpr bool isNone() const { return id == 0; }
  constexpr explicit operator bool() const { return !isNone(); }
  friend constexpr bool operator==(AssetRef, AssetRef) = default;
};

// An asset id that says which kind of asset it names; it converts to the
// untyped reference and is stored and hashed as its id alone.
template <class T>
struct AssetRefOf : AssetRef {
  constexpr AssetRefOf() = default;
  constexpr explicit AssetRefOf(uint64_t assetId) : AssetRef{assetId} {}
  using Asset = T;
  friend constexpr bool operator==(AssetRefOf, AssetRefOf) = default;
};

std::ostream& operator<<(std::ostream& out, PlayerRef ref);
std::ostream& operator<<(std::ostream& out, EntityRef ref);
std::ostream& operator<<(std::ostream& out, AssetRef ref);

}  // namespace platform::lockstep

template <>
struct std::hash<platform::lockstep::PlayerRef> {
  size_t operator()(platform::lockstep::PlayerRef ref) const noexcept { return std::hash<int32_t>{}(ref.slot()); }
};
template <>
struct std::hash<platform::lockstep::EntityRef> {
  size_t operator()(platform::lockstep::EntityRef ref) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(ref.version)) << 32) |
                                 static_cast<uint32_t>(ref.index));
  }
};
template <>
struct std::hash<platform::lockstep::AssetRef> {
  size_t operator()(platform::lockstep::AssetRef ref) const noexcept { return std::hash<uint64_t>{}(ref.id); }
};
template <class T>
struct std::hash<platform::lockstep::AssetRefOf<T>> {
  size_t operator()(platform::lockstep::AssetRefOf<T> ref) const noexcept { return std::hash<uint64_t>{}(ref.id); }
};
