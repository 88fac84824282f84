/*
 * Keeps listeners by event type in a shared state that both the bus and its subscriptions reach.
 * Delivery takes the queued events and calls each one's listeners in the order they subscribed.
 * Listeners may subscribe, unsubscribe or destroy the bus meanwhile, so removal only marks an
 * entry and the erasing waits until no delivery is running.
 */
#include "platform/lockstep/event_bus.h"

#include <algorithm>
#include <unordered_map>

namespace platform::lockstep {

struct Subscription::State {
  struct Listener {
    uint64_t id = 0;
    std::function<void(const void*)> call;
    bool removed = false;
  };
  using Channel = std::vector<std::shared_ptr<Listener>>;

  std::unordered_map<TypeTag, Channel> channels;
  uint64_t nextId = 1;
  int delivering = 0;  // nesting depth; removals are compacted when it is 0
  bool alive = true;   // false once the bus is destroyed

  void remove(uint64_t id) {
    for (auto& [type, channel] : channels)
      for (auto& listener : channel)
        if (listener->id == id) listener->removed = true;
    compact();
  }
  // Erasing during a delivery would shift the indexes that deliver is walking.
  void compact() {
    if (delivering > 0) return;
    for (auto& [type, channel] : channels)
      std::erase_if(channel, [](const std::shared_ptr<Listener>& listener) { return listener->removed; });
  }
};

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Ends the subscription held so far; overwriting the id first would leave its listener
    // registered with no way to remove it.
    reset();
    bus_ = std::move(other.bus_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Subscription::reset() {
  if (auto bus = bus_.lock()) bus->remove(id_);
  bus_.reset();
  id_ = 0;
}

bool Subscription::active() const {
  auto bus = bus_.lock();
  if (!bus) return false;
  for (const auto& [type, channel] : bus->channels)
    for (const auto& listener : channel)
      if (listener->id == id_ && !listener->removed) return true;
  return false;
}

EventBus::EventBus() : state_(std::make_shared<Subscription::State>()) {}

// A running deliver may still hold the state, and this flag tells it to stop.
EventBus::~EventBus() { state_->alive = false; }

Subscription EventBus::add(TypeTag type, Call call) {
  auto listener = std::make_shared<Subscription::State::Listener>();
  // Ids start at 1, so the 0 of an emptied subscription matches no listener.
  listener->id = state_->nextId++;
  listener->call = std::move(call);
  state_->channels[type].push_back(listener);
  return Subscription(state_, listener->id);
}

size_t EventBus::listenerCount(TypeTag type) const {
  auto it = state_->channels.find(type);
  if (it == state_->channels.end()) return 0;
  return static_cast<size_t>(
      std::count_if(it->second.begin(), it->second.end(), [](const auto& listener) { return !listener->removed; }));
}

bool EventBus::deliver(const std::function<bool()>& keepGoing) {
  // Everything below uses only locals: a listener may destroy this bus.
  auto events = std::move(queued_);
  // Whatever enters the queue from here on waits for a later call.
  queued_.clear();
  std::shared_ptr<Subscription::State> state = state_;
  ++state->delivering;
  bool complete = true;
  for (const auto& event : events) {
    auto channel = state->channels.find(event->type());
    // Fixed before the first call: a listener added during this event first hears the next one of
    // its type. The index stays valid because channels do not shrink while delivering is above 0.
    size_t count = channel == state->channels.end() ? 0 : channel->second.size();
    for (size_t i = 0; i < count && complete; ++i) {
      // Looked up again each time: a listener may have subscribed others.
      std::shared_ptr<Subscription::State::Listener> listener = state->channels[event->type()][i];
      if (listener->removed) continue;
      listener->call(event->data());
      // Once this is false, the remaining listeners are skipped and the remaining events are
      // dropped.
      complete = state->alive && keepGoing();
    }
    if (!complete) break;
  }
  // In a nested delivery the depth is still above 0 here, so only the outermost one compacts.
  --state->delivering;
  state->compact();
  return complete;
}

}  // namespace platform::lockstep
