/*
 * Builds the sound effects by mixing short tones, noise bursts and swooshes into a clip, each at
 * its own start time and loudness. Each builder normalizes as its last step, once all the parts
 * have been added together. synthesiseEffects() calls the builders in the order of kEffectNames
 * and pairs each clip with its name by position.
 */
#include "platform/audio/sound_effects.h"

namespace platform::audio {
namespace {

// A die bouncing: clicks at shrinking intervals, each quieter than the last.
Clip rattle(std::uint32_t seed, int hits, float firstGap, float brightness, float pitchHz) {
  Clip clip;
  float at = 0, gap = firstGap, gain = 1;
  for (int i = 0; i < hits; ++i) {
    mixInto(clip, noise(0.018f, brightness, seed + std::uint32_t(i), 0.0005f, 220), at, gain);
    // The pitch steps through four values as i grows: with seed 1 and 2400 Hz the first hit is at
    // 2400 * 1.12 = 2688 Hz, the next at 2976.
    const float hz = pitchHz * (1 + 0.12f * float((seed + std::uint32_t(i)) % 4));
    mixInto(clip, tone(hz, hz * 0.75f, 0.02f, Wave::Triangle, 180), at, gain * 0.35f);
    at += gap;
    // A first gap of 0.09 s is followed by about 0.070 and 0.055 s, while the gain falls from 1 to
    // 0.82 and 0.67.
    gap *= 0.78f;
    gain *= 0.82f;
  }
  normalize(clip);
  return clip;
}

// Notes one after another, each a decaying bell (fundamental and a fifth).
Clip melody(std::initializer_list<float> notesHz, float step, float noteSeconds, Wave wave = Wave::Sine) {
  Clip clip;
  float at = 0;
  for (float hz : notesHz) {
    // A note longer than the step rings on under the next ones: three notes of 0.5 s, 0.11 s
    // apart, end at 0.72 s.
    mixInto(clip, tone(hz, hz, noteSeconds, wave, 5), at);
    mixInto(clip, tone(hz * 1.5f, hz * 1.5f, noteSeconds, Wave::Sine, 8), at, 0.3f);
    at += step;
  }
  normalize(clip);
  return clip;
}

Clip chime(float hz) {
  Clip clip = tone(hz, hz, 0.45f, Wave::Sine, 7);
  mixInto(clip, tone(hz * 2.76f, hz * 2.76f, 0.3f, Wave::Sine, 14), 0, 0.35f);  // a bell's inharmonic partial
  normalize(clip);
  return clip;
}

// The falling tone is the body of the thump; the short noise at its start gives the knock.
Clip impact() {
  Clip clip = tone(160, 60, 0.16f, Wave::Sine, 25);
  mixInto(clip, noise(0.03f, 0.3f, 77, 0.0005f, 120), 0, 0.5f);
  normalize(clip);
  return clip;
}

// The i % 3 term makes the rhythm uneven: pieces start at 0, 34, 68 and 90 ms, so the gaps repeat
// as 34, 34 and 22 ms. Every second piece is louder, 1.0 against 0.6.
Clip clatter() {
  Clip clip;
  for (int i = 0; i < 24; ++i)
    mixInto(clip, noise(0.015f, 0.5f, 300 + std::uint32_t(i), 0.0005f, 250), 0.03f * float(i) + 0.004f * float(i % 3),
            0.6f + 0.4f * float(i % 2));
  mixInto(clip, swoosh(0.8f, 9), 0, 0.5f);
  normalize(clip);
  return clip;
}

Clip tickTack() {
  Clip clip;
  mixInto(clip, tone(3000, 2800, 0.03f, Wave::Triangle, 120), 0);
  mixInto(clip, tone(1900, 1700, 0.03f, Wave::Triangle, 120), 0.5f);
  // The second tick is over at 0.53 s; the zeros put at 0.98 s lengthen the clip, so that clips
  // played back to back keep the half-second beat.
  mixInto(clip, Clip{std::vector<float>(std::size_t(0.02f * kSampleRate), 0)}, 0.98f);  // a full second
  normalize(clip, 0.8f);
  return clip;
}

Clip beeps(float hz, int count) {
  Clip clip;
  // Each beep lasts 0.12 s and starts 0.18 s after the one before, which leaves 0.06 s of silence
  // between them.
  for (int i = 0; i < count; ++i) mixInto(clip, tone(hz, hz, 0.12f, Wave::Square, 2), 0.18f * float(i));
  normalize(clip, 0.7f);
  return clip;
}

Clip click(float hz, float seconds) {
  Clip clip = tone(hz, hz * 0.7f, seconds, Wave::Triangle, 150);
  mixInto(clip, noise(seconds * 0.5f, 0.8f, 5, 0.0003f, 400), 0, 0.3f);
  normalize(clip, 0.8f);
  return clip;
}

Clip blip(float fromHz, float toHz) {
  Clip clip = tone(fromHz, toHz, 0.09f, Wave::Sine, 12);
  normalize(clip, 0.8f);
  return clip;
}

Clip buzz() {
  Clip clip = tone(150, 140, 0.28f, Wave::Square, 3);
  // Both tones fall by 10 Hz, so they stay 7 Hz apart and beat about seven times a second.
  mixInto(clip, tone(157, 147, 0.28f, Wave::Square, 3), 0, 0.6f);  // a rough beat
  normalize(clip, 0.75f);
  return clip;
}

Clip flight() {
  Clip clip;
  // The five swooshes overlap: the last starts at 0.28 s and ends at 0.63 s. Each has its own
  // seed.
  for (int i = 0; i < 5; ++i) mixInto(clip, swoosh(0.35f, 40 + std::uint32_t(i)), 0.07f * float(i), 0.8f);
  normalize(clip, 0.8f);
  return clip;
}

Clip whoosh() {
  Clip clip = swoosh(0.3f, 17);
  normalize(clip, 0.85f);
  return clip;
}

}  // namespace

std::vector<SoundEffect> synthesiseEffects() {
  // The order must match kEffectNames. A clip left out moves the later ones to the wrong names and
  // leaves the last name with an empty clip; one too many does not compile.
  const Clip clips[kEffectNames.size()] = {
      rattle(1, 7, 0.09f, 0.55f, 2400),   // a bright rattle
      rattle(11, 4, 0.16f, 0.2f, 900),    // fewer, duller knocks
      rattle(23, 11, 0.06f, 0.9f, 3600),  // a fast, sharp clatter
      flight(),
      impact(),
      whoosh(),
      chime(1046.5f),                                   // C6
      chime(784.0f),                                    // G5, lower for the other side
      melody({784.0f, 1046.5f, 1318.5f}, 0.11f, 0.5f),  // G5 C6 E6
      melody({523.3f, 659.3f, 784.0f, 1046.5f}, 0.15f, 0.6f, Wave::Triangle),
      melody({440.0f, 392.0f, 349.2f, 293.7f}, 0.22f, 0.5f, Wave::Triangle),
      clatter(),
      tickTack(),
      click(1200, 0.035f),
      beeps(880, 2),
      click(2600, 0.015f),
      blip(600, 950),
      blip(950, 600),
      buzz(),
  };
  std::vector<SoundEffect> effects;
  for (std::size_t i = 0; i < kEffectNames.size(); ++i) effects.push_back({kEffectNames[i], clips[i]});
  return effects;
}

}  // namespace platform::audio
