#pragma once
// Drives a runtime without a window: fixed-delta frames for tests and tools.
// The window's loop drives Runtime::step the same way with measured deltas.
#include <functional>

#include "platform/runtime/runtime.h"

namespace platform {

class HeadlessLoop {
 public:
  explicit HeadlessLoop(Runtime& runtime, double frameSeconds = 1.0 / 60.0)
      : runtime_(runtime), frameSeconds_(frameSeconds) {}

  // Steps count frames (fewer when the runtime quits).
  void run(int count);
  // Steps until condition holds (checked before each frame) or maxFrames have
  // run; true when it held.
  bool runUntil(const std::function<bool()>& condition, int maxFrames = 10000);
  // Steps frames until the given seconds of frame time have passed.
  void runFor(double seconds);

  double frameSeconds() const { return frameSeconds_; }
  void setFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  Runtime& runtime() { return runtime_; }

 private:
  Runtime& runtime_;
  double frameSeconds_;
};

}  // namespace platform
