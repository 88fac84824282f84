#include "servers/backend/hashing_gate.h"

#include <algorithm>

#include "servers/backend/api_error.h"

namespace backend {

HashingGate::Permit::~Permit() {
  if (gate_) gate_->leave(keys_);
}

HashingGate::Permit HashingGate::enter(std::vector<std::string> keys) {
  std::erase_if(keys, [](const std::string& key) { return key.empty(); });
  std::unique_lock lock(mutex_);
  for (const std::string& key : keys)
    if (inFlight_.contains(key))
      throw ApiError(platform::backend::kTooManyRequests, "A password check of yours is already running; try again");
  if (active_ >= running_ && waiting_ >= queued_)
    throw ApiError(platform::backend::kTooManyRequests, "Too many password checks at once; try again later");
  // The keys count as in flight while waiting too: one request per key at a time.
  inFlight_.insert(keys.begin(), keys.end());
  ++waiting_;
  turn_.wait(lock, [&] { return active_ < running_; });
  --waiting_;
  ++active_;
  return Permit(this, std::move(keys));
}

void HashingGate::leave(const std::vector<std::string>& keys) {
  {
    std::lock_guard lock(mutex_);
    for (const std::string& key : keys) inFlight_.erase(key);
    --active_;
  }
  turn_.notify_one();
}

int HashingGate::running() const {
  std::lock_guard lock(mutex_);
  return active_;
}

int HashingGate::waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

}  // namespace backend
