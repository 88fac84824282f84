#pragma once
// Events from the simulation to the view. Systems raise plain structs during a
// tick; the bus holds them until the runner delivers them, once, after a
// verified tick, on the runner's (the caller's) thread, in the order raised.
//
// Delivery is safe against what listeners do:
// - a listener may unsubscribe itself or others, subscribe new listeners (who
//   receive from the next event on), stop the runner, or even destroy it;
// - once the runner stops (or the bus is destroyed) during delivery, no
//   further listener is called: the rest of that frame's events is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/lockstep/type_tag.h"

namespace platform::lockstep {

class EventBus;

// Ends a listener's subscription when destroyed (or on reset()); safe to
// outlive the bus.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset();
  bool active() const;

 private:
  friend class EventBus;
  struct State;
  Subscription(std::weak_ptr<State> bus, uint64_t id) : bus_(std::move(bus)), id_(id) {}

  std::weak_ptr<State> bus_;
  uint64_t id_ = 0;
};

class EventBus {
 public:
  EventBus();
  ~EventBus();
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  template <class E>
  [[nodiscard]] Subscription subscribe(std::function<void(const E&)> listener) {
    return add(typeTag<E>(), [call = std::move(listener)](const void* event) { call(*static_cast<const E*>(event)); });
  }

  // Whether anyone listens to E; events nobody listens to are not even queued.
  template <class E>
  bool hasListeners() const {
    return listenerCount(typeTag<E>()) > 0;
  }

  template <class E>
  void queue(E event) {
    if (!hasListeners<E>()) return;
    queued_.push_back(std::make_unique<Queued<E>>(std::move(event)));
  }

  size_t queuedCount() const { return queued_.size(); }
  void clearQueue() { queued_.clear(); }
  // Drops the events queued after the first `count` (those of a computation to be undone).
  void dropQueuedAfter(size_t count) {
    if (queued_.size() > count) queued_.resize(count);
  }

  // Delivers and empties the queue. `keepGoing` is asked after every listener
  // call; when it answers false, or the bus is gone, delivery ends there.
  // Returns whether every queued event was delivered.
  bool deliver(const std::function<bool()>& keepGoing);

 private:
  using Call = std::function<void(const void*)>;
  struct QueuedBase {
    virtual ~QueuedBase() = default;
    virtual TypeTag type() const = 0;
    virtual const void* data() const = 0;
  };
  template <class E>
  struct Queued final : QueuedBase {
    explicit Queued(E e) : event(std::move(e)) {}
    TypeTag type() const override { return typeTag<E>(); }
    const void* data() const override { return &event; }
    E event;
  };

  Subscription add(TypeTag type, Call call);
  size_t listenerCount(TypeTag type) const;

  std::shared_ptr<Subscription::State> state_;
  std::vector<std::unique_ptr<QueuedBase>> queued_;
};

}  // namespace platform::lockstep
