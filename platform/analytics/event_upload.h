#pragma once
// The upload of usage events to our backend: off until switched on (at
// every start); while on, each event recorded from then on is queued and
// sent in batches of at most 100, one request in flight, each batch with a
// random id that the server stores once, so a batch repeated after a lost
// answer is not stored twice. A batch that got no answer is sent again
// after a growing pause; one the server refuses is dropped with a log line.
// Switching off stops at once: the queue is dropped and an answer still
// due is ignored. The queue is bounded (the oldest event goes first).
// poll() does the work, once per frame; nothing waits.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/usage_event.h"

namespace platform::analytics {

// How a batch's request ended.
enum class UploadOutcome { Stored, TryAgain, Refused };

// Where batches go (the backend client in the app; a test may use its own).
class UploadChannel {
 public:
  virtual ~UploadChannel() = default;
  // True once requests can be sent (the backend client is logged in).
  virtual bool ready() const = 0;
  // Sends one batch; done is called once, later, from the channel's poll.
  virtual void send(const std::string& batchId, const std::vector<UsageEvent>& events,
                    std::function<void(UploadOutcome, const std::string& reason)> done) = 0;
};

struct UploadConfig {
  std::size_t maxBatch = 100;
  std::size_t maxQueued = 5000;
  std::chrono::milliseconds firstRetry{1000};
  std::chrono::milliseconds maxRetry{60000};
};

class EventUploader {
 public:
  using Clock = std::chrono::steady_clock;
  explicit EventUploader(UploadConfig config = {});

  // The switch: on queues events recorded from now on; off drops the queue at once.
  void setEnabled(bool on);
  bool enabled() const { return enabled_; }
  // The channel batches go to (none: events wait in the queue).
  void setChannel(UploadChannel* channel) { channel_ = channel; }

  // Queues an event while the switch is on; ignored while it is off.
  void offer(const UsageEvent& event);
  // Sends the next batch when none is in flight, the channel is ready and no pause is due.
  void poll(Clock::time_point now = Clock::now());

  std::size_t queued() const { return queue_.size() + inFlight_.size(); }
  std::uint64_t uploaded() const { return uploaded_; }
  bool busy() const { return busy_; }

 private:
  void answered(std::uint64_t generation, UploadOutcome outcome, const std::string& reason);

  UploadConfig config_;
  UploadChannel* channel_ = nullptr;
  bool enabled_ = false;
  bool busy_ = false;
  bool dropLogged_ = false;
  std::uint64_t generation_ = 0;  // grows with every switch off: older answers are ignored
  std::deque<UsageEvent> queue_;
  std::vector<UsageEvent> inFlight_;  // the batch being sent (kept for a retry)
  std::string batchId_;
  std::chrono::milliseconds retryDelay_{0};
  Clock::time_point nextTry_{};
  std::uint64_t uploaded_ = 0;
};

// 32 random hexadecimal digits from the system's random source.
std::string randomBatchId();

}  // namespace platform::analytics
