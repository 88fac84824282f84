#pragma once
// Per-client limits on what a connection may send: a token bucket for
// messages and one for bytes, and counts of malformed and refused messages.
// A client over a limit has its message dropped; one that keeps at it is
// disconnected.
#include <algorithm>
#include <cstdint>

namespace relay_server {

struct LimitSettings {
  double messagesPerSecond = 120;
  double messageBurst = 240;
  double bytesPerSecond = 64 * 1024;
  double byteBurst = 128 * 1024;
  int maxMalformed = 8;    // malformed messages before the client is disconnected
  int maxOverLimit = 200;  // dropped messages over the rate before the client is disconnected
  int maxRefused = 50;     // messages the rules refuse (a guest's master-only events, ...) before disconnecting
};

class ClientLimits {
 public:
  explicit ClientLimits(const LimitSettings& settings, uint32_t now)
      : settings_(&settings), messages_(settings.messageBurst), bytes_(settings.byteBurst), last_(now) {}

  // Whether a message of `size` bytes arriving at `now` (milliseconds) is
  // within the rate; a message over it is counted.
  bool admit(size_t size, uint32_t now) {
    const double seconds = static_cast<uint32_t>(now - last_) / 1000.0;
    last_ = now;
    messages_ = std::min(settings_->messageBurst, messages_ + seconds * settings_->messagesPerSecond);
    bytes_ = std::min(settings_->byteBurst, bytes_ + seconds * settings_->bytesPerSecond);
    if (messages_ < 1 || bytes_ < static_cast<double>(size)) {
      ++overLimit_;
      return false;
    }
    messages_ -= 1;
    bytes_ -= static_cast<double>(size);
    return true;
  }
  void countMalformed() { ++malformed_; }
  bool tooManyMalformed() const { return malformed_ > settings_->maxMalformed; }
  bool tooManyOverLimit() const { return overLimit_ > settings_->maxOverLimit; }
  int malformed() const { return malformed_; }

 private:
  const LimitSettings* settings_;
  double messages_, bytes_;
  uint32_t last_;
  int malformed_ = 0;
  int overLimit_ = 0;
};

}  // namespace relay_server
