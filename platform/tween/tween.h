#pragma once
// Tweens: chains of legs that animate values over time. A leg has a
// duration, an easing and any number of actions that run together (move
// along a line or a spline, turn by Euler angles or by quaternion, scale,
// fade, any float); its start values are read when the leg begins. Values
// are reached through small getter and setter callbacks, so a tween can
// drive a transform, a colour or a plain variable alike.
//
// Chains are run by a Tweener, stepped once per frame with the scaled and
// the unscaled frame time. Callbacks (a leg's and the chain's completion)
// run inside Tweener::update on the caller's thread and may start, pause or
// destroy tweens, this one included.
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/vec_math.h"
#include "platform/tween/easing.h"
#include "platform/tween/spline.h"

namespace platform {

enum class TweenState { Running, Paused, Complete, Destroyed };
enum class TweenTime { Scaled, Unscaled };

class TweenLeg {
 public:
  explicit TweenLeg(float durationSeconds, Ease ease = Ease::Linear);

  TweenLeg& move(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to);
  TweenLeg& moveAlong(Spline path, std::function<void(Vec3)> set);
  TweenLeg& rotateEuler(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 toDegrees);
  TweenLeg& rotate(std::function<Quat()> get, std::function<void(Quat)> set, Quat to);
  TweenLeg& scale(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to) {
    return move(std::move(get), std::move(set), to);
  }
  TweenLeg& fade(std::function<float()> get, std::function<void(float)> set, float to);
  TweenLeg& value(float from, float to, std::function<void(float)> set);
  // Any action: begin() when the leg starts, apply(progress) on every step.
  TweenLeg& action(std::function<void()> begin, std::function<void(float)> apply);
  TweenLeg& onComplete(std::function<void()> callback);

  float duration() const { return duration_; }
  Ease ease() const { return ease_; }

 private:
  friend class Tween;
  struct Action {
    std::function<void()> begin;
    std::function<void(float)> apply;
  };
  float duration_;
  Ease ease_;
  std::vector<Action> actions_;
  std::function<void()> onComplete_;
};

class Tween {
 public:
  Tween(std::vector<TweenLeg> legs, TweenTime time);

  TweenState state() const { return state_; }
  bool isRunning() const { return state_ == TweenState::Running; }
  // Running or paused: not yet complete or destroyed.
  bool isActive() const { return state_ == TweenState::Running || state_ == TweenState::Paused; }
  TweenTime timeMode() const { return time_; }
  std::size_t currentLeg() const { return current_; }

  void pause();
  void resume();
  // Stops for good; no callback runs afterwards. Values stay where they are.
  void destroy();
  // Called once after the last leg (and after each leg's own callback).
  Tween& onComplete(std::function<void()> callback);
  // Plays the chain this many times in all (0 or less: for ever).
  Tween& setLoops(int count);

  // Advances by seconds; the tweener calls it.
  void advance(float seconds);

 private:
  std::vector<TweenLeg> legs_;
  TweenTime time_;
  TweenState state_ = TweenState::Running;
  std::size_t current_ = 0;
  float elapsed_ = 0;
  bool legStarted_ = false;
  int loops_ = 1, loopsDone_ = 0;
  std::function<void()> onComplete_;
};

using TweenHandle = std::shared_ptr<Tween>;

class Tweener {
 public:
  // Starts a chain; it runs from the next update on.
  TweenHandle start(std::vector<TweenLeg> legs, TweenTime time = TweenTime::Scaled);
  TweenHandle start(TweenLeg leg, TweenTime time = TweenTime::Scaled);
  // Steps every running tween; finished and destroyed ones are let go.
  void update(float scaledSeconds, float unscaledSeconds);
  void destroyAll();
  std::size_t activeCount() const;

 private:
  std::vector<TweenHandle> tweens_;
};

// A track of keyframes (time in seconds, value) sampled linearly, and held at
// its first and last value outside them; for simple animations of UI values.
struct Keyframe {
  float time;
  float value;
};
class KeyframeTrack {
 public:
  KeyframeTrack(std::vector<Keyframe> keys, std::function<void(float)> set);
  float duration() const { return keys_.empty() ? 0 : keys_.back().time; }
  float sample(float time) const;
  void apply(float time) const {
    if (set_) set_(sample(time));
  }

 private:
  std::vector<Keyframe> keys_;
  std::function<void(float)> set_;
};
// A leg that plays the tracks together over the longest track's duration.
TweenLeg keyframeLeg(std::vector<KeyframeTrack> tracks);

}  // namespace platform
