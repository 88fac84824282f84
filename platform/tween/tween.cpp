/*
 * Runs chains of legs in time steps. The Tweener keeps shared handles and gives each running tween
 * the scaled or unscaled seconds. The tween works through its legs, calling begin once per leg and
 * apply with the eased progress. Callers' callbacks run in the middle of this, so the state is the
 * one thing that decides whether a chain goes on.
 */
#include "platform/tween/tween.h"

#include <algorithm>

namespace platform {

// ---- TweenLeg

TweenLeg::TweenLeg(float durationSeconds, Ease ease) : duration_(std::max(0.0f, durationSeconds)), ease_(ease) {}

// `begin` may be empty and is then skipped, but `apply` is called unchecked and must be set.
TweenLeg& TweenLeg::action(std::function<void()> begin, std::function<void(float)> apply) {
  actions_.push_back({std::move(begin), std::move(apply)});
  return *this;
}

// The start value is shared between the two callbacks: begin fills it, apply reads it. It is read
// again each time the leg begins, so in a looped chain the leg starts from wherever the value is
// by then. Copies of the leg share the same start value.
TweenLeg& TweenLeg::move(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to) {
  auto from = std::make_shared<Vec3>();
  return action([from, get = std::move(get)] { *from = get(); },
                [from, set = std::move(set), to](float p) { set(*from + (to - *from) * p); });
}

TweenLeg& TweenLeg::moveAlong(Spline path, std::function<void(Vec3)> set) {
  // Elastic and bounce curves overshoot; a path has nothing beyond its ends.
  return action(nullptr, [path = std::move(path), set = std::move(set)](float p) { set(path.at(p)); });
}

TweenLeg& TweenLeg::rotateEuler(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 toDegrees) {
  return move(std::move(get), std::move(set), toDegrees);
}

TweenLeg& TweenLeg::rotate(std::function<Quat()> get, std::function<void(Quat)> set, Quat to) {
  auto from = std::make_shared<Quat>();
  return action([from, get = std::move(get)] { *from = get(); },
                [from, set = std::move(set), to](float p) { set(slerp(*from, to, p)); });
}

TweenLeg& TweenLeg::fade(std::function<float()> get, std::function<void(float)> set, float to) {
  auto from = std::make_shared<float>();
  return action([from, get = std::move(get)] { *from = get(); },
                [from, set = std::move(set), to](float p) { set(*from + (to - *from) * p); });
}

// The start is fixed here, so each loop replays the same range, unlike move() and fade().
TweenLeg& TweenLeg::value(float from, float to, std::function<void(float)> set) {
  return action(nullptr, [from, to, set = std::move(set)](float p) { set(from + (to - from) * p); });
}

TweenLeg& TweenLeg::onComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

// ---- Tween

Tween::Tween(std::vector<TweenLeg> legs, TweenTime time) : legs_(std::move(legs)), time_(time) {
  // An empty chain is complete from the outset, so advance() never looks for a leg and the
  // completion callback does not run.
  if (legs_.empty()) state_ = TweenState::Complete;
}

void Tween::pause() {
  if (state_ == TweenState::Running) state_ = TweenState::Paused;
}

// Only a paused tween can resume; a complete or destroyed one stays so.
void Tween::resume() {
  if (state_ == TweenState::Paused) state_ = TweenState::Running;
}

// Only marks the tween; the Tweener lets go of it at the end of its next update.
void Tween::destroy() { state_ = TweenState::Destroyed; }

Tween& Tween::onComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::setLoops(int count) {
  loops_ = count;
  return *this;
}

void Tween::advance(float seconds) {
  float left = std::max(0.0f, seconds);
  // A leg that ends within this step hands the rest of the step to the next.
  while (state_ == TweenState::Running) {
    TweenLeg& leg = legs_[current_];
    if (!legStarted_) {
      legStarted_ = true;
      elapsed_ = 0;
      for (auto& action : leg.actions_)
        if (action.begin) action.begin();
    }
    // The remainder is carried over: a 0.3 s leg at 0.25 s given a 0.1 s step ends and leaves 0.05
    // s for the next leg.
    elapsed_ += left;
    if (elapsed_ < leg.duration_) {
      // The duration is above zero here, since elapsed_ is at least 0 and below it. Instant legs
      // go straight to the end.
      const float progress = applyEase(leg.ease_, elapsed_ / leg.duration_);
      for (auto& action : leg.actions_) action.apply(progress);
      return;
    }
    left = elapsed_ - leg.duration_;
    // Uses exactly 1, not the eased value, so the leg ends on its target however the steps fall.
    for (auto& action : leg.actions_) action.apply(1.0f);
    // Moved on before the callback runs, so a chain paused there resumes with the next leg and
    // does not repeat this one.
    legStarted_ = false;
    ++current_;
    // Callbacks may pause or destroy the chain; the state is looked at again after each.
    if (leg.onComplete_) leg.onComplete_();
    if (current_ < legs_.size()) continue;
    // Endless chains are not counted, so the counter cannot overflow. With setLoops(3) the first
    // two passes start over and the third completes.
    if (loops_ > 0) ++loopsDone_;
    if (loops_ <= 0 || loopsDone_ < loops_) {
      current_ = 0;
      // A chain of instant legs plays once per step, or it would never leave it.
      if (std::all_of(legs_.begin(), legs_.end(), [](const TweenLeg& l) { return l.duration_ <= 0; })) return;
      continue;
    }
    // A chain destroyed by the last callback does not complete, while one paused there still does.
    // The state is set first, so the completion callback already sees Complete.
    if (state_ == TweenState::Running || state_ == TweenState::Paused) {
      state_ = TweenState::Complete;
      if (onComplete_) onComplete_();
    }
    return;
  }
}

// ---- Tweener

TweenHandle Tweener::start(std::vector<TweenLeg> legs, TweenTime time) {
  auto tween = std::make_shared<Tween>(std::move(legs), time);
  tweens_.push_back(tween);
  return tween;
}

TweenHandle Tweener::start(TweenLeg leg, TweenTime time) {
  std::vector<TweenLeg> legs;
  legs.push_back(std::move(leg));
  return start(std::move(legs), time);
}

void Tweener::update(float scaledSeconds, float unscaledSeconds) {
  // Tweens started by callbacks during this update wait for the next one.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const TweenHandle tween = tweens_[i];  // a callback may add tweens and move the vector
    if (tween->isRunning()) tween->advance(tween->timeMode() == TweenTime::Scaled ? scaledSeconds : unscaledSeconds);
  }
  // Paused tweens count as active and stay in the list.
  std::erase_if(tweens_, [](const TweenHandle& tween) { return !tween->isActive(); });
}

void Tweener::destroyAll() {
  // Callers may still hold handles; marking the tweens lets those handles show that they have
  // ended.
  for (auto& tween : tweens_) tween->destroy();
  tweens_.clear();
}

// A tween destroyed since the last update is still in the list, so the states are counted and not
// the entries.
std::size_t Tweener::activeCount() const {
  return std::size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenHandle& t) { return t->isActive(); }));
}

// ---- Keyframes

KeyframeTrack::KeyframeTrack(std::vector<Keyframe> keys, std::function<void(float)> set)
    : keys_(std::move(keys)), set_(std::move(set)) {
  // Keys with equal times keep their given order and make a jump: at that time the first one
  // holds, just after it the last.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Finds the first key at or after the time and blends from the one before: keys (0, 0) and (2, 10)
// give 2.5 at 0.5 s.
float KeyframeTrack::sample(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  for (std::size_t i = 1; i < keys_.size(); ++i)
    if (time <= keys_[i].time) {
      const Keyframe& a = keys_[i - 1];
      const Keyframe& b = keys_[i];
      const float span = b.time - a.time;
      return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
    }
  return keys_.back().value;
}

// The leg is linear, so progress times duration is the time in seconds: 0.5 of a 3 s leg samples
// at 1.5 s. Shorter tracks hold their last value until the end.
TweenLeg keyframeLeg(std::vector<KeyframeTrack> tracks) {
  float duration = 0;
  for (const auto& track : tracks) duration = std::max(duration, track.duration());
  TweenLeg leg(duration);
  leg.action(nullptr, [tracks = std::move(tracks), duration](float p) {
    for (const auto& track : tracks) track.apply(p * duration);
  });
  return leg;
}

}  // namespace platform
