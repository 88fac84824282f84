/*
 * Builds mono clips one sample at a time: an oscillator or a seeded noise source is shaped by
 * envelopes and written into a buffer sized up front. The generators share no state, so a clip
 * depends on its arguments alone. Finished clips are layered with mixInto, which adds without
 * clamping; normalize therefore belongs after the last mix, where it brings the sum to the wanted
 * peak.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::audio {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A small fixed generator: the same noise on every run and platform.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the quotient stays below 1 and the result lies in -1
    // (included) to 1 (excluded).
    return float(state_ >> 8) / float(1u << 24) * 2 - 1;
  }

 private:
  std::uint32_t state_;
};

// Negative lengths count as 0 and fractions of a sample are dropped: 0.5 s gives 22050.
std::size_t sampleCount(float seconds) { return std::size_t(std::max(0.0f, seconds) * kSampleRate); }

}  // namespace

Clip tone(float startHz, float endHz, float seconds, Wave wave, float decayPerSecond) {
  Clip clip;
  const std::size_t n = sampleCount(seconds);
  clip.samples.resize(n);
  float phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = float(i) / kSampleRate;
    // Dividing by n - 1 makes the last sample land on endHz; the max keeps a one-sample clip from
    // dividing by zero.
    const float hz = startHz + (endHz - startHz) * (float(i) / float(std::max<std::size_t>(1, n - 1)));
    // Phase is summed in cycles, not computed from t, so the wave stays continuous while the pitch
    // slides. Wrapping it to 0..1 keeps float precision on long clips, and the square and triangle
    // formulas rely on that range.
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    float value = 0;
    switch (wave) {
      case Wave::Sine: value = std::sin(kTwoPi * phase); break;
      case Wave::Square: value = phase < 0.5f ? 0.6f : -0.6f; break;
      case Wave::Triangle: value = 4 * std::fabs(phase - 0.5f) - 1; break;
    }
    const float attack = std::min(1.0f, t / 0.003f);
    const float release = std::min(1.0f, float(n - i) / (0.005f * kSampleRate));  // no click at the end
    clip.samples[i] = value * attack * release * std::exp(-decayPerSecond * t);
  }
  return clip;
}

Clip noise(float seconds, float brightness, std::uint32_t seed, float attackSeconds, float decayPerSecond) {
  Clip clip;
  const std::size_t n = sampleCount(seconds);
  clip.samples.resize(n);
  Noise source(seed);
  const float keep = std::clamp(brightness, 0.01f, 1.0f);
  float filtered = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = float(i) / kSampleRate;
    // One-pole low-pass: keep = 1 passes the noise unchanged, smaller values follow it more
    // slowly. The lower clamp of 0.01 stops the output from staying at zero.
    filtered += keep * (source.next() - filtered);
    const float attack = attackSeconds > 0 ? std::min(1.0f, t / attackSeconds) : 1.0f;
    const float release = std::min(1.0f, float(n - i) / (0.003f * kSampleRate));
    // Decay starts when the attack ends, so a slow attack still reaches full level.
    clip.samples[i] = filtered * attack * release * std::exp(-decayPerSecond * std::max(0.0f, t - attackSeconds));
  }
  return clip;
}

Clip swoosh(float seconds, std::uint32_t seed) {
  Clip clip;
  const std::size_t n = sampleCount(seconds);
  clip.samples.resize(n);
  Noise source(seed);
  float low = 0, band = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float x = float(i) / float(std::max<std::size_t>(1, n));
    const float swell = std::sin(std::numbers::pi_v<float> * x);  // up and down again
    const float cutoff = 0.02f + 0.25f * swell * swell;
    // A two-stage filter: a soft band of noise whose centre follows the swell.
    low += cutoff * (source.next() - low);
    // Subtracting the second, slower stage from the first removes the lowest frequencies and
    // leaves a band.
    band += cutoff * (low - band);
    clip.samples[i] = (low - band) * swell * 3;
  }
  return clip;
}

void mixInto(Clip& target, const Clip& clip, float atSeconds, float gain) {
  const std::size_t offset = sampleCount(atSeconds);
  if (target.samples.size() < offset + clip.samples.size()) target.samples.resize(offset + clip.samples.size(), 0);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) target.samples[offset + i] += clip.samples[i] * gain;
}

void normalize(Clip& clip, float peak) {
  float loudest = 0;
  for (float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
  // An empty or silent clip stays as it is, which avoids dividing by zero.
  if (loudest <= 0) return;
  for (float& s : clip.samples) s *= peak / loudest;
}

}  // namespace platform::audio
