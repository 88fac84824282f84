#pragma once
// A frame: the whole state of a match at one tick, copyable by value.
//
// The Game parameter names the game's types:
//
//   struct Game {
//     using Globals = ...;                          // the global record, one per frame
//     using Components = ComponentList<A, B, ...>;  // component types, in registration order
//     using StartRecord = ...;                      // derives from StartRecordBase, with
//                                                   //   static ToByteArray / FromByteArray
//     using PlayerRecord = ...;                     // per-player start record, likewise
//     static constexpr int kMaxPlayers = 6;
//   };
//
// Besides the game's records a frame holds the engine's state: the tick
// number, whether the frame is verified, the random source, one enabled bit per
// system, the entity table, and per player the tick's command, the presence
// flag and the start record once it has arrived. It refers to the run it
// belongs to (start record, assets, systems, event bus) without owning it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/lockstep/assets.h"
#include "platform/lockstep/bit_stream.h"
#include "platform/lockstep/commands.h"
#include "platform/lockstep/entities.h"
#include "platform/lockstep/event_bus.h"
#include "platform/lockstep/field_hash.h"
#include "platform/lockstep/fixed_point.h"
#include "platform/lockstep/random_source.h"
#include "platform/lockstep/refs.h"
#include "platform/lockstep/system.h"

namespace platform::lockstep {

template <class Game>
class Simulation;

// What the frames of one run share: fixed for the length of the run.
template <class Game>
struct RunContext {
  typename Game::StartRecord config;
  const AssetStore* assets = nullptr;
  EventBus* events = nullptr;
  SystemList<Game> systems;
  int playerCount = 0;
  FP deltaTime;
};

template <class Game>
using EntityPrototype = typename Game::Components::Prototype;

template <class Game>
class Frame {
 public:
  using Globals = typename Game::Globals;
  using Components = typename Game::Components;
  using StartRecord = typename Game::StartRecord;
  using PlayerRecord = typename Game::PlayerRecord;
  static constexpr int kMaxPlayers = Game::kMaxPlayers;
  static constexpr int kMaxSystems = static_cast<int>(SystemList<Game>::kMaxSystems);  // one enabled bit each

  // --- the tick
  int32_t tick() const { return tick_; }
  bool isVerified() const { return verified_; }
  // Seconds per tick.
  FP deltaTime() const { return context_->deltaTime; }
  int playerCount() const { return context_->playerCount; }

  // --- the game's records
  Globals& global() { return globals_; }
  const Globals& global() const { return globals_; }
  const StartRecord& runtimeConfig() const { return context_->config; }

  // --- players: the input of this tick
  bool isPresent(int player) const { return validPlayer(player) && players_[player].present; }
  // The command the player has in this tick, or none.
  const RawCommand* command(int player) const {
    return validPlayer(player) && players_[player].hasCommand ? &players_[player].command : nullptr;
  }
  // The player's start record once it has arrived (in this tick or earlier).
  const PlayerRecord* playerData(int player) const {
    return validPlayer(player) ? players_[player].data.get() : nullptr;
  }
  bool playerDataArrived(int player) const { return validPlayer(player) && players_[player].dataArrived; }

  // --- the match's random source
  RandomSource& random() { return random_; }
  int32_t random2(int32_t low, int32_t high) { return random_.random2(low, high); }

  // --- entities and components
  EntityRef create() { return entities_.create(); }
  // A new entity with every component the prototype holds.
  EntityRef create(const EntityPrototype<Game>& prototype) {
    EntityRef entity = create();
    std::apply([&](const auto&... held) { (addHeld(entity, held), ...); }, prototype.components);
    return entity;
  }
  // A new entity from the prototype asset; none when the asset is missing.
  EntityRef createFrom(AssetRef prototype) {
    const auto* found = findAsset<EntityPrototype<Game>>(prototype);
    return found ? create(*found) : EntityRef::none();
  }
  bool exists(EntityRef entity) const { return entities_.exists(entity); }
  int entityCount() const { return entities_.count(); }
  bool destroy(EntityRef entity) {
    if (!entities_.destroy(entity)) return false;
    std::apply([&](auto&... store) { (store.remove(entity), ...); }, stores_);
    return true;
  }

  template <class C>
  C* get(EntityRef entity) {
    return store<C>().find(entity);
  }
  template <class C>
  const C* get(EntityRef entity) const {
    return store<C>().find(entity);
  }
  template <class C>
  bool has(EntityRef entity) const {
    return get<C>(entity) != nullptr;
  }
  // Adds (or replaces) the entity's component; none for an entity that does not exist.
  template <class C>
  C* set(EntityRef entity, C value) {
    if (!exists(entity)) return nullptr;
    return &store<C>().set(entity, std::move(value));
  }
  template <class C>
  bool remove(EntityRef entity) {
    return store<C>().remove(entity);
  }
  // Every (entity, component) of the type, in the order the components were
  // added. Do not add or remove components of the type while iterating.
  template <class C>
  std::span<ComponentSlot<C>> each() {
    return store<C>().all();
  }
  template <class C>
  std::span<const ComponentSlot<C>> each() const {
    return store<C>().all();
  }
  template <class C>
  int count() const {
    return static_cast<int>(store<C>().size());
  }

  // --- systems, signals and events
  bool isSystemEnabled(int runIndex) const {
    return runIndex >= 0 && runIndex < kMaxSystems && (enabledSystems_ >> runIndex & 1u) != 0;
  }
  void setSystemEnabled(int runIndex, bool enabled) {
    if (runIndex < 0 || runIndex >= kMaxSystems) return;
    uint64_t bit = uint64_t{1} << runIndex;
    enabledSystems_ = enabled ? enabledSystems_ | bit : enabledSystems_ & ~bit;
  }

  // Calls the signal on every enabled system that implements it, in run order.
  template <class Signal, class... Params, class... Args>
  void signal(void (Signal::*handler)(Frame&, Params...), Args&&... args) {
    for (auto [runIndex, target] : context_->systems.template targets<Signal>())
      if (isSystemEnabled(runIndex)) (target->*handler)(*this, args...);
  }

  // Raises an event. Only a verified frame passes it on; the runner delivers
  // it after the tick. Events of predicted frames are dropped here.
  template <class E>
  void raise(E event) {
    if (verified_ && context_->events) context_->events->queue(std::move(event));
  }
  // Whether raising E here would reach anyone (to skip building costly events).
  template <class E>
  bool wants() const {
    return verified_ && context_->events && context_->events->template hasListeners<E>();
  }

  // --- assets (read-only while the run lasts)
  template <class T>
  const T* findAsset(AssetRef ref) const {
    return context_->assets ? context_->assets->template find<T>(ref) : nullptr;
  }
  template <class T>
  const T* findAsset(AssetRefOf<T> ref) const {
    return findAsset<T>(static_cast<AssetRef>(ref));
  }

  // A hash over the frame's state, field by field: tick, random source,
  // enabled systems, entities, components and the global record. The
  // verified flag and the tick's input are not part of the state.
  uint64_t checksum() const {
    FieldHasher hasher;
    hasher.add(tick_);
    hasher.add(random_.state());
    hasher.add(enabledSystems_);
    entities_.hashInto(hasher);
    std::apply([&](const auto&... store) { (store.hashInto(hasher), ...); }, stores_);
    hasher.add(globals_);
    return hasher.value();
  }

  // The frame's whole state as bytes (a snapshot to resume from): the
  // checksummed state, the players' input slots and their start records.
  std::optional<std::vector<uint8_t>> toBytes(std::string* error = nullptr) const {
    Frame copy = *this;
    BitStream stream = BitStream::writer(kSnapshotCapacityBytes);
    if (!copy.serialize(stream, error)) return std::nullopt;
    return stream.takeBytes();
  }

  static constexpr size_t kSnapshotCapacityBytes = 1 << 20;

 private:
  friend class Simulation<Game>;

  struct PlayerSlot {
    bool present = true;
    bool hasCommand = false;
    bool dataArrived = false;
    RawCommand command;
    std::shared_ptr<const PlayerRecord> data;  // immutable once arrived; shared by copies
  };

  explicit Frame(RunContext<Game>* context) : context_(context) {}

  // Both directions of the snapshot form; false (and the reason) on failure.
  bool serialize(BitStream& stream, std::string* error) {
    uint64_t& random = random_.state();
    stream.serialize(tick_, verified_, random, enabledSystems_);
    for (int player = 0; player < kMaxPlayers && stream.ok(); ++player) {
      PlayerSlot& slot = players_[static_cast<size_t>(player)];
      stream.serialize(slot.present, slot.hasCommand, slot.dataArrived, slot.command.type, slot.command.data);
      bool hasData = slot.data != nullptr;
      stream.serialize(hasData);
      std::vector<uint8_t> data;
      if (hasData && stream.isWriting()) {
        std::string reason;
        auto bytes = PlayerRecord::ToByteArray(*slot.data, &reason);
        if (!bytes) stream.fail("a player's start record cannot be written: " + reason);
        else data = std::move(*bytes);
      }
      if (hasData) stream.serialize(data);
      if (hasData && stream.isReading() && stream.ok()) {
        std::string reason;
        auto record = PlayerRecord::FromByteArray(data, &reason);
        if (!record) stream.fail("a player's start record does not read back: " + reason);
        else slot.data = std::make_shared<const PlayerRecord>(std::move(*record));
      } else if (!hasData && stream.isReading()) {
        slot.data.reset();
      }
    }
    if (stream.ok()) entities_.serialize(stream);
    std::apply([&](auto&... store) { ((stream.ok() ? store.serialize(stream) : void()), ...); }, stores_);
    if (stream.ok()) stream.serialize(globals_);
    if (stream.ok() && stream.isReading()) stream.finishReading();
    if (!stream.ok() && error) *error = stream.error();
    return stream.ok();
  }

  bool validPlayer(int player) const { return player >= 0 && player < context_->playerCount; }

  template <class C>
  ComponentStore<C>& store() {
    static_assert(Components::template contains<C>, "not a component type of this game");
    return std::get<ComponentStore<C>>(stores_);
  }
  template <class C>
  const ComponentStore<C>& store() const {
    static_assert(Components::template contains<C>, "not a component type of this game");
    return std::get<ComponentStore<C>>(stores_);
  }
  template <class C>
  void addHeld(EntityRef entity, const std::optional<C>& held) {
    if (held) store<C>().set(entity, *held);
  }

  RunContext<Game>* context_;
  int32_t tick_ = 0;
  bool verified_ = true;
  RandomSource random_;
  uint64_t enabledSystems_ = ~uint64_t{0};
  std::array<PlayerSlot, kMaxPlayers> players_{};
  EntityTable entities_;
  typename Components::Stores stores_;
  Globals globals_{};
};

}  // namespace platform::lockstep
