#pragma once
// Sound synthesis in code: mono clips of float samples in -1..1 built from
// tones, noise and envelopes. Every clip is the same on every run (the noise
// comes from a fixed-seed generator), so no sound file has to ship.
#include <cstdint>
#include <vector>

namespace platform::audio {

constexpr int kSampleRate = 44100;

struct Clip {
  std::vector<float> samples;  // mono, kSampleRate per second
  float seconds() const { return float(samples.size()) / kSampleRate; }
};

enum class Wave { Sine, Square, Triangle };

// A tone sliding from startHz to endHz, with a sharp attack and an
// exponential decay (decayPerSecond 0: held at full level).
Clip tone(float startHz, float endHz, float seconds, Wave wave = Wave::Sine, float decayPerSecond = 6);
// Noise through a low-pass filter (0..1: how much of the high end is kept),
// under a rising and falling envelope; seed picks the noise.
Clip noise(float seconds, float brightness, std::uint32_t seed, float attackSeconds = 0.005f,
           float decayPerSecond = 30);
// A noise swell whose filter opens and closes (a rush of air).
Clip swoosh(float seconds, std::uint32_t seed);

// clip mixed into target starting at atSeconds (target grows as needed), scaled by gain.
void mixInto(Clip& target, const Clip& clip, float atSeconds, float gain = 1);
// Scales the clip so that its loudest sample is peak.
void normalize(Clip& clip, float peak = 0.9f);

}  // namespace platform::audio
