/*
 * Parks wake-up calls per account and fires each at most once, when the account's counter moves,
 * when it had moved already, or at stop. A caller reads version, then the inbox, then calls watch
 * with that version, so a change in between is noticed. One mutex guards the counters and both
 * watch tables, and wake-ups are called after it is released.
 */
#include "servers/backend/push_notifier.h"

#include <algorithm>

namespace backend {

void PushNotifier::notify(const std::string& accountId) {
  // Wake-ups are moved out under the lock and called after it, because one that calls back into
  // the notifier would otherwise deadlock on the mutex.
  std::vector<std::function<void()>> wakes;
  {
    std::lock_guard lock(mutex_);
    ++versions_[accountId];
    auto found = watchesOf_.find(accountId);
    if (found != watchesOf_.end()) {
      for (std::uint64_t id : found->second) {
        auto watch = watches_.find(id);
        if (watch == watches_.end()) continue;
        wakes.push_back(std::move(watch->second.wake));
        watches_.erase(watch);
      }
      watchesOf_.erase(found);
    }
    // Counters only matter while someone watches.
    if (watches_.empty() && versions_.size() > 100000) versions_.clear();
  }
  for (auto& wake : wakes) wake();
}

std::uint64_t PushNotifier::version(const std::string& accountId) {
  std::lock_guard lock(mutex_);
  auto found = versions_.find(accountId);
  return found == versions_.end() ? 0 : found->second;
}

std::optional<std::uint64_t> PushNotifier::watch(const std::string& accountId, std::uint64_t seen,
                                                 std::function<void()> wake) {
  // Comparing and parking happen under one lock, so no notify can slip between them. With seen 3
  // and a counter of 4, wake runs before this returns, and the id given back was never parked.
  std::unique_lock lock(mutex_);
  if (stopped_ || static_cast<int>(watches_.size()) >= maxWaiting_) return std::nullopt;
  auto version = versions_.find(accountId);
  const std::uint64_t now = version == versions_.end() ? 0 : version->second;
  const std::uint64_t id = nextWatch_++;
  if (now != seen) {  // moved already: no wait
    lock.unlock();
    wake();
    return id;
  }
  watches_.emplace(id, Watch{accountId, std::move(wake)});
  watchesOf_[accountId].push_back(id);
  return id;
}

// True means the wake-up will not be called; false means it has been or is about to be, since
// notify and stop remove watches before calling them.
bool PushNotifier::cancel(std::uint64_t watchId) {
  std::lock_guard lock(mutex_);
  auto found = watches_.find(watchId);
  if (found == watches_.end()) return false;
  auto of = watchesOf_.find(found->second.accountId);
  if (of != watchesOf_.end()) {
    std::erase(of->second, watchId);
    if (of->second.empty()) watchesOf_.erase(of);
  }
  watches_.erase(found);
  return true;
}

void PushNotifier::stop() {
  std::vector<std::function<void()>> wakes;
  {
    std::lock_guard lock(mutex_);
    // Set under the lock that empties the tables, so no watch can be parked afterwards and miss
    // its wake-up.
    stopped_ = true;
    for (auto& [id, watch] : watches_) wakes.push_back(std::move(watch.wake));
    watches_.clear();
    watchesOf_.clear();
  }
  for (auto& wake : wakes) wake();
}

int PushNotifier::waiting() {
  std::lock_guard lock(mutex_);
  return static_cast<int>(watches_.size());
}

}  // namespace backend
