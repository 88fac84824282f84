#include "platform/runtime/headless_loop.h"

#include <cmath>

namespace platform {

void HeadlessLoop::run(int count) {
  for (int i = 0; i < count && !runtime_.hasQuit(); ++i) runtime_.step(frameSeconds_);
}

bool HeadlessLoop::runUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames && !runtime_.hasQuit(); ++i) {
    if (condition()) return true;
    runtime_.step(frameSeconds_);
  }
  return condition();
}

void HeadlessLoop::runFor(double seconds) { run(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9))); }

}  // namespace platform
