#pragma once
// Frame time of a runtime: the frame counter, scaled and unscaled deltas and
// totals, the time scale, and the local date and time. A long gap between
// frames (the app in the background, a debugger stop) is cut to maximumDelta,
// so that time spent away is not counted by timers and routines.
#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int weekday = 4;    // 0 Sunday .. 6 Saturday
  int dayOfYear = 1;  // 1-366
};

class FrameTime {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  std::uint64_t frameCount() const { return frameCount_; }  // frames begun; 1 in the first frame
  double deltaTime() const { return delta_; }               // scaled seconds of this frame
  double unscaledDeltaTime() const { return unscaledDelta_; }
  double time() const { return time_; }  // scaled seconds since the start
  double unscaledTime() const { return unscaledTime_; }
  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  double maximumDelta() const { return maximumDelta_; }
  void setMaximumDelta(double seconds) { maximumDelta_ = seconds > 0 ? seconds : maximumDelta_; }

  // The local wall-clock date and time (the clock can be replaced in tests).
  LocalDateTime localNow() const;
  void setClock(Clock clock) { clock_ = std::move(clock); }
  static LocalDateTime toLocal(std::chrono::system_clock::time_point when);

  // Begins a frame after realDelta seconds of wall time (the runtime calls it).
  void beginFrame(double realDelta);

 private:
  std::uint64_t frameCount_ = 0;
  double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0;
  double timeScale_ = 1.0;
  double maximumDelta_ = 1.0 / 3.0;
  Clock clock_;
};

}  // namespace platform
