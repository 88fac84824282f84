/*
 * Keeps a queue of event times per key, oldest first, and compares its length with the limit once
 * times outside the window are dropped. The public methods take the mutex and the Locked ones
 * expect it held, which lets take check and count in one step.
 */
#include "servers/backend/rate_limiter.h"

namespace backend {

// An event exactly one window old is out: with a window of 60000 at time 100000, 40000 goes and
// 40001 stays.
void RateLimiter::expire(std::deque<std::int64_t>& times, std::int64_t nowMs) const {
  while (!times.empty() && times.front() <= nowMs - windowMs_) times.pop_front();
}

bool RateLimiter::allowed(const std::string& key, std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  return allowedLocked(key, nowMs);
}

bool RateLimiter::allowedLocked(const std::string& key, std::int64_t nowMs) {
  auto found = events_.find(key);
  if (found == events_.end()) return true;
  expire(found->second, nowMs);
  return static_cast<int>(found->second.size()) < limit_;
}

void RateLimiter::record(const std::string& key, std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  recordLocked(key, nowMs);
}

void RateLimiter::recordLocked(const std::string& key, std::int64_t nowMs) {
  if (nowMs - lastSweepMs_ > windowMs_) {  // keeps the table as small as the window's traffic
    lastSweepMs_ = nowMs;
    for (auto it = events_.begin(); it != events_.end();) {
      expire(it->second, nowMs);
      it = it->second.empty() ? events_.erase(it) : std::next(it);
    }
  }
  auto& times = events_[key];
  expire(times, nowMs);
  times.push_back(nowMs);
  // record does not ask whether the key is allowed, so the queue is capped here: the newest limit_
  // times are enough to refuse.
  if (static_cast<int>(times.size()) > limit_) times.pop_front();
}

bool RateLimiter::take(const std::string& key, std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  if (!allowedLocked(key, nowMs)) return false;
  recordLocked(key, nowMs);
  return true;
}

// Removes the latest time in the queue, whichever caller recorded it; a key without events is left
// alone.
void RateLimiter::giveBack(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto found = events_.find(key);
  if (found != events_.end() && !found->second.empty()) found->second.pop_back();
}

}  // namespace backend
