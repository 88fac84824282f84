#pragma once
// Entities and their components as a frame stores them. Everything is held by
// value in vectors, so a frame copies by value, and copying over an existing
// frame reuses its storage. A component type keeps its entries in the order
// they were added (the storage order the systems iterate in).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/lockstep/bit_stream.h"
#include "platform/lockstep/field_hash.h"
#include "platform/lockstep/refs.h"

namespace platform::lockstep {

class EntityTable {
 public:
  // A new entity in the first free slot (its version one above the slot's
  // last), or in a new slot.
  EntityRef create();
  bool destroy(EntityRef entity);
  bool exists(EntityRef entity) const;
  int count() const;

  void hashInto(FieldHasher& hasher) const;
  // The table's byte form in a frame snapshot (both directions).
  void serialize(BitStream& stream);

 private:
  struct Slot {
    int32_t version = 0;
    bool alive = false;
  };
  std::vector<Slot> slots_;
};

template <class C>
struct ComponentSlot {
  EntityRef entity;
  C value;
};

// One component type's entries. Frames hold few entities (a match has two
// seats), so a scan over the dense entries beats any index and keeps the
// frame small to copy.
template <class C>
class ComponentStore {
 public:
  C* find(EntityRef entity) {
    for (auto& slot : slots_)
      if (slot.entity == entity) return &slot.value;
    return nullptr;
  }
  const C* find(EntityRef entity) const { return const_cast<ComponentStore*>(this)->find(entity); }

  // Adds the component, or replaces the entity's existing one in place.
  C& set(EntityRef entity, C value) {
    if (C* existing = find(entity)) return *existing = std::move(value);
    slots_.push_back({entity, std::move(value)});
    return slots_.back().value;
  }

  bool remove(EntityRef entity) {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const auto& slot) { return slot.entity == entity; });
    if (it == slots_.end()) return false;
    slots_.erase(it);  // keeps the order of the others
    return true;
  }

  std::span<ComponentSlot<C>> all() { return slots_; }
  std::span<const ComponentSlot<C>> all() const { return slots_; }
  size_t size() const { return slots_.size(); }

  void hashInto(FieldHasher& hasher) const {
    hasher.add(static_cast<uint64_t>(slots_.size()));
    for (const auto& slot : slots_) {
      hasher.add(slot.entity);
      hasher.add(slot.value);
    }
  }

  // The entries' byte form in a frame snapshot (both directions).
  void serialize(BitStream& stream) {
    size_t count = slots_.size();
    if (!stream.count(count, 16, 64)) return;
    if (stream.isReading()) slots_.assign(count, ComponentSlot<C>{});
    for (auto& slot : slots_) {
      stream.serialize(slot.entity);
      stream.serialize(slot.value);
      if (!stream.ok()) return;
    }
  }

 private:
  std::vector<ComponentSlot<C>> slots_;
};

// The initial component values of an entity; an editor asset. Creating an
// entity from it copies every component it holds.
template <class... Cs>
struct PrototypeOf {
  std::tuple<std::optional<Cs>...> components;

  template <class C>
  PrototypeOf& with(C value) {
    std::get<std::optional<C>>(components) = std::move(value);
    return *this;
  }
  template <class C>
  const C* get() const {
    const auto& held = std::get<std::optional<C>>(components);
    return held ? &*held : nullptr;
  }
};

// The component types of a game, in registration order.
template <class... Cs>
struct ComponentList {
  using Stores = std::tuple<ComponentStore<Cs>...>;
  using Prototype = PrototypeOf<Cs...>;
  template <class C>
  static constexpr bool contains = (std::is_same_v<C, Cs> || ...);
};

}  // namespace platform::lockstep
