/*
 * Checks the synthesised sound effects, their WAV encoding and the player. The effects are reduced
 * to a few measured features, and those are compared pair by pair to show that no two clips sound
 * alike. The player is run both with a device and without one, where its calls must still return
 * normally.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/sound_effects.h"
#include "platform/audio/sound_player.h"
#include "platform/audio/wav.h"

using namespace platform::audio;

namespace {

// What an ear tells apart: length, brightness (zero crossings per second),
// where the sound is loudest, how many separate hits it has, and whether its
// pitch rises or falls (zero crossings of the second half against the first).
struct Features {
  float seconds, crossingsPerSecond, loudestAt;
  int onsets;
  float pitchTrend;
};

Features featuresOf(const Clip& clip) {
  // A trend of 1 means steady pitch, which is also the answer for a clip without crossings in its
  // first half.
  Features f{clip.seconds(), 0, 0, 0, 1};
  int crossings = 0, firstHalf = 0;
  for (std::size_t i = 1; i < clip.samples.size(); ++i)
    if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) {
      ++crossings;
      if (i < clip.samples.size() / 2) ++firstHalf;
    }
  f.crossingsPerSecond = float(crossings) / f.seconds;
  // With 100 crossings before the middle and 150 after it the trend is 1.5, a rising pitch. The
  // test for zero avoids a division by zero.
  f.pitchTrend = firstHalf > 0 ? float(crossings - firstHalf) / float(firstHalf) : 1;
  // Loudness in 10 ms windows; an onset is a window at least four times louder than the one before.
  const std::size_t window = kSampleRate / 100;
  float loudest = 0, previous = 0;
  // A rest shorter than a window is left out, so a clip under 10 ms has no onsets and loudestAt 0.
  for (std::size_t start = 0; start + window <= clip.samples.size(); start += window) {
    float energy = 0;
    for (std::size_t i = start; i < start + window; ++i) energy += clip.samples[i] * clip.samples[i];
    if (energy > loudest) {
      loudest = energy;
      // Position as a share of the clip, from 0 to below 1; of equally loud windows the first one
      // counts.
      f.loudestAt = float(start) / float(clip.samples.size());
    }
    // Energy is a sum of squares, so four times the energy is twice the amplitude. The fixed floor
    // keeps near silence from counting as a hit, and as previous starts at 0, a clip that begins
    // loud has its first onset in window 0.
    if (energy > 4 * previous && energy > 1e-3f) ++f.onsets;
    previous = energy;
  }
  return f;
}

// One clear difference is enough. Lengths and crossing rates are compared relative to the larger
// value: 0.5 s and 0.7 s differ, as 0.2 is more than 0.14, while 0.9 s and 1.0 s do not. Pitch
// only counts when one clip rises and the other falls.
bool clearlyDiffer(const Features& a, const Features& b) {
  auto apart = [](float x, float y, float share) {
    return std::fabs(x - y) > share * std::max(std::fabs(x), std::fabs(y));
  };
  return apart(a.seconds, b.seconds, 0.2f) || apart(a.crossingsPerSecond, b.crossingsPerSecond, 0.2f) ||
         std::fabs(a.loudestAt - b.loudestAt) > 0.2f || std::abs(a.onsets - b.onsets) >= 2 ||
         (a.pitchTrend > 1.15f && b.pitchTrend < 0.85f) || (a.pitchTrend < 0.85f && b.pitchTrend > 1.15f);
}

TEST(SoundEffectsTest, NineteenAudibleClipsInOrder) {
  const auto effects = synthesiseEffects();
  // Has to stop the test on failure, since the loop below indexes expected, which has 19 entries,
  // by the position of the effect.
  ASSERT_EQ(effects.size(), 19u);
  const char* expected[] = {"Dice1",   "Dice2",    "Dice3",     "Flying",     "Impact",  "Whoosh",   "Home",
                            "HomeOpp", "HomeLast", "Win",       "Loose",      "CleanUp", "TickTack", "Button",
                            "Warning", "PipClick", "Switch_On", "Switch_Off", "No"};
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const Clip& clip = effects[i].clip;
    EXPECT_EQ(effects[i].name, expected[i]);
    EXPECT_GT(clip.seconds(), 0.01f) << expected[i];
    EXPECT_LT(clip.seconds(), 2.0f) << expected[i] << ": one-shots are short";
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.5f) << expected[i] << " is too quiet";
    EXPECT_LE(peak, 1.0f) << expected[i] << " clips";
    // A last sample far from zero would make a jump to silence, heard as a click.
    EXPECT_LT(std::fabs(clip.samples.back()), 0.05f) << expected[i] << " ends with a click";
  }
  EXPECT_EQ(synthesiseEffects()[0].clip.samples, effects[0].clip.samples) << "the same clips on every run";
}

TEST(SoundEffectsTest, EveryClipSoundsDifferent) {
  const auto effects = synthesiseEffects();
  std::vector<Features> features;
  for (const auto& effect : effects) features.push_back(featuresOf(effect.clip));
  for (std::size_t a = 0; a < effects.size(); ++a)
    for (std::size_t b = a + 1; b < effects.size(); ++b)
      EXPECT_TRUE(clearlyDiffer(features[a], features[b])) << effects[a].name << " and " << effects[b].name;
  // A few kinds by their nature: rattles and clatters have many hits, chimes and blips one.
  EXPECT_GE(features[0].onsets, 4) << "Dice1 rattles";
  // The indexes into features follow the order of names checked in the test above: 5 is Whoosh, 6
  // Home, 11 CleanUp, 12 TickTack.
  EXPECT_GE(features[11].onsets, 6) << "CleanUp clatters";
  EXPECT_EQ(features[12].onsets, 2) << "TickTack ticks twice";
  EXPECT_LE(features[6].onsets, 1) << "Home is one chime";
  EXPECT_LT(features[5].loudestAt, 0.8f) << "a whoosh swells";
  EXPECT_GT(features[5].loudestAt, 0.2f);
}

TEST(WavTest, HeaderAndSamples) {
  const Clip clip{{0.0f, 1.0f, -1.0f, 0.5f}};
  const auto wav = encodeWav(clip);
  // A 44-byte header and four samples of two bytes each.
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
  // Joins the low byte, which comes first, with the high byte; the cast to 16 bits restores the
  // sign.
  auto sample = [&](int i) { return std::int16_t(wav[44 + 2 * i] | (wav[45 + 2 * i] << 8)); };
  EXPECT_EQ(sample(1), 32767);
  EXPECT_EQ(sample(2), -32767);
  // 0.5 * 32767 is 16383.5, so the encoder has to round rather than cut off.
  EXPECT_EQ(sample(3), 16384);
}

TEST(SoundPlayerTest, PlaysStopsAndFallsSilentWhenSoundIsOff) {
  SoundPlayer player;
  player.addEffects();
  ASSERT_TRUE(player.open("dummy"));
  const int channel = player.play("Win", 0.5f);
  ASSERT_NE(channel, SoundPlayer::kNone);
  EXPECT_TRUE(player.isPlaying(channel));
  player.stop(channel);
  EXPECT_FALSE(player.isPlaying(channel));
  EXPECT_EQ(player.play("NoSuchSound"), SoundPlayer::kNone);

  const int other = player.play("CleanUp");
  player.setSoundOn(false);
  EXPECT_FALSE(player.isPlaying(other)) << "sound off stops what plays";
  EXPECT_EQ(player.play("Button"), SoundPlayer::kNone);
  player.setSoundOn(true);
  EXPECT_NE(player.play("Button"), SoundPlayer::kNone);
  player.close();
}

TEST(SoundPlayerTest, WithoutADeviceEverythingIsAnsweredSilently) {
  SoundPlayer player;
  EXPECT_FALSE(player.open("no-such-driver"));
  EXPECT_FALSE(player.hasDevice());
  player.addEffects();
  EXPECT_TRUE(player.has("Dice2"));
  // The clip is known, as has() shows, but without a device there is no channel to return.
  EXPECT_EQ(player.play("Dice2"), SoundPlayer::kNone);
  player.stop(3);
  player.stopAll();
  EXPECT_FALSE(player.isPlaying(0));
}

}  // namespace
