#pragma once
// Counts events per key in a sliding time window; thread-safe. Used for
// failed logins (per account and per address) and push messages per sender.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

class RateLimiter {
 public:
  RateLimiter(int limit, std::int64_t windowMs) : limit_(limit), windowMs_(windowMs) {}

  // True while the key has had fewer than the limit of events in the window.
  bool allowed(const std::string& key, std::int64_t nowMs);
  // Counts one event for the key.
  void record(const std::string& key, std::int64_t nowMs);
  // Counts one event when allowed; false (nothing counted) otherwise. The
  // check and the count are one step: two callers cannot both pass the last slot.
  bool take(const std::string& key, std::int64_t nowMs);
  // Takes back the newest event of the key (an attempt counted before it
  // turned out not to count, such as a login whose password matched).
  void giveBack(const std::string& key);

 private:
  void expire(std::deque<std::int64_t>& times, std::int64_t nowMs) const;
  // The two steps of take and record; the caller holds the mutex.
  bool allowedLocked(const std::string& key, std::int64_t nowMs);
  void recordLocked(const std::string& key, std::int64_t nowMs);

  const int limit_;
  const std::int64_t windowMs_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<std::int64_t>> events_;
  std::int64_t lastSweepMs_ = 0;
};

}  // namespace backend
