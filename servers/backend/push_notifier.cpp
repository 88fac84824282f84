#include "servers/backend/push_notifier.h"

namespace backend {

void PushNotifier::notify(const std::string& accountId) {
  {
    std::lock_guard lock(mutex_);
    ++versions_[accountId];
  }
  changed_.notify_all();
}

std::uint64_t PushNotifier::version(const std::string& accountId) {
  std::lock_guard lock(mutex_);
  auto found = versions_.find(accountId);
  return found == versions_.end() ? 0 : found->second;
}

bool PushNotifier::wait(const std::string& accountId, std::uint64_t seen, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  if (waiting_ >= maxWaiting_ || stopped_) return false;
  ++waiting_;
  changed_.wait_for(lock, timeout, [&] {
    auto found = versions_.find(accountId);
    return stopped_ || (found != versions_.end() && found->second != seen);
  });
  --waiting_;
  if (waiting_ == 0 && versions_.size() > 100000) versions_.clear();  // counters only matter while someone waits
  return true;
}

void PushNotifier::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

}  // namespace backend
