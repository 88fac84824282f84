#include "platform/runtime/frame_time.h"

#include <algorithm>
#include <ctime>

namespace platform {

void FrameTime::beginFrame(double realDelta) {
  ++frameCount_;
  unscaledDelta_ = std::clamp(realDelta, 0.0, maximumDelta_);
  delta_ = unscaledDelta_ * timeScale_;
  unscaledTime_ += unscaledDelta_;
  time_ += delta_;
}

LocalDateTime FrameTime::localNow() const { return toLocal(clock_ ? clock_() : std::chrono::system_clock::now()); }

LocalDateTime FrameTime::toLocal(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const std::time_t seconds = system_clock::to_time_t(when);
  const auto millis = duration_cast<milliseconds>(when.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  LocalDateTime out;
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  out.millisecond = static_cast<int>(millis < 0 ? millis + 1000 : millis);
  out.weekday = local.tm_wday;
  out.dayOfYear = local.tm_yday + 1;
  return out;
}

}  // namespace platform
