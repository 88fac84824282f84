#pragma once
// Wakes long-poll requests parked on a player's inbox; thread-safe. A parked
// request holds no thread: it leaves a wake-up call here. Also bounds how many
// requests may be parked at once.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace backend {

class PushNotifier {
 public:
  explicit PushNotifier(int maxWaiting) : maxWaiting_(maxWaiting) {}

  // The inbox of the account changed: calls every wake-up left for it.
  void notify(const std::string& accountId);
  // The account's change counter, to read before the inbox and watch after.
  std::uint64_t version(const std::string& accountId);
  // Leaves a wake-up for when the counter moves past seen (called at once when
  // it has, and when the notifier stops). The watch's id, or none when too many
  // requests are parked or the notifier has stopped.
  std::optional<std::uint64_t> watch(const std::string& accountId, std::uint64_t seen, std::function<void()> wake);
  // Takes a watch back (its time ran out); false when it has fired already.
  bool cancel(std::uint64_t watchId);
  // Wakes every parked request and takes no more (server shutdown).
  void stop();
  // Requests parked now.
  int waiting();

 private:
  struct Watch {
    std::string accountId;
    std::function<void()> wake;
  };

  const int maxWaiting_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::uint64_t> versions_;
  std::unordered_map<std::string, std::vector<std::uint64_t>> watchesOf_;
  std::unordered_map<std::uint64_t, Watch> watches_;
  std::uint64_t nextWatch_ = 1;
  bool stopped_ = false;
};

}  // namespace backend
