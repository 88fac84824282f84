#pragma once
// Systems: the game's logic, run once per tick in a fixed order. A system
// keeps no match state of its own (all of it is in the frame); it overrides
// the hooks it needs:
//
//   class TurnSystem : public System<Game>, public OnDiceRolledSignal {
//     void OnInit(Frame<Game>& f) override;   // once, when the simulation starts
//     void Update(Frame<Game>& f) override;   // every tick while enabled
//     void OnDiceRolled(Frame<Game>& f, EntityRef seat, const PlayData& d) override;
//   };
//
// A signal is an interface (an abstract class) that systems implement;
// `frame.signal(&OnDiceRolledSignal::OnDiceRolled, seat, data)` calls it,
// synchronously and in run order, on every enabled system that implements it.
// The hook names OnInit and Update are those the game's systems carry.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/lockstep/refs.h"
#include "platform/lockstep/type_tag.h"

namespace platform::lockstep {

template <class Game>
class Frame;
template <class Game>
class SystemList;

template <class Game>
class System {
 public:
  virtual ~System() = default;
  // Start-up hook, once per run, in run order, on the first frame.
  virtual void OnInit(Frame<Game>& frame) { (void)frame; }
  // Per-tick hook, in run order, while the system is enabled.
  virtual void Update(Frame<Game>& frame) { (void)frame; }

  // Position in the run order (also the system's enabled bit).
  int runIndex() const { return runIndex_; }

 private:
  friend class SystemList<Game>;
  int runIndex_ = -1;
};

// The engine's own signal: a player's start record has arrived in this tick.
// Raised before the tick's systems run, for each such player in player order.
template <class Game>
class PlayerDataSignal {
 public:
  virtual void OnPlayerDataSet(Frame<Game>& frame, PlayerRef player) = 0;

 protected:
  ~PlayerDataSignal() = default;
};

// The systems of one run, in run order, and for each signal interface the
// systems that implement it (collected on first use).
template <class Game>
class SystemList {
 public:
  static constexpr size_t kMaxSystems = 64;  // one enabled bit each
  using Owned = std::vector<std::unique_ptr<System<Game>>>;

  SystemList() = default;
  explicit SystemList(Owned systems) : systems_(std::move(systems)) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->runIndex_ = static_cast<int>(i);
  }

  size_t size() const { return systems_.size(); }
  System<Game>& at(size_t index) { return *systems_[index]; }

  template <class Signal>
  const std::vector<std::pair<int, Signal*>>& targets() {
    for (auto& entry : cache_)
      if (entry.type == typeTag<Signal>()) return *static_cast<std::vector<std::pair<int, Signal*>>*>(entry.list.get());
    auto list = std::make_shared<std::vector<std::pair<int, Signal*>>>();
    for (auto& system : systems_)
      if (auto* target = dynamic_cast<Signal*>(system.get())) list->emplace_back(system->runIndex_, target);
    cache_.push_back({typeTag<Signal>(), list});
    return *list;
  }

 private:
  struct CacheEntry {
    TypeTag type;
    std::shared_ptr<void> list;
  };
  Owned systems_;
  std::vector<CacheEntry> cache_;
};

}  // namespace platform::lockstep
