/*
 * Hands out entity slots and uses versions to tell live references from stale ones. Destroying
 * only clears the alive flag; the version stays, so the next create in that slot raises it and old
 * references stop matching. Hashing and serializing include dead slots, because their versions and
 * positions decide which references are created next.
 */
#include "platform/lockstep/entities.h"

#include <cstdint>

namespace platform::lockstep {

EntityRef EntityTable::create() {
  for (size_t index = 0; index < slots_.size(); ++index) {
    Slot& slot = slots_[index];
    if (!slot.alive) {
      slot.alive = true;
      // Slot 0 destroyed at version 1 returns at version 2. After INT32_MAX it restarts at 1,
      // avoiding signed overflow.
      slot.version = slot.version == INT32_MAX ? 1 : slot.version + 1;
      return {static_cast<int32_t>(index), slot.version};
    }
  }
  slots_.push_back({1, true});
  return {static_cast<int32_t>(slots_.size() - 1), 1};
}

bool EntityTable::destroy(EntityRef entity) {
  if (!exists(entity)) return false;
  slots_[static_cast<size_t>(entity.index)].alive = false;
  return true;
}

bool EntityTable::exists(EntityRef entity) const {
  if (entity.index < 0 || static_cast<size_t>(entity.index) >= slots_.size()) return false;
  const Slot& slot = slots_[static_cast<size_t>(entity.index)];
  return slot.alive && slot.version == entity.version;
}

int EntityTable::count() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.alive; }));
}

void EntityTable::hashInto(FieldHasher& hasher) const {
  hasher.add(static_cast<uint64_t>(slots_.size()));
  for (const Slot& slot : slots_) {
    hasher.add(slot.version);
    hasher.add(slot.alive);
  }
}

void EntityTable::serialize(BitStream& stream) {
  size_t count = slots_.size();
  // Each slot takes 33 bits: a 32-bit version and the alive bit.
  if (!stream.count(count, 16, 33)) return;
  if (stream.isReading()) slots_.assign(count, Slot{});
  for (Slot& slot : slots_) {
    stream.serialize(slot.version, slot.alive);
    if (!stream.ok()) return;
  }
}

}  // namespace platform::lockstep
