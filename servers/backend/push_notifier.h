#pragma once
// Wakes long-poll requests waiting for a player's inbox; thread-safe. Also
// bounds how many requests may wait at once, so waiting never takes every
// worker.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

class PushNotifier {
 public:
  explicit PushNotifier(int maxWaiting) : maxWaiting_(maxWaiting) {}

  // The inbox of the account changed.
  void notify(const std::string& accountId);
  // The account's change counter, to wait on.
  std::uint64_t version(const std::string& accountId);
  // Waits until the counter moves past seen, the time runs out or the
  // notifier stops; false at once when too many requests are waiting.
  bool wait(const std::string& accountId, std::uint64_t seen, std::chrono::milliseconds timeout);
  // Releases every waiter (server shutdown).
  void stop();

 private:
  const int maxWaiting_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<std::string, std::uint64_t> versions_;
  int waiting_ = 0;
  bool stopped_ = false;
};

}  // namespace backend
