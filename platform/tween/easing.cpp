/*
 * Maps a clamped time to progress with one formula per curve. The longer curves have helpers of
 * their own.
 */
#include "platform/tween/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Four parabolas that meet at height 1. As n = d * d, the first reaches 7.5625 / 7.5625 = 1 at t =
// 1 / d, and the offsets lift the later, smaller ones to the same height.
float bounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Swings below 0 in the first half and above 1 in the second; both formulas give 0.5 at the
// middle.
float elasticInOut(float t) {
  constexpr float period = 2 * std::numbers::pi_v<float> / 4.5f;
  // The formula leaves a small remainder at both ends, so these are set exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * period)) / 2;
  return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * period) / 2 + 1;
}

}  // namespace

float applyEase(Ease ease, float t) {
  // Also keeps the square roots of CircInOut from going negative.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::QuartIn: return t * t * t * t;
    case Ease::CircInOut:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::ElasticInOut: return elasticInOut(t);
    case Ease::BounceOut: return bounceOut(t);
  }
  return t;
}

}  // namespace platform
