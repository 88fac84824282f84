/*
 * Moves usage events from a waiting queue into one batch at a time, hands the batch to the channel
 * and settles it by the answer. poll() takes events from the queue only when inFlight_ is empty,
 * so a batch left there by TryAgain goes out again under its old id. answered() ends the busy
 * state that poll() set and either clears the batch or also sets the time before which poll()
 * sends nothing.
 */
#include "platform/analytics/event_upload.h"

#include <algorithm>
#include <random>

#include "platform/base/log.h"

namespace platform::analytics {

std::string randomBatchId() {
  static thread_local std::random_device device;
  static const char* digits = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    unsigned value = device();
    // Takes the low four bits first, so 0x1234abcd adds "dcba4321"; four values of eight digits
    // make the 32.
    for (int k = 0; k < 8; ++k, value >>= 4) id += digits[value & 15];
  }
  return id;
}

EventUploader::EventUploader(UploadConfig config) : config_(config) {}

void EventUploader::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  log::write(log::Level::Info, on ? "Event upload: on" : "Event upload: off, queue dropped");
  if (on) return;
  // A pending callback keeps the old number, so its answer cannot touch a batch sent after the
  // upload is switched on again.
  ++generation_;
  queue_.clear();
  inFlight_.clear();
  busy_ = false;
  retryDelay_ = std::chrono::milliseconds(0);
  nextTry_ = {};
}

void EventUploader::offer(const UsageEvent& event) {
  if (!enabled_) return;
  // The batch in flight counts towards the bound but is not what gets dropped: with 100 in flight
  // and 4900 waiting, a new event pushes out the oldest waiting one.
  if (queued() >= config_.maxQueued && !queue_.empty()) {
    queue_.pop_front();
    if (!dropLogged_) log::write(log::Level::Warning, "Event upload: queue full, the oldest events are dropped");
    dropLogged_ = true;
  }
  queue_.push_back(event);
}

void EventUploader::poll(Clock::time_point now) {
  if (!enabled_ || busy_ || !channel_ || !channel_->ready()) return;
  if (now < nextTry_) return;
  if (inFlight_.empty()) {
    if (queue_.empty()) return;
    const std::size_t count = std::min(config_.maxBatch, queue_.size());
    inFlight_.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    batchId_ = randomBatchId();
  }
  busy_ = true;
  const std::uint64_t generation = generation_;
  channel_->send(batchId_, inFlight_, [this, generation](UploadOutcome outcome, const std::string& reason) {
    answered(generation, outcome, reason);
  });
}

void EventUploader::answered(std::uint64_t generation, UploadOutcome outcome, const std::string& reason) {
  if (generation != generation_) return;  // switched off meanwhile
  busy_ = false;
  switch (outcome) {
    case UploadOutcome::Stored:
      uploaded_ += inFlight_.size();
      inFlight_.clear();
      retryDelay_ = std::chrono::milliseconds(0);
      nextTry_ = {};
      dropLogged_ = false;
      return;
    case UploadOutcome::Refused:
      log::write(log::Level::Warning, "Event upload: a batch of " + std::to_string(inFlight_.size()) +
                                          " events was refused and is dropped: " + log::printable(reason));
      inFlight_.clear();
      return;
    case UploadOutcome::TryAgain:
      // The default pauses are 1000, 2000, 4000, 8000, 16000 and 32000 ms, then 60000, as 64000 is
      // over maxRetry; a Stored answer starts the row again.
      retryDelay_ = retryDelay_.count() == 0 ? config_.firstRetry : std::min(config_.maxRetry, retryDelay_ * 2);
      nextTry_ = Clock::now() + retryDelay_;
      log::write(log::Level::Info, "Event upload: no answer (" + log::printable(reason) + "), again in " +
                                       std::to_string(retryDelay_.count()) + " ms");
      return;
  }
}

}  // namespace platform::analytics
